// Numbers of the maths built-ins: conversions that look through dynamic values, rounding, extremes and random integers.
#include <math.h>
#include <stdlib.h>

#include "runtime/runtime.h"

// A decimal as a whole number toward zero; out of range it holds at the nearest
// end and not-a-number is 0, where a bare conversion would be undefined.
int64_t __tamil_decimal_to_integer(double value) {
    if (isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return INT64_MAX;
    if (value <= -9223372036854775808.0) return INT64_MIN;
    return (int64_t)value;
}

// A dynamic value may be a truth value or a text's or a boxed decimal's
// address: the run time tells, so an integer that is no such address stays itself.
int64_t __tamil_to_integer(int64_t value) {
    switch (__tamil_dynamic_kind(value)) {
        case TAMIL_TRUTH: return __tamil_truth(value);
        case TAMIL_TEXT: return atoll((char const*)(intptr_t)value);
        case TAMIL_DECIMAL: return __tamil_decimal_to_integer(__tamil_unbox_decimal(value));
        default: return value;
    }
}

double __tamil_to_decimal(int64_t value) {
    switch (__tamil_dynamic_kind(value)) {
        case TAMIL_TRUTH: return (double)__tamil_truth(value);
        case TAMIL_TEXT: return atof((char const*)(intptr_t)value);
        case TAMIL_DECIMAL: return __tamil_unbox_decimal(value);
        default: return (double)value;
    }
}

int64_t __tamil_round(double value, int64_t mode) {
    switch (mode) {
        case TAMIL_ROUND_UP: return __tamil_decimal_to_integer(ceil(value));
        case TAMIL_ROUND_DOWN: return __tamil_decimal_to_integer(floor(value));
        default: return __tamil_decimal_to_integer(round(value));
    }
}

// An integer is already whole; a boxed decimal or a text of a number is rounded.
int64_t __tamil_round_dynamic(int64_t value, int64_t mode) {
    int64_t kind = __tamil_kind_of(value);
    if (kind == TAMIL_TEXT || kind == TAMIL_DECIMAL) return __tamil_round(__tamil_to_decimal(value), mode);
    return value;
}

// The smaller (or larger) of two dynamic values, compared as the comparison
// operators compare them; on a tie or no order the second.
int64_t __tamil_min_max(int64_t first, int64_t second, int64_t largest) {
    int64_t order = __tamil_compare(first, 0, second, 0);
    if (largest) return order > 0 ? first : second;
    return order < 0 ? first : second;
}

// The magnitude of a dynamic value: a boxed decimal stays a decimal (a new
// box), a text counts as the integer of its digits, an integer as itself.
// The smallest integer has no positive counterpart and stays itself.
int64_t __tamil_absolute_dynamic(int64_t value) {
    int64_t kind = __tamil_kind_of(value);
    if (kind == TAMIL_DECIMAL) return __tamil_box_decimal(fabs(__tamil_unbox_decimal(value)));
    int64_t whole = kind == TAMIL_TEXT ? __tamil_to_integer(value) : value;
    return whole < 0 && whole != INT64_MIN ? -whole : whole;
}

// 64 random bits from the C library's generator (seeded at the start of
// main), which gives at least 15 bits a call: five calls cover all 64.
static uint64_t random_word(void) {
    uint64_t word = 0;
    for (int i = 0; i < 5; ++i) word = (word << 15) ^ (uint64_t)rand();
    return word;
}

// From lowest to highest inclusive; an empty or reversed range gives lowest.
// Counted in unsigned words so that no range overflows (a span of 0 is the
// whole range of 2^64 values, which every draw fits). Draws in the short
// last stretch of the 64-bit range are drawn again, so every value of any
// range is equally likely.
int64_t __tamil_random_between(int64_t lowest, int64_t highest) {
    if (highest < lowest) return lowest;
    uint64_t span = (uint64_t)highest - (uint64_t)lowest + 1;
    uint64_t draw = random_word();
    if (span != 0) {
        uint64_t uneven = (0 - span) % span;  // 2^64 mod span: the stretch that would favour low values
        while (draw < uneven) draw = random_word();
        draw %= span;
    }
    return (int64_t)((uint64_t)lowest + draw);
}
