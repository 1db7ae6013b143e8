// The C library functions generated code declares with 64-bit sizes and longs, taking them 64-bit on wasm32.
//
// Generated code is the same for every target and passes sizes, lengths and
// offsets as 64-bit numbers; on wasm32 size_t and long are 32-bit, so a
// direct call would not match the C library's signature (wasm-ld replaces
// such a call by a trap). A web module calls these instead.
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// A size the module asks for that no wasm32 object can have.
static int too_big(int64_t size) { return size < 0 || (uint64_t)size > SIZE_MAX; }

void* irvam_libc_malloc(int64_t size) { return too_big(size) ? NULL : malloc((size_t)size); }

int64_t irvam_libc_strlen(char const* text) { return (int64_t)strlen(text); }

char* irvam_libc_strncpy(char* to, char const* from, int64_t count) {
    return strncpy(to, from, too_big(count) ? 0 : (size_t)count);
}

void* irvam_libc_memcpy(void* to, void const* from, int64_t count) {
    return memcpy(to, from, too_big(count) ? 0 : (size_t)count);
}

int irvam_libc_snprintf(char* buffer, int64_t size, char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(buffer, too_big(size) ? 0 : (size_t)size, format, arguments);
    va_end(arguments);
    return written;
}

int64_t irvam_libc_read(int descriptor, void* buffer, int64_t count) {
    return (int64_t)read(descriptor, buffer, too_big(count) ? 0 : (size_t)count);
}

int irvam_libc_fseek(FILE* file, int64_t offset, int origin) {
    // long is 32-bit here: an offset beyond it cannot be reached.
    if (offset > INT32_MAX || offset < INT32_MIN) return -1;
    return fseek(file, (long)offset, origin);
}

int64_t irvam_libc_ftell(FILE* file) { return (int64_t)ftell(file); }

int64_t irvam_libc_fread(void* buffer, int64_t size, int64_t count, FILE* file) {
    if (too_big(size) || too_big(count)) return 0;
    return (int64_t)fread(buffer, (size_t)size, (size_t)count, file);
}

int64_t irvam_libc_fwrite(void const* buffer, int64_t size, int64_t count, FILE* file) {
    if (too_big(size) || too_big(count)) return 0;
    return (int64_t)fwrite(buffer, (size_t)size, (size_t)count, file);
}

char* irvam_libc_getcwd(char* buffer, int64_t size) {
    return too_big(size) ? NULL : getcwd(buffer, (size_t)size);
}

int64_t irvam_libc_strftime(char* buffer, int64_t size, char const* format, struct tm const* time) {
    return too_big(size) ? 0 : (int64_t)strftime(buffer, (size_t)size, format, time);
}

// A page has no shell: a command cannot be started (the console's -1).
int system(char const* command) {
    (void)command;
    return -1;
}
