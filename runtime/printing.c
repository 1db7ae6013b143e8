// Printing and rendering of dynamic values, lists and maps, and the decimal's text.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/runtime.h"
#include "runtime/sink.h"

enum { kFixedDecimals = 6 };  // what "%f" writes after the decimal point

void tamil_sink_write(struct tamil_sink* sink, char const* bytes) {
    if (sink->toOutput) {
        fputs(bytes, stdout);
        return;
    }
    if (sink->failed) return;
    size_t n = strlen(bytes);
    if (sink->length + n + 1 > sink->room) {
        size_t room = sink->room ? sink->room : 32;
        while (sink->length + n + 1 > room) room *= 2;
        char* grown = realloc(sink->text, room);
        if (!grown) {
            free(sink->text);
            sink->text = NULL;
            sink->failed = 1;
            return;
        }
        sink->text = grown;
        sink->room = room;
    }
    memcpy(sink->text + sink->length, bytes, n + 1);
    sink->length += n;
}

static char* format_decimal(double value);

// The collections being rendered, outermost first: meeting one again is a cycle.
static int64_t const** open;
static size_t openCount, openRoom;

static int is_open(int64_t const* block) {
    for (size_t i = 0; i < openCount; ++i)
        if (open[i] == block) return 1;
    return 0;
}

static int push_open(int64_t const* block) {
    if (openCount == openRoom) {
        size_t room = openRoom ? openRoom * 2 : 16;
        int64_t const** grown = realloc(open, room * sizeof *grown);
        if (!grown) return 0;
        open = grown;
        openRoom = room;
    }
    open[openCount++] = block;
    return 1;
}

static void render_collection(struct tamil_sink* sink, int64_t const* block, int pairs) {
    char const* openMark = pairs ? "{" : "[";
    char const* closeMark = pairs ? "}" : "]";
    if (block && is_open(block)) {
        tamil_sink_write(sink, pairs ? "{...}" : "[...]");
        return;
    }
    tamil_sink_write(sink, openMark);
    if (block && push_open(block)) {
        int64_t count = block[0];
        for (int64_t i = 0; i < count; ++i) {
            if (i > 0) tamil_sink_write(sink, ", ");
            if (pairs) {
                tamil_sink_write(sink, "\"");
                tamil_sink_write(sink, (char const*)(intptr_t)block[2 * i + 1]);
                tamil_sink_write(sink, "\": ");
                tamil_render_dynamic(sink, block[2 * i + 2]);
            } else {
                tamil_render_dynamic(sink, block[i + 1]);
            }
        }
        --openCount;
    }
    tamil_sink_write(sink, closeMark);
}

static int64_t const* current_block(int64_t const* block) {
    return (int64_t const*)(intptr_t)__tamil_current_address(tamil_word_of(block));
}

void tamil_render_list(struct tamil_sink* sink, int64_t const* list) { render_collection(sink, current_block(list), 0); }
void tamil_render_map(struct tamil_sink* sink, int64_t const* map) { render_collection(sink, current_block(map), 1); }

static char const* const* structure_names;
static int64_t structure_count;

void __tamil_name_structures(char const* const* names, int64_t count) {
    structure_names = names;
    structure_count = count;
}

// An instance as <its structure's name>, a lambda as <செயல்>: never its address.
static void render_other(struct tamil_sink* sink, int64_t value) {
    int64_t identity = __tamil_reg_find(value) >> TAMIL_KIND_BITS;
    tamil_sink_write(sink, "<");
    if (identity > 0 && identity <= structure_count) tamil_sink_write(sink, structure_names[identity - 1]);
    else tamil_sink_write(sink, "செயல்");
    tamil_sink_write(sink, ">");
}

void tamil_render_dynamic(struct tamil_sink* sink, int64_t value) {
    value = __tamil_current_address(value);
    switch (__tamil_kind_of(value)) {
        case TAMIL_OTHER: render_other(sink, value); return;
        case TAMIL_LIST: tamil_render_list(sink, (int64_t const*)(intptr_t)value); return;
        case TAMIL_MAP: tamil_render_map(sink, (int64_t const*)(intptr_t)value); return;
        case TAMIL_TEXT: tamil_sink_write(sink, (char const*)(intptr_t)value); return;
        case TAMIL_TIME: {
            // As முழுவதும் writes it: the date and the time of day.
            char* text = __tamil_format_time((struct tm const*)(intptr_t)value, TAMIL_FULL_TIME_FORMAT);
            tamil_sink_write(sink, text);
            return;
        }
        case TAMIL_DECIMAL: {
            char* text = format_decimal(*(double const*)(intptr_t)value);
            tamil_sink_write(sink, text ? text : "");
            free(text);
            return;
        }
        default: {
            char digits[24];
            snprintf(digits, sizeof digits, "%lld", (long long)value);
            tamil_sink_write(sink, digits);
        }
    }
}

void __tamil_print_dynamic(int64_t value) {
    struct tamil_sink out = {1, NULL, 0, 0, 0};
    tamil_render_dynamic(&out, value);
}

// A print statement's last value and its line feed in one call: the
// program's code then needs one call per printed line.
void __tamil_print_dynamic_line(int64_t value) {
    __tamil_print_dynamic(value);
    fputs("\n", stdout);
}

void __tamil_print_integer_line(int64_t value) { printf("%lld\n", (long long)value); }

void __tamil_print_text_line(char const* text) { printf("%s\n", text); }

void __tamil_print_list(int64_t* list) {
    struct tamil_sink out = {1, NULL, 0, 0, 0};
    tamil_render_list(&out, list);
}

void __tamil_print_map(int64_t* map) {
    struct tamil_sink out = {1, NULL, 0, 0, 0};
    tamil_render_map(&out, map);
}

// "%f" with a full stop as the decimal point, whatever separator the C
// library's locale put between the integer digits and the six decimals; the
// text is as long as the formatter says, however many digits that is. Every
// NaN is spelt "nan": its sign bit depends on how it was made (and on the
// road the program ran by), not on anything the program says.
static char* format_decimal(double value) {
    if (isnan(value)) value = fabs(value);
    int length = snprintf(NULL, 0, "%f", value);
    if (length < 0) return NULL;
    char* text = malloc((size_t)length + 1);
    if (!text) return NULL;
    snprintf(text, (size_t)length + 1, "%f", value);
    int digitsStart = text[0] == '-';
    int at = digitsStart;
    while (text[at] >= '0' && text[at] <= '9') ++at;
    int decimalsStart = length - kFixedDecimals;
    if (at > digitsStart && decimalsStart > at) {
        text[at] = '.';
        memmove(text + at + 1, text + decimalsStart, kFixedDecimals + 1);
    }
    return text;
}

// A block of kind text: a decimal that a list variable is given later prints as its digits.
char* __tamil_double_text(double value) {
    char* digits = format_decimal(value);
    char* text = digits ? __tamil_new_text((int64_t)strlen(digits) + 1) : NULL;
    if (text) strcpy(text, digits);
    free(digits);
    return text;
}

void __tamil_print_double(double value) {
    char* text = format_decimal(value);
    if (text) fputs(text, stdout);
    free(text);
}
