// What a sound compiler prints for a prefix word or a compound word applied to a value the generator knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kinds of value a generated program makes. Lambda is never printed; the
// clock's time and a function's missing result only ever meet operators.
enum Kind { Integer, Decimal, Text, Truth, List, Map, Instance, Lambda, Time, NoValue, KindCount };

// A value whose content the generator chose: how to write it and what it prints.
struct KnownValue {
    Kind kind = Integer;
    std::string source;   // an expression that makes it
    std::string printed;  // what அச்சிடு prints for it (empty for a time)
    int64_t integer = 0;  // Integer, and Truth as 0 or 1
    double decimal = 0;   // Decimal
    bool truthy = true;   // what a condition reads
};

// The lines a sound run may print for one checked value. An answer ending in
// "…" matches every line that starts with the rest (an error's coded text).
using Answers = std::vector<std::string>;
extern const std::string kTypeMismatch;    // ஞவ-303, which a try block catches
extern const std::string kDivisionByZero;  // ஞவ-301, likewise
extern const std::string kNoSuchMember;    // ஞவ-324, an instance's structure lacks the member

// True when one of the answers is an error, so the value must be read in a try block.
bool mayBeError(Answers const& answers);

std::string printedInteger(int64_t value);
std::string printedDecimal(double value);
std::string printedTruth(bool value);

// The prefix words: கழி, குறை, மிகை, இல்லை, எதிர்இருமை.
extern const std::vector<std::string> kPrefixWords;
Answers prefixAnswers(std::string const& word, KnownValue const& operand);

// True for the words that give a number back a number (கழி, குறை, மிகை); then
// `result` is what the word gives it.
bool signWord(std::string const& word, KnownValue const& number, KnownValue& result);

// A compound word's two-operand word (கூட்டிசேர் combines by கூட்டு) with the
// target's value on the left and the operand on the right.
struct CompoundWord {
    std::string word;       // as written: "கூட்டிசேர்"
    std::string combining;  // the two-operand word it stands for: "கூட்டு"
};
extern const std::vector<CompoundWord> kCompoundWords;
Answers combinedAnswers(std::string const& combining, KnownValue const& left, KnownValue const& right);

// The lines a checked value may print: its own printed form.
Answers printedAnswers(KnownValue const& value);

// Values made from their content, written as an expression the lexer takes (a negative number as கழி N).
KnownValue integerValue(int64_t value);
KnownValue decimalValue(double value);
KnownValue textValue(std::string const& value);
KnownValue truthValue(bool value);

// The two-operand words a chain of operators uses: the seventeen of the
// operator table and மற்றும், அல்லது (இணை joins lists, as a method).
extern const std::vector<std::string> kTwoOperandWords;

// The one value a two-operand word gives two scalar values, where the
// language gives exactly one (no error and no choice left open): numbers by
// arithmetic, integers by bit words, numbers, texts or truth values compared,
// a text joined to a scalar, truth values (or integers) by மற்றும் and அல்லது.
// False for every other combination, a zero divisor and a shift out of 0 to 63.
bool combinedValue(std::string const& word, KnownValue const& left, KnownValue const& right, KnownValue& result);

// The one value a prefix word gives a scalar, likewise (false where it gives none).
bool prefixedValue(std::string const& word, KnownValue const& operand, KnownValue& result);
