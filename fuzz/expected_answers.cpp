// What a sound compiler prints for a prefix word or a compound word applied to a value the generator knows.
//
// A number where the operator takes the operand's kind; the coded error
// ஞவ-303 where it does not. Where the language leaves a choice open (a truth
// value or a function's missing result taken as a number), both the number and
// the error are sound; an address printed as a number never is.
#include "fuzz/expected_answers.h"

#include <cmath>
#include <cstdio>

// What ends an answer that matches by its start (read by check_answers.awk too).
const std::string kAnyEnding = "…";
const std::string kTypeMismatch = "ஞவ-303" + kAnyEnding;
const std::string kDivisionByZero = "ஞவ-301" + kAnyEnding;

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

// Two numbers by an arithmetic word; a decimal on either side makes a decimal.
Answers arithmetic(std::string const& word, KnownValue const& left, KnownValue const& right) {
    bool decimal = left.kind == Decimal || right.kind == Decimal;
    double l = left.kind == Decimal ? left.decimal : static_cast<double>(asInteger(left));
    double r = right.kind == Decimal ? right.decimal : static_cast<double>(right.integer);
    int64_t li = asInteger(left), ri = right.integer;
    if ((word == "வகு" || word == "மீதி") && r == 0) return {kDivisionByZero};
    if (decimal) {
        double result = word == "கூட்டு"     ? l + r
                        : word == "கழி"      ? l - r
                        : word == "பெருக்கு" ? l * r
                        : word == "வகு"      ? l / r
                                             : std::fmod(l, r);
        return {printedDecimal(result)};
    }
    int64_t result = word == "கூட்டு"     ? li + ri
                     : word == "கழி"      ? li - ri
                     : word == "பெருக்கு" ? li * ri
                     : word == "வகு"      ? li / ri
                                          : li % ri;
    return {printedInteger(result)};
}

Answers bitwise(std::string const& word, int64_t l, int64_t r) {
    int64_t result = word == "பெருக்குஇருமை" ? (l & r)
                     : word == "கூட்டுஇருமை" ? (l | r)
                     : word == "வேறுஇருமை"   ? (l ^ r)
                     : word == "இடதுஇருமை"   ? static_cast<int64_t>(static_cast<uint64_t>(l) << r)
                                              : (l >> r);
    return {printedInteger(result)};
}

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
