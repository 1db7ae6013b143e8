// Texts: numbers and values as text, joining, comparing, replacing, splitting and taking code points.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/runtime.h"
#include "runtime/sink.h"

enum { kIntegerTextBytes = 24 };

static int64_t address_of(void const* pointer) { return (int64_t)(intptr_t)pointer; }

char* __tamil_integer_text(int64_t value) {
    char* text = __tamil_new_text(kIntegerTextBytes);
    if (text) snprintf(text, kIntegerTextBytes, "%lld", (long long)value);
    return text;
}

// A dynamic value's text: a text is itself; a decimal, list or map as the
// print statement shows it; anything else is a number.
char* __tamil_value_text(int64_t value) {
    switch (__tamil_kind_of(value)) {
        case TAMIL_TEXT: return (char*)(intptr_t)value;
        case TAMIL_DECIMAL: return __tamil_double_text(*(double const*)(intptr_t)value);
        case TAMIL_LIST:
        case TAMIL_MAP: {
            struct tamil_sink text = {0, NULL, 0, 0, 0};
            tamil_render_dynamic(&text, value);
            char* copy = __tamil_new_text(text.failed ? 0 : (int64_t)text.length + 1);
            if (copy) strcpy(copy, text.text && !text.failed ? text.text : "");
            free(text.text);
            return text.failed ? NULL : copy;
        }
        default: return __tamil_integer_text(value);
    }
}

// A pointer operand's text: a list, map or boxed decimal as the print
// statement shows it; any other pointer is a text already (literals are not entered).
char* __tamil_pointer_text(char* pointer) {
    switch (__tamil_kind_of(address_of(pointer))) {
        case TAMIL_LIST:
        case TAMIL_MAP:
        case TAMIL_DECIMAL: return __tamil_value_text(address_of(pointer));
        default: return pointer;
    }
}

// A new text; null when there is no memory for it (the caller reports that).
char* __tamil_join(char const* left, char const* right) {
    if (!left || !right) return NULL;
    size_t leftLength = (size_t)tamil_text_length(left);
    size_t rightLength = (size_t)tamil_text_length(right);
    char* joined = __tamil_new_text((int64_t)(leftLength + rightLength + 1));
    if (!joined) return NULL;
    memcpy(joined, left, leftLength);
    memcpy(joined + leftLength, right, rightLength + 1);
    tamil_note_text_length(joined, (int64_t)(leftLength + rightLength));
    return joined;
}

// An operand's kind for comparing: a pointer nobody entered is a text the program made.
enum { kFirstGrowthRoom = 64 };

// `text` joined with `tail`. When `text` is the variable's own buffer (its
// growth record says so) the tail is written behind it, the buffer doubling
// when full; any other text is first copied into a new buffer of the
// variable's own. Only the generator's escape check makes this sound: no
// other name ever holds the buffer, so the one it outgrows is given back.
// Null when there is no memory.
char* __tamil_text_append(char* text, char const* tail, struct tamil_text_growth* growth) {
    size_t tailLength = (size_t)tamil_text_length(tail);
    if (text != growth->buffer || !text) {
        size_t length = text ? (size_t)tamil_text_length(text) : 0;
        size_t room = 2 * (length + tailLength + 1);
        if (room < kFirstGrowthRoom) room = kFirstGrowthRoom;
        char* buffer = __tamil_new_text((int64_t)room);
        if (!buffer) return NULL;
        if (length) memcpy(buffer, text, length);
        memcpy(buffer + length, tail, tailLength + 1);
        growth->buffer = buffer;
        growth->room = __tamil_value_room(address_of(buffer));
        growth->length = (int64_t)(length + tailLength);
        tamil_note_text_length(buffer, growth->length);
        return buffer;
    }
    size_t length = (size_t)growth->length;
    size_t needed = length + tailLength + 1;
    if (needed > (size_t)growth->room) {
        size_t room = 2 * (size_t)growth->room;
        while (room < needed) room *= 2;
        char* buffer = __tamil_new_text((int64_t)room);
        if (!buffer) return NULL;
        memcpy(buffer, text, length);
        // The tail may be the text itself (s = s கூட்டு s): copy it before the old buffer goes.
        memcpy(buffer + length, tail, tailLength);
        buffer[length + tailLength] = 0;
        __tamil_free_value(address_of(text));
        growth->buffer = buffer;
        growth->room = __tamil_value_room(address_of(buffer));
        growth->length = (int64_t)(length + tailLength);
        tamil_note_text_length(buffer, growth->length);
        return buffer;
    }
    memmove(text + length, tail, tailLength);
    text[length + tailLength] = 0;
    growth->length = (int64_t)(length + tailLength);
    tamil_note_text_length(text, growth->length);
    return text;
}

// A dynamic value appended as its text; a text made for the purpose (a
// number's digits) is given back at once, so a loop keeps no garbage.
char* __tamil_text_append_value(char* text, int64_t value, struct tamil_text_growth* growth) {
    char* tail = __tamil_value_text(value);
    if (!tail) return NULL;
    char* grown = __tamil_text_append(text, tail, growth);
    if ((int64_t)(intptr_t)tail != value) __tamil_free_value(address_of(tail));
    return grown;
}

// The variable's text is replaced by `fresh`, a text nobody else holds: the
// one it replaces is given back when it was the variable's own buffer, and
// `fresh` becomes that buffer.
char* __tamil_text_adopt(char* old, char* fresh, struct tamil_text_growth* growth) {
    if (!fresh) return NULL;
    if (old && old == growth->buffer && old != fresh) __tamil_free_value(address_of(old));
    growth->buffer = fresh;
    growth->length = tamil_text_length(fresh);
    growth->room = __tamil_value_room(address_of(fresh));
    if (growth->room <= growth->length) growth->buffer = NULL;  // not a block of ours: never grown in place
    return fresh;
}

static int64_t compared_kind(int64_t value, int64_t isPointer) {
    int64_t kind = __tamil_kind_of(value);
    if (kind == TAMIL_NONE && isPointer) return value ? TAMIL_TEXT : TAMIL_NONE;
    return kind;
}

static int64_t order_of(double left, double right) { return left < right ? -1 : left > right ? 1 : 0; }

// -1, 0 or 1. Texts by their letters; numbers and decimals by value; lists,
// maps and other blocks only by identity (the same block is equal).
int64_t __tamil_compare(int64_t left, int64_t leftIsPointer, int64_t right, int64_t rightIsPointer) {
    int64_t leftKind = compared_kind(left, leftIsPointer);
    int64_t rightKind = compared_kind(right, rightIsPointer);
    // Two holders of one list are equal even when one still holds the address it moved from.
    if (leftKind == TAMIL_LIST || leftKind == TAMIL_MAP) left = __tamil_current_address(left);
    if (rightKind == TAMIL_LIST || rightKind == TAMIL_MAP) right = __tamil_current_address(right);
    if (leftKind == TAMIL_TEXT && rightKind == TAMIL_TEXT) {
        int order = strcmp((char const*)(intptr_t)left, (char const*)(intptr_t)right);
        return order < 0 ? -1 : order > 0;
    }
    int leftNumeric = leftKind == TAMIL_NONE || leftKind == TAMIL_DECIMAL;
    int rightNumeric = rightKind == TAMIL_NONE || rightKind == TAMIL_DECIMAL;
    if ((leftKind == TAMIL_DECIMAL || rightKind == TAMIL_DECIMAL) && leftNumeric && rightNumeric)
        return order_of(__tamil_unbox_decimal(left), __tamil_unbox_decimal(right));
    return left < right ? -1 : left > right;
}

static int is_numeric_kind(int64_t kind) { return kind == TAMIL_NONE || kind == TAMIL_DECIMAL; }

// `sides` tells which operands may hold a dynamic value (TAMIL_LEFT_DYNAMIC,
// TAMIL_RIGHT_DYNAMIC). A number the program computed is never looked up, so it
// is never taken for a block whose address it happens to equal.
static int64_t kind_on(int64_t value, int64_t sides, int64_t side) {
    return (sides & side) ? __tamil_kind_of(value) : TAMIL_NONE;
}
static double number_on(int64_t value, int64_t sides, int64_t side) {
    return (sides & side) ? __tamil_unbox_decimal(value) : (double)value;
}
static char* text_on(int64_t value, int64_t sides, int64_t side) {
    return (sides & side) ? __tamil_value_text(value) : __tamil_integer_text(value);
}

// 1 when arithmetic can take the two values: numbers and decimals, or (for
// `கூட்டு`, `join` set) a text on either side. A list, map or other block
// otherwise, or a text in other arithmetic, is the caller's run-time error.
int64_t __tamil_arithmetic_fits(int64_t left, int64_t right, int64_t join, int64_t sides) {
    int64_t leftKind = kind_on(left, sides, TAMIL_LEFT_DYNAMIC);
    int64_t rightKind = kind_on(right, sides, TAMIL_RIGHT_DYNAMIC);
    if (join && (leftKind == TAMIL_TEXT || rightKind == TAMIL_TEXT)) return 1;
    return is_numeric_kind(leftKind) && is_numeric_kind(rightKind);
}

// `a + b`: a text on either side joins, a decimal adds as decimals (boxed
// again), else integer addition that wraps.
int64_t __tamil_add(int64_t left, int64_t right, int64_t sides) {
    int64_t leftKind = kind_on(left, sides, TAMIL_LEFT_DYNAMIC);
    int64_t rightKind = kind_on(right, sides, TAMIL_RIGHT_DYNAMIC);
    if (leftKind == TAMIL_TEXT || rightKind == TAMIL_TEXT) {
        char* leftText = text_on(left, sides, TAMIL_LEFT_DYNAMIC);
        char* rightText = text_on(right, sides, TAMIL_RIGHT_DYNAMIC);
        char* joined = leftText && rightText ? __tamil_join(leftText, rightText) : NULL;
        if (!joined) return 0;
        return __tamil_dynamic_from_pointer(joined);
    }
    if (leftKind == TAMIL_DECIMAL || rightKind == TAMIL_DECIMAL)
        return __tamil_box_decimal(number_on(left, sides, TAMIL_LEFT_DYNAMIC) +
                                   number_on(right, sides, TAMIL_RIGHT_DYNAMIC));
    return (int64_t)((uint64_t)left + (uint64_t)right);
}

// The other arithmetic: as decimals (boxed again) when either is a boxed
// decimal, else as integers that wrap. The caller has refused a zero divisor;
// the smallest integer divided by -1 gives itself.
int64_t __tamil_arithmetic(int64_t operation, int64_t left, int64_t right, int64_t sides) {
    if (kind_on(left, sides, TAMIL_LEFT_DYNAMIC) == TAMIL_DECIMAL ||
        kind_on(right, sides, TAMIL_RIGHT_DYNAMIC) == TAMIL_DECIMAL) {
        double l = number_on(left, sides, TAMIL_LEFT_DYNAMIC);
        double r = number_on(right, sides, TAMIL_RIGHT_DYNAMIC);
        switch (operation) {
            case TAMIL_SUBTRACT: return __tamil_box_decimal(l - r);
            case TAMIL_MULTIPLY: return __tamil_box_decimal(l * r);
            case TAMIL_DIVIDE: return __tamil_box_decimal(l / r);
            default: return __tamil_box_decimal(fmod(l, r));
        }
    }
    uint64_t l = (uint64_t)left;
    uint64_t r = (uint64_t)right;
    switch (operation) {
        case TAMIL_SUBTRACT: return (int64_t)(l - r);
        case TAMIL_MULTIPLY: return (int64_t)(l * r);
        case TAMIL_DIVIDE: return right == -1 ? (int64_t)(0 - l) : right ? left / right : 0;
        default: return right == -1 || !right ? 0 : left % right;
    }
}

// Every occurrence, left to right without overlap; the result is sized by
// counting first. An empty pattern gives an unchanged copy.
char* __tamil_str_replace(char const* text, char const* pattern, char const* replacement) {
    size_t textLength = strlen(text);
    size_t patternLength = strlen(pattern);
    size_t replacementLength = strlen(replacement);
    size_t occurrences = 0;
    if (patternLength > 0)
        for (char const* at = strstr(text, pattern); at; at = strstr(at + patternLength, pattern)) ++occurrences;
    char* result = __tamil_new_text((int64_t)(textLength - occurrences * patternLength + occurrences * replacementLength + 1));
    if (!result) return NULL;
    char* write = result;
    char const* read = text;
    for (size_t k = 0; k < occurrences; ++k) {
        char const* found = strstr(read, pattern);
        memcpy(write, read, (size_t)(found - read));
        write += found - read;
        memcpy(write, replacement, replacementLength);
        write += replacementLength;
        read = found + patternLength;
    }
    strcpy(write, read);
    return result;
}

static int64_t* new_list(int64_t room) {
    int64_t* list = __tamil_new_value((room + 1) * (int64_t)sizeof(int64_t), room << TAMIL_KIND_BITS | TAMIL_LIST);
    if (list) list[0] = 0;
    return list;
}

static size_t count_pieces(char const* text, char const* separator, size_t separatorLength) {
    size_t pieces = 1;
    if (separatorLength > 0)
        for (char const* found = strstr(text, separator); found; found = strstr(found + separatorLength, separator))
            ++pieces;
    return pieces;
}

// The pieces between separators, each a text of its own; an empty separator
// gives the whole text as one piece. The pieces are counted first, so that the
// list is made once at its size.
int64_t* __tamil_str_split(char const* text, char const* separator) {
    size_t separatorLength = strlen(separator);
    size_t pieces = count_pieces(text, separator, separatorLength);
    int64_t room = (int64_t)pieces > TAMIL_SPLIT_ROOM ? (int64_t)pieces : TAMIL_SPLIT_ROOM;
    int64_t* list = new_list(room);
    if (!list) return NULL;
    char const* read = text;
    for (size_t k = 0; k < pieces; ++k) {
        char const* found = k + 1 < pieces ? strstr(read, separator) : read + strlen(read);
        size_t length = (size_t)(found - read);
        char* piece = __tamil_new_text((int64_t)length + 1);
        if (!piece) return NULL;
        memcpy(piece, read, length);
        piece[length] = 0;
        list[++list[0]] = address_of(piece);
        read = found + separatorLength;
    }
    return list;
}

// The bytes of the code point that starts at `p`, never past the terminating zero.
static char const* next_code_point(char const* p) {
    unsigned char lead = (unsigned char)*p;
    int length = (lead & 0x80) == 0 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    for (int k = 0; k < length && *p; ++k) ++p;
    return p;
}

char* __tamil_utf8_substr(char const* text, int64_t start, int64_t count) {
    char const* p = text;
    for (int64_t c = 0; *p && c < start; ++c) p = next_code_point(p);
    char const* from = p;
    for (int64_t c = 0; *p && c < count; ++c) p = next_code_point(p);
    size_t length = (size_t)(p - from);
    char* result = __tamil_new_text((int64_t)length + 1);
    if (!result) return NULL;
    memcpy(result, from, length);
    result[length] = 0;
    return result;
}
