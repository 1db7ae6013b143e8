// What a built-in was handed: a value's kind told from the block registry, its word, the refusal text and the fatal report.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/runtime.h"

// Said the way என்னவகை says them; a lambda has no word of its own there.
static char const* const kKindWords[TAMIL_VALUE_KIND_COUNT] = {
    "எண்", "தசம_எண்", "உரை", "நிலை", "பட்டியல்", "அகராதி", "பொருள்", "நேரம்", "வினை",
};

// Asks the run time's own kind query (a truth value is one of its two truth
// texts). A pointer nobody entered is a text (literals are not entered); an
// i64 nobody entered is a number. Instances and lambdas are both "other" blocks:
// an instance's room is its structure's identity (positive), a lambda's negative.
int64_t __tamil_value_kind(int64_t word, int64_t isPointer) {
    int64_t kind = __tamil_dynamic_kind(word);
    if (kind == TAMIL_TRUTH) return TAMIL_VALUE_TRUTH;
    int64_t info = __tamil_reg_find(word);
    switch (kind) {
        case TAMIL_LIST: return TAMIL_VALUE_LIST;
        case TAMIL_MAP: return TAMIL_VALUE_MAP;
        case TAMIL_TEXT: return TAMIL_VALUE_TEXT;
        case TAMIL_DECIMAL: return TAMIL_VALUE_DECIMAL;
        case TAMIL_TIME: return TAMIL_VALUE_TIME;
        case TAMIL_OTHER: return (info >> TAMIL_KIND_BITS) > 0 ? TAMIL_VALUE_INSTANCE : TAMIL_VALUE_LAMBDA;
        default: return isPointer ? TAMIL_VALUE_TEXT : TAMIL_VALUE_INTEGER;
    }
}

// The structure identity an instance carries (positive); 0 for every other
// value, so that a member read or method call can switch on it.
int64_t __tamil_instance_identity(int64_t word) {
    int64_t info = __tamil_reg_find(word);
    if ((info & TAMIL_KIND_MASK) != TAMIL_OTHER) return 0;
    return info >> TAMIL_KIND_BITS > 0 ? info >> TAMIL_KIND_BITS : 0;
}

char const* __tamil_value_kind_word(int64_t kind) {
    if (kind < 0 || kind >= TAMIL_VALUE_KIND_COUNT) return kKindWords[TAMIL_VALUE_INTEGER];
    return kKindWords[kind];
}

// Null when the value's kind is one the built-in takes; otherwise the caught
// text of the wrong-kind error, naming the line, the built-in and the kind it got.
char* __tamil_kind_refusal(int64_t word, int64_t isPointer, int64_t accepted, char const* builtin, int64_t line) {
    int64_t kind = __tamil_value_kind(word, isPointer);
    if (accepted & ((int64_t)1 << kind)) return NULL;
    static char const kFormat[] = "ஞவ-303: வரி %lld: '%s' %s மதிப்பை ஏற்காது (Type Mismatch)!";
    char const* kindWord = __tamil_value_kind_word(kind);
    int length = snprintf(NULL, 0, kFormat, (long long)line, builtin, kindWord);
    char* text = length < 0 ? NULL : malloc((size_t)length + 1);
    // Without memory the error still stops the call, in fewer words.
    if (!text) return "ஞவ-303: (Type Mismatch)!";
    snprintf(text, (size_t)length + 1, kFormat, (long long)line, builtin, kindWord);
    return text;
}

char* __tamil_text_not_list(int64_t word, int64_t isPointer, int64_t line) {
    if (__tamil_value_kind(word, isPointer) != TAMIL_VALUE_TEXT) return NULL;
    static char const kFormat[] = "ஞவ-303: வரி %lld: உரை ஒரு பட்டியல் அல்ல; அதன் எழுத்துகளைக் குறியீட்டாலோ சுற்றாலோ எடுக்க முடியாது (Type Mismatch)!";
    int length = snprintf(NULL, 0, kFormat, (long long)line);
    char* text = length < 0 ? NULL : malloc((size_t)length + 1);
    if (!text) return "ஞவ-303: (Type Mismatch)!";
    snprintf(text, (size_t)length + 1, kFormat, (long long)line);
    return text;
}

// Any value as printing shows it: a time as its date and time of day.
char* __tamil_any_text(int64_t word, int64_t isPointer) {
    if (isPointer) return __tamil_pointer_text((char*)(intptr_t)word);
    return __tamil_value_text(word);
}

// A run-time error no try block catches: the line, then the end of the program.
void __tamil_fail(char const* caught) {
    printf("🚨 %s\n", caught);
    exit(1);
}
