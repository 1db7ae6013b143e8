// Dynamic values at run time: a value word's kind, its truth, and arithmetic and comparison decided by kind.
//
// A dynamic value is one 64-bit word. The block registry tells texts, lists,
// maps, boxed decimals and instances apart; a truth value is the address of
// one of the two truth texts below, so it prints as itself and is told apart
// from every other text by identity.
#include <math.h>
#include <string.h>

#include "runtime/runtime.h"

static char const kTrueWord[] = "மெய்";
static char const kFalseWord[] = "பொய்";

static int64_t address_of(void const* pointer) { return tamil_word_of(pointer); }

// The two truth texts, made once: text blocks, so that printing and every text
// helper take them as they are, and only their own value words are taken for
// them (their check words tell). 0 until made.
static int64_t trueText;
static int64_t falseText;

static int64_t text_block_of(char const* word) {
    size_t bytes = strlen(word) + 1;
    char* text = __tamil_new_text((int64_t)bytes);
    if (!text) {
        // No memory: the constant itself, entered as a text.
        __tamil_reg_put(address_of(word), TAMIL_TEXT, 1);
        return address_of(word);
    }
    memcpy(text, word, bytes);
    return address_of(text);
}

static int is_truth_word(int64_t value) { return value && (value == trueText || value == falseText); }

int64_t __tamil_truth_value(int64_t truth) {
    if (!trueText) {
        trueText = text_block_of(kTrueWord);
        falseText = text_block_of(kFalseWord);
    }
    return truth ? trueText : falseText;
}

int64_t __tamil_dynamic_kind(int64_t value) {
    if (is_truth_word(value)) return TAMIL_TRUTH;
    return __tamil_kind_of(value);
}

// பொய் is false, a boxed decimal by its value, anything else when it is not 0.
int64_t __tamil_truth(int64_t value) {
    if (is_truth_word(value)) return value == trueText;
    if (__tamil_kind_of(value) == TAMIL_DECIMAL) return *(double const*)(intptr_t)value != 0.0;
    return value != 0;
}

static int64_t compared_kind(int64_t value, int64_t isPointer) {
    if (is_truth_word(value)) return TAMIL_TRUTH;
    int64_t kind = __tamil_kind_of(value);
    if (kind == TAMIL_NONE && isPointer) return value ? TAMIL_TEXT : TAMIL_NONE;
    return kind;
}

static int64_t order_of(double left, double right) { return left < right ? -1 : left > right ? 1 : 0; }

// A number, a boxed decimal or a truth value (as 0 or 1) counts as a number.
static int is_numeric_kind(int64_t kind) {
    return kind == TAMIL_NONE || kind == TAMIL_DECIMAL || kind == TAMIL_TRUTH;
}

static double as_number(int64_t value, int64_t kind) {
    if (kind == TAMIL_TRUTH) return value == trueText;
    if (kind == TAMIL_DECIMAL) return *(double const*)(intptr_t)value;
    return (double)value;
}

static int64_t as_integer(int64_t value, int64_t kind) {
    return kind == TAMIL_TRUTH ? value == trueText : value;
}

// -1, 0 or 1. Texts by their letters; numbers, decimals and truth values by
// value; lists, maps and other blocks only by identity (the same block is equal).
int64_t __tamil_compare(int64_t left, int64_t leftIsPointer, int64_t right, int64_t rightIsPointer) {
    int64_t leftKind = compared_kind(left, leftIsPointer);
    int64_t rightKind = compared_kind(right, rightIsPointer);
    // Two holders of one list are equal even when one still holds the address it moved from.
    if (leftKind == TAMIL_LIST || leftKind == TAMIL_MAP) left = __tamil_current_address(left);
    if (rightKind == TAMIL_LIST || rightKind == TAMIL_MAP) right = __tamil_current_address(right);
    int leftText = leftKind == TAMIL_TEXT || (leftKind == TAMIL_TRUTH && rightKind == TAMIL_TEXT);
    int rightText = rightKind == TAMIL_TEXT || (rightKind == TAMIL_TRUTH && leftKind == TAMIL_TEXT);
    if (leftText && rightText) {
        int order = strcmp((char const*)(intptr_t)left, (char const*)(intptr_t)right);
        return order < 0 ? -1 : order > 0;
    }
    if (is_numeric_kind(leftKind) && is_numeric_kind(rightKind)) {
        if (leftKind == TAMIL_NONE && rightKind == TAMIL_NONE) return left < right ? -1 : left > right;
        return order_of(as_number(left, leftKind), as_number(right, rightKind));
    }
    return left < right ? -1 : left > right;
}

// `sides` tells which operands may hold a dynamic value (TAMIL_LEFT_DYNAMIC,
// TAMIL_RIGHT_DYNAMIC). A number the program computed is never looked up, so it
// is never taken for a block whose address it happens to equal.
static int64_t kind_on(int64_t value, int64_t sides, int64_t side) {
    return (sides & side) ? __tamil_dynamic_kind(value) : TAMIL_NONE;
}
// A truth value joins as its word, as one of known kind does.
static char* text_on(int64_t value, int64_t sides, int64_t side) {
    if (!(sides & side)) return __tamil_integer_text(value);
    return __tamil_value_text(value);
}

// 1 when the operation can take the two values: numbers, decimals and truth
// values, or (for adding, TAMIL_ADD) a text on either side; the bit operations
// whole numbers and truth values only. A list, map or other block otherwise,
// or a text in other arithmetic, is the caller's run-time error. The prefix
// operations look at the right operand alone.
int64_t __tamil_arithmetic_fits(int64_t left, int64_t right, int64_t operation, int64_t sides) {
    int prefix = operation == TAMIL_NEGATE || operation == TAMIL_COMPLEMENT;
    int64_t leftKind = prefix ? TAMIL_NONE : kind_on(left, sides, TAMIL_LEFT_DYNAMIC);
    int64_t rightKind = kind_on(right, sides, TAMIL_RIGHT_DYNAMIC);
    if (operation == TAMIL_ADD && (leftKind == TAMIL_TEXT || rightKind == TAMIL_TEXT)) return 1;
    if (operation >= TAMIL_BIT_AND && operation != TAMIL_NEGATE)
        return leftKind != TAMIL_DECIMAL && rightKind != TAMIL_DECIMAL && is_numeric_kind(leftKind) &&
               is_numeric_kind(rightKind);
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
        // The digits or renderings made for the join; a text operand stays.
        __tamil_release_text(leftText, left);
        __tamil_release_text(rightText, right);
        if (!joined) return 0;
        return __tamil_dynamic_from_pointer(joined);
    }
    if (leftKind == TAMIL_DECIMAL || rightKind == TAMIL_DECIMAL)
        return __tamil_box_decimal(as_number(left, leftKind) + as_number(right, rightKind));
    return (int64_t)((uint64_t)as_integer(left, leftKind) + (uint64_t)as_integer(right, rightKind));
}

// The other arithmetic: as decimals (boxed again) when either is a boxed
// decimal, else as integers that wrap. The caller has refused a zero divisor
// and decimals in bit operations; the smallest integer divided by -1 gives
// itself. Shifts count modulo the width, as the plain operators do.
int64_t __tamil_arithmetic(int64_t operation, int64_t left, int64_t right, int64_t sides) {
    int64_t leftKind = kind_on(left, sides, TAMIL_LEFT_DYNAMIC);
    int64_t rightKind = kind_on(right, sides, TAMIL_RIGHT_DYNAMIC);
    if (operation == TAMIL_NEGATE && rightKind == TAMIL_DECIMAL) return __tamil_box_decimal(-as_number(right, rightKind));
    if (leftKind == TAMIL_DECIMAL || rightKind == TAMIL_DECIMAL) {
        double l = as_number(left, leftKind);
        double r = as_number(right, rightKind);
        switch (operation) {
            case TAMIL_SUBTRACT: return __tamil_box_decimal(l - r);
            case TAMIL_MULTIPLY: return __tamil_box_decimal(l * r);
            case TAMIL_DIVIDE: return __tamil_box_decimal(l / r);
            default: return __tamil_box_decimal(fmod(l, r));
        }
    }
    left = as_integer(left, leftKind);
    right = as_integer(right, rightKind);
    uint64_t l = (uint64_t)left;
    uint64_t r = (uint64_t)right;
    switch (operation) {
        case TAMIL_SUBTRACT: return (int64_t)(l - r);
        case TAMIL_MULTIPLY: return (int64_t)(l * r);
        case TAMIL_DIVIDE: return right == -1 ? (int64_t)(0 - l) : right ? left / right : 0;
        case TAMIL_BIT_AND: return left & right;
        case TAMIL_BIT_OR: return left | right;
        case TAMIL_BIT_XOR: return left ^ right;
        case TAMIL_SHIFT_LEFT: return (int64_t)(l << (r & 63));
        case TAMIL_SHIFT_RIGHT: return left >> (r & 63);
        case TAMIL_NEGATE: return (int64_t)(0 - r);
        case TAMIL_COMPLEMENT: return ~right;
        default: return right == -1 || !right ? 0 : left % right;
    }
}

// A dynamic value's number for a divisor check and for decimals: a truth value as 0 or 1.
double __tamil_dynamic_number(int64_t value) { return as_number(value, __tamil_dynamic_kind(value)); }
