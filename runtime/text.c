// Texts: numbers and values as text, joining, comparing, replacing, splitting and taking code points.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/runtime.h"
#include "runtime/sink.h"

enum { kIntegerTextBytes = 24 };

static int64_t address_of(void const* pointer) { return tamil_word_of(pointer); }

char* __tamil_integer_text(int64_t value) {
    char* text = __tamil_new_text(kIntegerTextBytes);
    if (text) snprintf(text, kIntegerTextBytes, "%lld", (long long)value);
    return text;
}

// A dynamic value's text: a text is itself; a decimal, list or map as the
// print statement shows it; anything else is a number.
char* __tamil_value_text(int64_t value) {
    // A truth value reads as its word, as printing shows it: a text of its own,
    // so that the text is never taken for the truth value.
    if (__tamil_dynamic_kind(value) == TAMIL_TRUTH) {
        char const* word = (char const*)(intptr_t)value;
        char* text = __tamil_new_text((int64_t)strlen(word) + 1);
        if (text) strcpy(text, word);
        return text;
    }
    switch (__tamil_kind_of(value)) {
        case TAMIL_TEXT: return (char*)(intptr_t)value;
        case TAMIL_DECIMAL: return __tamil_double_text(*(double const*)(intptr_t)value);
        case TAMIL_LIST:
        case TAMIL_MAP:
        case TAMIL_OTHER:
        case TAMIL_TIME: {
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
    if (address_of(tail) != value) __tamil_free_value(address_of(tail));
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

// The variable's text is replaced by a value others may hold: the buffer it
// replaces is given back, and the variable has no buffer of its own until a join makes one.
char* __tamil_text_replace(char* old, char* value, struct tamil_text_growth* growth) {
    if (old && old == growth->buffer && old != value) __tamil_free_value(address_of(old));
    growth->buffer = NULL;
    return value;
}

// A converter hands back either its operand or a text made for the purpose:
// only the latter is given back.
void __tamil_release_text(char* text, int64_t original) {
    if (text && address_of(text) != original) __tamil_free_value(address_of(text));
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
