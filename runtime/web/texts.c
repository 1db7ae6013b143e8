// Text helpers of web programs: joining, number to text, length, substring, comparison and the arithmetic evaluator.
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/web/web_runtime.h"

static char const* text_or_empty(char const* text) { return text ? text : ""; }

char* irvam_ui_str_concat(char const* left, char const* right) {
    left = text_or_empty(left);
    right = text_or_empty(right);
    size_t const leftLength = strlen(left);
    size_t const rightLength = strlen(right);
    char* joined = irvam_text_block(leftLength + rightLength + 1);
    if (!joined) return NULL;
    memcpy(joined, left, leftLength);
    memcpy(joined + leftLength, right, rightLength + 1);
    return joined;
}

static char* formatted(char const* format, ...) __attribute__((format(printf, 1, 2)));
static char* formatted(char const* format, ...) {
    char buffer[64];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return irvam_text_copy(buffer);
}

char* irvam_ui_any_to_str(int64_t value) { return formatted("%lld", (long long)value); }

// As the console prints a decimal: six decimals after a full stop, and every NaN as "nan".
char* irvam_ui_flt_to_str(double value) { return formatted("%f", isnan(value) ? fabs(value) : value); }

// In bytes, as the console counts a text's length.
int32_t irvam_ui_str_len(char const* text) { return (int32_t)strlen(text_or_empty(text)); }

static int is_continuation_byte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Skips one UTF-8 character: its lead byte and the continuation bytes after it.
static char const* next_character(char const* at) {
    ++at;
    while (*at && is_continuation_byte((unsigned char)*at)) ++at;
    return at;
}

// In UTF-8 characters, as the console's substring counts: at most count
// characters after the first start ones; negative numbers count as 0.
char* irvam_ui_str_sub(char const* text, int32_t start, int32_t count) {
    char const* from = text_or_empty(text);
    for (int32_t skipped = 0; *from && skipped < start; ++skipped) from = next_character(from);
    char const* to = from;
    for (int32_t taken = 0; *to && taken < count; ++taken) to = next_character(to);
    size_t const length = (size_t)(to - from);
    char* part = irvam_text_block(length + 1);
    if (!part) return NULL;
    memcpy(part, from, length);
    part[length] = '\0';
    return part;
}

int32_t irvam_ui_str_cmp(char const* left, char const* right) {
    int const order = strcmp(text_or_empty(left), text_or_empty(right));
    return order < 0 ? -1 : order > 0;
}

// ---- The arithmetic evaluator ----
// Grammar: sum := product (("+" | "-") product)*; product := power (("*" | "×" | "/" | "÷" | "%") power)*;
// power := unary ("^" power)?; unary := ("-" | "+") unary | number | "(" sum ")".
// Digits may be ASCII or Tamil (௦ to ௯).

static char const kEvalFailure[] = "பிழை";

struct evaluator {
    char const* at;
    int failed;
};

static double parse_sum(struct evaluator* e);

static void skip_blanks(struct evaluator* e) {
    while (*e->at == ' ' || *e->at == '\t' || *e->at == '\n' || *e->at == '\r') ++e->at;
}

// The digit at the cursor (ASCII or Tamil) and its width in bytes; -1 when none.
static int digit_at(char const* at, int* width) {
    unsigned char const* bytes = (unsigned char const*)at;
    if (bytes[0] >= '0' && bytes[0] <= '9') {
        *width = 1;
        return bytes[0] - '0';
    }
    // U+0BE6 .. U+0BEF are E0 AF A6 .. E0 AF AF in UTF-8.
    if (bytes[0] == 0xE0 && bytes[1] == 0xAF && bytes[2] >= 0xA6 && bytes[2] <= 0xAF) {
        *width = 3;
        return bytes[2] - 0xA6;
    }
    return -1;
}

static int take(struct evaluator* e, char const* word) {
    skip_blanks(e);
    size_t const length = strlen(word);
    if (strncmp(e->at, word, length) != 0) return 0;
    e->at += length;
    return 1;
}

static double parse_number(struct evaluator* e) {
    skip_blanks(e);
    double value = 0;
    int digits = 0;
    int width = 0;
    for (int digit; (digit = digit_at(e->at, &width)) >= 0; e->at += width, ++digits) value = value * 10 + digit;
    if (*e->at == '.') {
        ++e->at;
        double scale = 0.1;
        for (int digit; (digit = digit_at(e->at, &width)) >= 0; e->at += width, ++digits, scale /= 10) {
            value += digit * scale;
        }
    }
    if (digits == 0) e->failed = 1;
    return value;
}

static double parse_unary(struct evaluator* e) {
    if (e->failed) return 0;
    if (take(e, "-")) return -parse_unary(e);
    if (take(e, "+")) return parse_unary(e);
    if (take(e, "(")) {
        double const inner = parse_sum(e);
        if (!take(e, ")")) e->failed = 1;
        return inner;
    }
    return parse_number(e);
}

static double parse_power(struct evaluator* e) {
    double const base = parse_unary(e);
    if (!e->failed && take(e, "^")) return pow(base, parse_power(e));
    return base;
}

static double parse_product(struct evaluator* e) {
    double value = parse_power(e);
    while (!e->failed) {
        if (take(e, "*") || take(e, "×")) {
            value *= parse_power(e);
        } else if (take(e, "/") || take(e, "÷")) {
            double const divisor = parse_power(e);
            if (divisor == 0) e->failed = 1;
            value = e->failed ? 0 : value / divisor;
        } else if (take(e, "%")) {
            double const divisor = parse_power(e);
            if (divisor == 0) e->failed = 1;
            value = e->failed ? 0 : fmod(value, divisor);
        } else {
            break;
        }
    }
    return value;
}

static double parse_sum(struct evaluator* e) {
    double value = parse_product(e);
    while (!e->failed) {
        if (take(e, "+")) {
            value += parse_product(e);
        } else if (take(e, "-")) {
            value -= parse_product(e);
        } else {
            break;
        }
    }
    return value;
}

// A whole result prints without decimals; others with up to ten significant digits.
// Malformed text, division by zero and results that are not finite give "பிழை".
char* irvam_ui_eval_math(char const* expression) {
    struct evaluator e = {text_or_empty(expression), 0};
    double const value = parse_sum(&e);
    skip_blanks(&e);
    if (e.failed || *e.at != '\0' || !isfinite(value)) return irvam_text_copy(kEvalFailure);
    if (value == floor(value) && fabs(value) < 1e15) return formatted("%lld", (long long)value);
    return formatted("%.10g", value);
}
