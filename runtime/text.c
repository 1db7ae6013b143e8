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
    char* text = malloc(kIntegerTextBytes);
    if (text) snprintf(text, kIntegerTextBytes, "%lld", (long long)value);
    return text;
}

// A dynamic value's text: a text is itself; a decimal, list or map as the
// print statement shows it; anything else is a number.
char* __tamil_value_text(int64_t value) {
    // A truth value joins as 1 or 0, as one of known kind does.
    if (__tamil_dynamic_kind(value) == TAMIL_TRUTH) return __tamil_integer_text(__tamil_truth(value));
    switch (__tamil_kind_of(value)) {
        case TAMIL_TEXT: return (char*)(intptr_t)value;
        case TAMIL_DECIMAL: return __tamil_double_text(*(double const*)(intptr_t)value);
        case TAMIL_LIST:
        case TAMIL_MAP:
        case TAMIL_OTHER:
        case TAMIL_TIME: {
            struct tamil_sink text = {0, NULL, 0, 0, 0};
            tamil_render_dynamic(&text, value);
            return text.failed ? NULL : text.text ? text.text : calloc(1, 1);
        }
        default: return __tamil_integer_text(value);
    }
}

// A pointer operand's text: a list, map, time, instance, lambda or boxed decimal as the print
// statement shows it; any other pointer is a text already (literals are not entered).
char* __tamil_pointer_text(char* pointer) {
    switch (__tamil_kind_of(address_of(pointer))) {
        case TAMIL_LIST:
        case TAMIL_MAP:
        case TAMIL_TIME:
        case TAMIL_OTHER:
        case TAMIL_DECIMAL: return __tamil_value_text(address_of(pointer));
        default: return pointer;
    }
}

// Entered as a text, so that a variable whose recorded kind is stale (a list
// variable given a joined text) still prints and joins it as the text it is.
static char* entered(char* text) {
    if (text) __tamil_reg_put(address_of(text), TAMIL_TEXT, 1);
    return text;
}

// A new text; null when there is no memory for it (the caller reports that).
char* __tamil_join(char const* left, char const* right) {
    if (!left || !right) return NULL;
    size_t leftLength = strlen(left);
    size_t rightLength = strlen(right);
    char* joined = malloc(leftLength + rightLength + 1);
    if (!joined) return NULL;
    memcpy(joined, left, leftLength);
    memcpy(joined + leftLength, right, rightLength + 1);
    return entered(joined);
}

// An operand's kind for comparing: a pointer nobody entered is a text the program made.
enum { kFirstGrowthRoom = 64 };

// `text` joined with `tail`. When `text` is the variable's own buffer (its
// growth record says so) the tail is written behind it, the buffer doubling
// when full; any other text is first copied into a new buffer of the
// variable's own. Only the generator's escape check makes this sound: no
// other name ever holds the buffer. Null when there is no memory.
char* __tamil_text_append(char* text, char const* tail, struct tamil_text_growth* growth) {
    size_t tailLength = strlen(tail);
    if (text != growth->buffer || !text) {
        size_t length = text ? strlen(text) : 0;
        size_t room = 2 * (length + tailLength + 1);
        if (room < kFirstGrowthRoom) room = kFirstGrowthRoom;
        char* buffer = malloc(room);
        if (!buffer) return NULL;
        if (length) memcpy(buffer, text, length);
        memcpy(buffer + length, tail, tailLength + 1);
        growth->buffer = buffer;
        growth->room = (int64_t)room;
        growth->length = (int64_t)(length + tailLength);
        return buffer;
    }
    size_t length = (size_t)growth->length;
    size_t needed = length + tailLength + 1;
    if (needed > (size_t)growth->room) {
        size_t room = 2 * (size_t)growth->room;
        while (room < needed) room *= 2;
        // The tail may be the text itself (s = s கூட்டு s): keep its place across the move.
        int inside = tail >= text && tail <= text + length;
        size_t offset = inside ? (size_t)(tail - text) : 0;
        char* buffer = realloc(text, room);
        if (!buffer) return NULL;
        if (inside) tail = buffer + offset;
        text = buffer;
        growth->buffer = buffer;
        growth->room = (int64_t)room;
    }
    memmove(text + length, tail, tailLength);
    text[length + tailLength] = 0;
    growth->length = (int64_t)(length + tailLength);
    return text;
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
    char* result = malloc(textLength - occurrences * patternLength + occurrences * replacementLength + 1);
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
    return entered(result);
}

static int64_t* new_list(int64_t room) {
    int64_t* raw = malloc((size_t)(room + 2) * sizeof(int64_t));
    if (!raw) return NULL;
    raw[0] = (int64_t)TAMIL_LIST_TAG;
    raw[1] = 0;
    __tamil_reg_put(address_of(raw + 1), room << TAMIL_KIND_BITS | TAMIL_LIST, 1);
    return raw + 1;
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
// list is made once at its size and all pieces share one block of bytes (texts
// are never freed one by one): a large text splits without a call to malloc per word.
int64_t* __tamil_str_split(char const* text, char const* separator) {
    size_t separatorLength = strlen(separator);
    size_t textLength = strlen(text);
    size_t pieces = count_pieces(text, separator, separatorLength);
    int64_t room = (int64_t)pieces > TAMIL_SPLIT_ROOM ? (int64_t)pieces : TAMIL_SPLIT_ROOM;
    int64_t* list = new_list(room);
    // Every piece's bytes and its terminating zero: at most the text's bytes plus one zero per piece.
    char* bytes = list ? malloc(textLength + pieces) : NULL;
    if (!bytes) return NULL;
    char const* read = text;
    for (size_t k = 0; k < pieces; ++k) {
        char const* found = k + 1 < pieces ? strstr(read, separator) : read + strlen(read);
        size_t length = (size_t)(found - read);
        memcpy(bytes, read, length);
        bytes[length] = 0;
        __tamil_reg_put(address_of(bytes), TAMIL_TEXT, 1);
        list[++list[0]] = address_of(bytes);
        bytes += length + 1;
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
    char* result = malloc(length + 1);
    if (!result) return NULL;
    memcpy(result, from, length);
    result[length] = 0;
    return entered(result);
}
