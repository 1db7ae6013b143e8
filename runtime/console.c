// Console, process and time helpers: line input, sleeping, commands, the environment and the local time.
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "runtime/runtime.h"

// One byte per read, unbuffered, so that a later read (or a command the
// program runs) sees exactly the bytes after this line.
static int read_byte(char* byte) {
    for (;;) {
        ssize_t n = read(0, byte, 1);
        if (n >= 0) return n == 1;
        if (errno != EINTR) return 0;
    }
}

char* __tamil_read_line(char const* prompt) {
    if (prompt) {
        printf("%s", prompt);
        fflush(NULL);
    }
    char* line = malloc(TAMIL_INPUT_ROOM);
    if (!line) return "";
    int64_t length = 0;
    char byte;
    // A longer line is cut here; its rest is the next line read.
    while (length < TAMIL_INPUT_ROOM - 1 && read_byte(&byte) && byte != '\n') {
        if (byte != '\r') line[length++] = byte;
    }
    line[length] = '\0';
    return line;
}

// The whole time, in pieces of at most a day, again after a signal; nothing
// for a negative duration or not-a-number.
void __tamil_sleep_seconds(double seconds) {
    static const double kPiece = 86400.0;
    while (seconds > 0) {
        double piece = seconds < kPiece ? seconds : kPiece;
        struct timespec wanted = {(time_t)piece, (long)((piece - floor(piece)) * 1e9)};
        struct timespec left;
        while (nanosleep(&wanted, &left) != 0 && errno == EINTR) wanted = left;
        seconds -= piece;
    }
}

// What the program printed so far goes out before the command's own output.
int64_t __tamil_run_command(char const* command) {
    fflush(NULL);
    return system(command);
}

char* __tamil_environment(char const* name) {
    char* value = getenv(name);
    return value ? value : "";
}

// The local time now, into `moment`; null when the C library cannot tell it.
static struct tm* local_now(struct tm* moment) {
    time_t seconds = time(NULL);
#ifndef __wasi__
    // localtime_r need not read TZ itself. (A page has no time zone setting: UTC.)
    tzset();
#endif
    return localtime_r(&seconds, moment);
}

// A copy of its own: the C library's broken-down time is one shared buffer
// that the next call overwrites. A block of the time kind, so that only a time
// value is ever read as one.
struct tm* __tamil_now(void) {
    struct tm* now = (struct tm*)__tamil_new_value((int64_t)sizeof *now, TAMIL_TIME);
    if (!now) return NULL;
    if (!local_now(now)) {
        __tamil_free_value(tamil_word_of(now));
        return NULL;
    }
    return now;
}

int64_t __tamil_time_field(int64_t value, int64_t field) {
    if (__tamil_kind_of(value) != TAMIL_TIME) return -1;
    struct tm const* moment = (struct tm const*)(intptr_t)value;
    switch (field) {
        case TAMIL_TIME_SECOND: return moment->tm_sec;
        case TAMIL_TIME_MINUTE: return moment->tm_min;
        case TAMIL_TIME_HOUR: return moment->tm_hour;
        case TAMIL_TIME_DAY: return moment->tm_mday;
        case TAMIL_TIME_MONTH: return moment->tm_mon + 1;
        case TAMIL_TIME_YEAR: return moment->tm_year + 1900;
        case TAMIL_TIME_WEEKDAY: return moment->tm_wday;
        default: return -1;
    }
}

char* __tamil_format_time(struct tm const* moment, char const* format) {
    struct tm now;
    if (!moment) moment = local_now(&now);
    char* text = malloc(TAMIL_TIME_TEXT_ROOM);
    if (!text) return "";
    if (!moment || strftime(text, TAMIL_TIME_TEXT_ROOM, format, moment) == 0) text[0] = '\0';
    return text;
}
