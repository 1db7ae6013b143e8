// What a sound compiler prints for a prefix word or a compound word applied to a value the generator knows.
//
// A number where the operator takes the operand's kind; the coded error
// ஞவ-303 where it does not. Where the language leaves a choice open (a truth
// value or a function's missing result taken as a number), both the number and
// the error are sound; an address printed as a number never is.
#include "fuzz/expected_answers.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// What ends an answer that matches by its start (read by check_answers.awk too).
const std::string kAnyEnding = "…";
const std::string kTypeMismatch = "ஞவ-303" + kAnyEnding;
const std::string kDivisionByZero = "ஞவ-301" + kAnyEnding;
const std::string kNoSuchMember = "ஞவ-324" + kAnyEnding;

bool mayBeError(Answers const& answers) {
    for (std::string const& answer : answers)
        if (answer.size() >= kAnyEnding.size() &&
            answer.compare(answer.size() - kAnyEnding.size(), kAnyEnding.size(), kAnyEnding) == 0)
            return true;
    return false;
}

const std::vector<std::string> kPrefixWords = {"கழி", "குறை", "மிகை", "இல்லை", "எதிர்இருமை"};

const std::vector<CompoundWord> kCompoundWords = {
    {"கூட்டிசேர்", "கூட்டு"},         {"கழிசேர்", "கழி"},          {"பெருக்குசேர்", "பெருக்கு"},
    {"வகுசேர்", "வகு"},               {"மீதிசேர்", "மீதி"},         {"பெஇசேர்", "பெருக்குஇருமை"},
    {"கூட்டுஇசேர்", "கூட்டுஇருமை"}, {"வேஇசேர்", "வேறுஇருமை"}, {"இடதுஇசேர்", "இடதுஇருமை"},
    {"வலதுஇசேர்", "வலதுஇருமை"},
};

std::string printedInteger(int64_t value) { return std::to_string(value); }

// Decimals print with six places, as C's "%f" does.
std::string printedDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string printedTruth(bool value) { return value ? "மெய்" : "பொய்"; }

Answers printedAnswers(KnownValue const& value) {
    if (value.kind == Time) return {};  // the clock differs between two runs
    return {value.printed};
}

namespace {

bool isNumber(Kind kind) { return kind == Integer || kind == Decimal; }

// A truth value or a missing result read as a number: sound, and so is refusing it.
bool isLooseNumber(Kind kind) { return kind == Truth || kind == NoValue; }

// The number a kind gives when it is read as one (a missing result as 0).
int64_t asInteger(KnownValue const& value) { return value.kind == NoValue ? 0 : value.integer; }

Answers negated(KnownValue const& operand) {
    if (operand.kind == Integer) return {printedInteger(-operand.integer)};
    if (operand.kind == Decimal) return {printedDecimal(-operand.decimal)};
    if (isLooseNumber(operand.kind)) return {printedInteger(-asInteger(operand)), kTypeMismatch};
    return {kTypeMismatch};
}

Answers unchanged(KnownValue const& operand) {
    if (isNumber(operand.kind)) return {operand.printed};
    if (operand.kind == Time) return {};  // unchanged, it would print the clock
    if (isLooseNumber(operand.kind)) return {operand.printed, printedInteger(asInteger(operand)), kTypeMismatch};
    return {operand.printed, kTypeMismatch};
}

Answers negatedTruth(KnownValue const& operand) {
    if (operand.kind == Integer) return {printedTruth(operand.integer == 0)};
    if (operand.kind == Decimal) return {printedTruth(operand.decimal == 0)};
    if (operand.kind == Truth) return {printedTruth(!operand.truthy)};
    return {printedTruth(!operand.truthy), kTypeMismatch};
}

Answers complemented(KnownValue const& operand) {
    if (operand.kind == Integer) return {printedInteger(~operand.integer)};
    if (isLooseNumber(operand.kind)) return {printedInteger(~asInteger(operand)), kTypeMismatch};
    return {kTypeMismatch};
}

// Two numbers by an arithmetic word, the divisor not zero; a decimal on either
// side makes a decimal. Integers wrap around as the machine's do.
KnownValue arithmeticValue(std::string const& word, KnownValue const& left, KnownValue const& right) {
    if (left.kind == Decimal || right.kind == Decimal) {
        double l = left.kind == Decimal ? left.decimal : static_cast<double>(asInteger(left));
        double r = right.kind == Decimal ? right.decimal : static_cast<double>(asInteger(right));
        return decimalValue(word == "கூட்டு"     ? l + r
                            : word == "கழி"      ? l - r
                            : word == "பெருக்கு" ? l * r
                            : word == "வகு"      ? l / r
                                                 : std::fmod(l, r));
    }
    int64_t li = asInteger(left), ri = asInteger(right);
    auto lu = static_cast<uint64_t>(li), ru = static_cast<uint64_t>(ri);
    return integerValue(word == "கூட்டு"     ? static_cast<int64_t>(lu + ru)
                        : word == "கழி"      ? static_cast<int64_t>(lu - ru)
                        : word == "பெருக்கு" ? static_cast<int64_t>(lu * ru)
                        : word == "வகு"      ? li / ri
                                             : li % ri);
}

bool isDivision(std::string const& word) { return word == "வகு" || word == "மீதி"; }

Answers arithmetic(std::string const& word, KnownValue const& left, KnownValue const& right) {
    double r = right.kind == Decimal ? right.decimal : static_cast<double>(asInteger(right));
    if (isDivision(word) && r == 0) return {kDivisionByZero};
    return {arithmeticValue(word, left, right).printed};
}

// Two integers by a bit word, a shift by 0 to 63 places.
int64_t bitwiseValue(std::string const& word, int64_t l, int64_t r) {
    return word == "பெருக்குஇருமை" ? (l & r)
           : word == "கூட்டுஇருமை" ? (l | r)
           : word == "வேறுஇருமை"   ? (l ^ r)
           : word == "இடதுஇருமை"   ? static_cast<int64_t>(static_cast<uint64_t>(l) << r)
                                    : (l >> r);
}

Answers bitwise(std::string const& word, int64_t l, int64_t r) { return {printedInteger(bitwiseValue(word, l, r))}; }

bool isBitwise(std::string const& word) {
    return word == "பெருக்குஇருமை" || word == "கூட்டுஇருமை" || word == "வேறுஇருமை" || word == "இடதுஇருமை" ||
           word == "வலதுஇருமை";
}

// கூட்டு with a text on either side joins the two printed forms.
Answers joined(KnownValue const& left, KnownValue const& right) {
    if (left.kind == Time || right.kind == Time) return {};
    bool scalar = [&] {
        for (KnownValue const* v : {&left, &right})
            if (!(isNumber(v->kind) || v->kind == Text || v->kind == Truth)) return false;
        return true;
    }();
    if (scalar) return {left.printed + right.printed};
    return {left.printed + right.printed, kTypeMismatch};
}

}  // namespace

Answers prefixAnswers(std::string const& word, KnownValue const& operand) {
    if (word == "கழி" || word == "குறை") return negated(operand);
    if (word == "மிகை") return unchanged(operand);
    if (word == "இல்லை") return negatedTruth(operand);
    return complemented(operand);
}

bool signWord(std::string const& word, KnownValue const& number, KnownValue& result) {
    bool negates = word == "கழி" || word == "குறை";
    if (!(negates || word == "மிகை") || !isNumber(number.kind)) return false;
    result = number;
    if (!negates) return true;
    result.integer = -number.integer;
    result.decimal = -number.decimal;
    result.printed = number.kind == Integer ? printedInteger(result.integer) : printedDecimal(result.decimal);
    return true;
}

Answers combinedAnswers(std::string const& combining, KnownValue const& left, KnownValue const& right) {
    if (combining == "கூட்டு" && (left.kind == Text || right.kind == Text)) return joined(left, right);
    bool leftNumber = isNumber(left.kind) || isLooseNumber(left.kind);
    bool rightNumber = isNumber(right.kind) || isLooseNumber(right.kind);
    if (!leftNumber || !rightNumber) {
        // Which of two faults is told first is open: a non-number or the zero divisor.
        bool zero = rightNumber && (combining == "வகு" || combining == "மீதி") &&
                    (right.kind == Decimal ? right.decimal == 0 : asInteger(right) == 0);
        if (zero) return {kTypeMismatch, kDivisionByZero};
        return {kTypeMismatch};
    }
    Answers answers;
    if (isBitwise(combining)) {
        if (left.kind == Decimal || right.kind == Decimal) return {kTypeMismatch};
        answers = bitwise(combining, asInteger(left), asInteger(right));
    } else {
        answers = arithmetic(combining, left, right);
    }
    if (isLooseNumber(left.kind) || isLooseNumber(right.kind)) answers.push_back(kTypeMismatch);
    return answers;
}

namespace {

// A value of the kind: what it prints, how it is written, what a condition reads.
KnownValue made(Kind kind, std::string const& printed, std::string const& source, bool truthy) {
    KnownValue known;
    known.kind = kind;
    known.printed = printed;
    known.source = source;
    known.truthy = truthy;
    return known;
}

}  // namespace

KnownValue integerValue(int64_t value) {
    // The smallest integer has no positive form to negate: it is written as one below its neighbour.
    std::string source = value >= 0           ? printedInteger(value)
                         : value == INT64_MIN ? "(கழி " + printedInteger(INT64_MAX) + " கழி 1)"
                                              : "(கழி " + printedInteger(-value) + ")";
    KnownValue known = made(Integer, printedInteger(value), source, value != 0);
    known.integer = value;
    return known;
}

KnownValue decimalValue(double value) {
    // Written back exactly, with its decimal point and without an exponent.
    char text[400];
    std::snprintf(text, sizeof text, "%.17g", std::fabs(value));
    if (std::strchr(text, 'e')) std::snprintf(text, sizeof text, std::fabs(value) >= 1 ? "%.1f" : "%.330f", std::fabs(value));
    std::string digits = text;
    if (digits.find('.') == std::string::npos) digits += ".0";
    KnownValue known = made(Decimal, printedDecimal(value), std::signbit(value) ? "(கழி " + digits + ")" : digits,
                            value != 0);
    known.decimal = value;
    return known;
}

KnownValue textValue(std::string const& value) { return made(Text, value, "\"" + value + "\"", true); }

KnownValue truthValue(bool value) {
    KnownValue known = made(Truth, printedTruth(value), printedTruth(value), value);
    known.integer = value;
    return known;
}

const std::vector<std::string> kTwoOperandWords = {
    "கூட்டு",    "கழி",        "பெருக்கு",   "வகு",         "மீதி",         "பெருக்குஇருமை", "கூட்டுஇருமை",
    "வேறுஇருமை", "இடதுஇருமை", "வலதுஇருமை", "சமம்",         "சமமில்லை",    "பெரிது",         "சிறிது",
    "பெரிதுசமம்", "சிறிதுசமம்", "மற்றும்",     "அல்லது",
};

namespace {

bool isComparison(std::string const& word) {
    return word == "சமம்" || word == "சமமில்லை" || word == "பெரிது" || word == "சிறிது" || word == "பெரிதுசமம்" ||
           word == "சிறிதுசமம்";
}

// What a comparison word says of the order of its operands (below 0, 0, above 0).
bool compared(std::string const& word, int order) {
    return word == "சமம்"       ? order == 0
           : word == "சமமில்லை" ? order != 0
           : word == "பெரிது"   ? order > 0
           : word == "சிறிது"   ? order < 0
           : word == "பெரிதுசமம்" ? order >= 0
                                  : order <= 0;
}

template <typename T>
int orderOf(T l, T r) { return l < r ? -1 : l > r ? 1 : 0; }

// A decimal that every road prints alike: finite, and no negative zero (whose sign a road may drop).
bool plainDecimal(KnownValue const& value) {
    return value.kind != Decimal || (std::isfinite(value.decimal) && !(value.decimal == 0 && std::signbit(value.decimal)));
}

bool isScalar(Kind kind) { return isNumber(kind) || kind == Text || kind == Truth; }

}  // namespace

bool combinedValue(std::string const& word, KnownValue const& left, KnownValue const& right, KnownValue& result) {
    bool numbers = isNumber(left.kind) && isNumber(right.kind);
    bool integers = left.kind == Integer && right.kind == Integer;
    if (word == "கூட்டு" && (left.kind == Text || right.kind == Text)) {
        if (!isScalar(left.kind) || !isScalar(right.kind)) return false;
        result = textValue(left.printed + right.printed);
        return true;
    }
    if (isComparison(word)) {
        int order;
        if (integers) order = orderOf(left.integer, right.integer);
        else if (numbers) order = orderOf(left.kind == Decimal ? left.decimal : static_cast<double>(left.integer),
                                          right.kind == Decimal ? right.decimal : static_cast<double>(right.integer));
        else if (left.kind == Text && right.kind == Text) order = left.printed.compare(right.printed);
        else if (left.kind == Truth && right.kind == Truth && (word == "சமம்" || word == "சமமில்லை"))
            order = left.truthy == right.truthy ? 0 : 1;
        else return false;
        result = truthValue(compared(word, order));
        return true;
    }
    if (word == "மற்றும்" || word == "அல்லது") {
        auto logical = [](Kind kind) { return kind == Truth || kind == Integer; };
        if (!logical(left.kind) || !logical(right.kind)) return false;
        result = truthValue(word == "மற்றும்" ? left.truthy && right.truthy : left.truthy || right.truthy);
        return true;
    }
    if (isBitwise(word)) {
        bool shift = word == "இடதுஇருமை" || word == "வலதுஇருமை";
        if (!integers || (shift && (right.integer < 0 || right.integer > 63))) return false;
        result = integerValue(bitwiseValue(word, left.integer, right.integer));
        return true;
    }
    bool arithmeticWord = word == "கூட்டு" || word == "கழி" || word == "பெருக்கு" || isDivision(word);
    if (!arithmeticWord || !numbers) return false;
    if (isDivision(word)) {
        if (right.kind == Decimal ? right.decimal == 0 : right.integer == 0) return false;
        if (integers && left.integer == INT64_MIN && right.integer == -1) return false;  // no defined quotient
    }
    result = arithmeticValue(word, left, right);
    return plainDecimal(result);
}

bool prefixedValue(std::string const& word, KnownValue const& operand, KnownValue& result) {
    if (word == "இல்லை") {
        if (!isNumber(operand.kind) && operand.kind != Truth) return false;
        result = truthValue(!operand.truthy);
        return true;
    }
    if (word == "எதிர்இருமை") {
        if (operand.kind != Integer) return false;
        result = integerValue(~operand.integer);
        return true;
    }
    if (operand.kind == Integer && operand.integer == INT64_MIN) return false;
    return signWord(word, operand, result) && plainDecimal(result);
}
