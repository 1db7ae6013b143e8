// Files and folders: whole-file write, append, read, size, existence and copy, and the working folder.
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/runtime.h"

enum { kCopyChunkBytes = 65536, kFirstReadRoom = 4096, kWorkingFolderRoom = 1024 };

// Every text these helpers return is a block of kind text, like the text helpers' results.
static char* entered_text(char* text) {
    char* block = __tamil_new_text((int64_t)strlen(text) + 1);
    if (block) strcpy(block, text);
    free(text);
    return block ? block : (char*)"";
}

// A new empty text; when even that cannot be had, a constant one (never written to).
static char* empty_text(void) {
    char* text = calloc(1, 1);
    return text ? entered_text(text) : (char*)"";
}

// True when the open stream is a regular file: a folder opens for reading on
// Linux, and its "size" is no byte count.
static int is_regular(FILE* file) {
    struct stat about;
    return fstat(fileno(file), &about) == 0 && S_ISREG(about.st_mode);
}

// Every step checked, the close too: a full disk shows only at the flush.
int64_t __tamil_file_write(char const* path, char const* text, int64_t append) {
    if (!path || !text) return TAMIL_FILE_FAILED;
    FILE* file = fopen(path, append ? "a" : "w");
    if (!file) return TAMIL_FILE_FAILED;
    int wrote = fputs(text, file) != EOF;
    int flushed = !ferror(file);
    int closed = fclose(file) == 0;
    return wrote && flushed && closed ? TAMIL_FILE_DONE : TAMIL_FILE_FAILED;
}

// Read to the end rather than trusting the size: files of /proc say 0 and a
// file may grow while it is read. Any failure gives the empty text.
char* __tamil_file_read(char const* path) {
    if (!path) return empty_text();
    FILE* file = fopen(path, "rb");
    if (!file) return empty_text();
    struct stat about;
    if (fstat(fileno(file), &about) != 0 || !S_ISREG(about.st_mode)) {
        fclose(file);
        return empty_text();
    }
    size_t room = about.st_size > 0 ? (size_t)about.st_size + 1 : kFirstReadRoom;
    char* text = malloc(room);
    size_t length = 0;
    while (text) {
        length += fread(text + length, 1, room - 1 - length, file);
        if (length < room - 1) break;  // the end, or an error ferror tells
        // Full: only a further byte makes the room grow.
        int next = fgetc(file);
        if (next == EOF) break;
        char* bigger = realloc(text, room * 2);
        if (!bigger) {
            free(text);
            text = NULL;
            break;
        }
        text = bigger;
        room *= 2;
        text[length++] = (char)next;
    }
    int failed = !text || ferror(file);
    fclose(file);
    if (failed) {
        free(text);
        return empty_text();
    }
    text[length] = 0;
    return entered_text(text);
}

// Opening for reading decides, as for any reader: a folder counts (Linux opens it).
int64_t __tamil_file_exists(char const* path) {
    if (!path) return 0;
    FILE* file = fopen(path, "r");
    if (!file) return 0;
    fclose(file);
    return 1;
}

// Bytes of a regular file that can be opened; -1 for anything else, a folder included.
int64_t __tamil_file_size(char const* path) {
    if (!path) return -1;
    FILE* file = fopen(path, "rb");
    if (!file) return -1;
    struct stat about;
    int64_t size = fstat(fileno(file), &about) == 0 && S_ISREG(about.st_mode) ? (int64_t)about.st_size : -1;
    fclose(file);
    return size;
}

static int same_file(FILE* source, char const* destination) {
    struct stat from, to;
    return fstat(fileno(source), &from) == 0 && stat(destination, &to) == 0 && from.st_dev == to.st_dev &&
           from.st_ino == to.st_ino;
}

// Bytes of `in` to `out`; false on any short write or read error.
static int copy_stream(FILE* in, FILE* out) {
    char* chunk = malloc(kCopyChunkBytes);
    if (!chunk) return 0;
    int ok = 1;
    size_t got;
    while (ok && (got = fread(chunk, 1, kCopyChunkBytes, in)) > 0) ok = fwrite(chunk, 1, got, out) == got;
    free(chunk);
    return ok && !ferror(in);
}

// 1 when every byte arrived and the destination closed cleanly. A file
// copied onto itself is left as it is (opening it for writing would empty it).
int64_t __tamil_file_copy(char const* source, char const* destination) {
    if (!source || !destination) return 0;
    FILE* in = fopen(source, "rb");
    if (!in) return 0;
    if (!is_regular(in)) {
        fclose(in);
        return 0;
    }
    if (same_file(in, destination)) {
        fclose(in);
        return 1;
    }
    FILE* out = fopen(destination, "wb");
    if (!out) {
        fclose(in);
        return 0;
    }
    int copied = copy_stream(in, out);
    fclose(in);
    int closed = fclose(out) == 0;
    return copied && closed;
}

// The empty text when the folder's path does not fit the room (or has gone).
char* __tamil_current_folder(void) {
    char* path = malloc(kWorkingFolderRoom);
    if (!path) return empty_text();
    if (!getcwd(path, kWorkingFolderRoom)) {
        free(path);
        return empty_text();
    }
    return entered_text(path);
}
