// Operators give the printed results the language promises: arithmetic, precedence, bits, comparisons, texts.
#include <gtest/gtest.h>

#include "tests/llvm/program_runner.h"

namespace {
using llvm_test::runProgram;

// One row of the result tables below. The name becomes the test's suffix, so it must be unique
// within its table and hold only letters, digits and underscores.
struct ExpressionCase {
    const char* name;
    const char* program;  // a few lines; the last prints
    // Compared with the whole standard output, final newline included. Print puts nothing between
    // its items, so programs add " " where results would run together.
    const char* output;
};

class OperatorResults : public ::testing::TestWithParam<ExpressionCase> {};

// The program runs in a forked child, so a crash appears as status 128 plus the signal number and
// fails just its own row.
TEST_P(OperatorResults, PrintExactly) {
    auto result = runProgram(GetParam().program);
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, GetParam().output) << result;
    EXPECT_EQ(result.err, "") << result;
}

// Integer division cuts toward zero and the remainder takes the left side's sign: -7 / 2 is -3 and
// 7 % -2 is 1. Shift counts wrap at 64, literal or variable: 64 shifts by 0 and gives 1, 65 shifts
// by 1 and gives 2. The smallest integer divided by -1 has no 64-bit result, and a bare machine
// division can trap there; the rows fix it to the smallest integer itself, remainder 0.
const ExpressionCase kArithmetic[] = {
    {"IntegerPlusDecimal", "அச்சிடு 7 கூட்டு 2.5, \" \", 2.5 கூட்டு 7\n", "9.500000 9.500000\n"},
    {"SignedDivision", "அச்சிடு 7 வகு 2, \" \", கழி 7 வகு 2, \" \", 7 மீதி கழி 2\n", "3 -3 1\n"},
    {"DecimalRemainder", "அச்சிடு 7.5 மீதி 2\n", "1.500000\n"},
    {"FactorBeforeTerm", "அச்சிடு 2 கூட்டு 3 பெருக்கு 4, \" \", (2 கூட்டு 3) பெருக்கு 4\n", "14 20\n"},
    {"LeftToRight", "அச்சிடு 10 கழி 4 கழி 3, \" \", 100 வகு 10 வகு 5\n", "3 2\n"},
    {"Shifts", "அச்சிடு 1 இடதுஇருமை 3, \" \", கழி 8 வலதுஇருமை 1\n", "8 -4\n"},
    {"ShiftCountsModuloTheWidth", "n = 65\nஅச்சிடு 1 இடதுஇருமை 64, \" \", 1 இடதுஇருமை n, \" \", கழி 8 வலதுஇருமை n\n", "1 2 -4\n"},
    {"TruthCountsAsOne", "அச்சிடு மெய் கூட்டு 1, \" \", மெய் பெருக்கு 2.5, \" \", குறை மெய், \" \", எதிர்இருமை மெய், \" \", மெய் வகு மெய்\n",
     "2 2.500000 -1 -2 1\n"},
    {"BitwiseWords", "அச்சிடு 6 பெருக்குஇருமை 3, 6 கூட்டுஇருமை 3, 6 வேறுஇருமை 3, \" \", எதிர்இருமை 0\n", "275 -1\n"},
    {"ShiftBelowTerm", "அச்சிடு 1 இடதுஇருமை 1 கூட்டு 1\n", "4\n"},
    {"PrefixWords", "அச்சிடு மிகை 5, \" \", குறை 5, \" \", கழி கழி 5\n", "5 -5 5\n"},
    {"SmallestIntegerByMinusOne",
     "x = கழி 9223372036854775807 கழி 1\ny = கழி 1\nஅச்சிடு x வகு y, \" \", x மீதி y, \" \", x வகு கழி 1, \" \", x மீதி கழி 1\n",
     "-9223372036854775808 0 -9223372036854775808 0\n"},
    {"VariablesKeepTheirValues", "a = 6\nb = 4\nஅச்சிடு a பெருக்கு b கழி a வகு b\n", "23\n"},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, OperatorResults, ::testing::ValuesIn(kArithmetic),
                         [](auto const& info) { return std::string(info.param.name); });

// And and or yield a truth value, not an operand: 2 and 3 prints மெய். With x at 0, each 10 / x
// stands to the right of an operator whose left side already decides the result; evaluating it
// would end the program with status 1. மெய் or (மெய் and பொய்) is true, while grouping from the
// left would print பொய்.
const ExpressionCase kComparisonsAndLogic[] = {
    {"IntegerComparisons",
     "அச்சிடு 3 பெரிது 2, 3 சிறிது 2, 2 பெரிதுசமம் 2, 2 சிறிதுசமம் 1, 1 சமமில்லை 1\n",
     "மெய்பொய்மெய்பொய்பொய்\n"},
    {"DecimalComparisons", "அச்சிடு 2.5 சமம் 2.5, 2.5 பெரிது 3\n", "மெய்பொய்\n"},
    {"ComparisonBelowTerm", "அச்சிடு 1 கூட்டு 1 சமம் 2\n", "மெய்\n"},
    {"TextsByTheirLetters", "அச்சிடு \"abc\" சமம் \"abc\", \"abc\" பெரிது \"abd\", \"b\" பெரிது \"a\"\n",
     "மெய்பொய்மெய்\n"},
    {"Not", "அச்சிடு இல்லை 0, இல்லை 5, இல்லை மெய், இல்லை 0.0\n", "மெய்பொய்பொய்மெய்\n"},
    {"AndOr", "அச்சிடு மெய் மற்றும் பொய், 1 அல்லது 0, 0 அல்லது 0.0, 2 மற்றும் 3\n", "பொய்மெய்பொய்மெய்\n"},
    {"TruthsCompareAsZeroAndOne", "அச்சிடு மெய் பெரிது பொய், மெய் சமம் 1, பொய் சிறிது மெய்\n", "மெய்மெய்மெய்\n"},
    {"RightOperandOnlyWhenNeeded", "x = 0\nஅச்சிடு x சமமில்லை 0 மற்றும் 10 வகு x பெரிது 1, x சமம் 0 அல்லது 10 வகு x பெரிது 1\n",
     "பொய்மெய்\n"},
    {"AndBindsTighterThanOr", "அச்சிடு மெய் அல்லது மெய் மற்றும் பொய்\n", "மெய்\n"},
    {"IntegerVariablesCompareAsNumbers", "x = 5\ny = 5\nஅச்சிடு x சமம் y, x சமமில்லை 6\n", "மெய்மெய்\n"},
    {"TextElementsCompareByLetters", "s = [\"abc\"]\nt = [\"abc\", \"abd\"]\nஅச்சிடு s[0] சமம் t[0], s[0] சமம் t[1]\n",
     "மெய்பொய்\n"},
    {"TextAgainstElement", "t = [\"abc\", 7]\nஅச்சிடு \"abc\" சமம் t[0], \"abc\" சமம் t[1], t[1] சமம் 7\n",
     "மெய்பொய்மெய்\n"},
};
INSTANTIATE_TEST_SUITE_P(ComparisonsAndLogic, OperatorResults, ::testing::ValuesIn(kComparisonsAndLogic),
                         [](auto const& info) { return std::string(info.param.name); });

// A text on either side makes கூட்டு join instead of add. Joining runs left to right, so the
// greeting takes x[0] first and then 12 as digits. A truth value joins as its word, although
// arithmetic counts it as 1.
const ExpressionCase kTexts[] = {
    {"TextThenNumber", "அச்சிடு \"அ\" கூட்டு 5, \" \", 5 கூட்டு \"அ\"\n", "அ5 5அ\n"},
    {"TextThenDecimal", "அச்சிடு \"x\" கூட்டு 2.5\n", "x2.500000\n"},
    {"TruthValueJoinsAsItsWord", "அச்சிடு \"v\" கூட்டு (1 சமம் 1), \"v\" கூட்டு (1 சமம் 2)\n", "vமெய்vபொய்\n"},
    {"IntegerVariableJoinsAsDigits", "n = 42\nஅச்சிடு \"n=\" கூட்டு n\n", "n=42\n"},
    {"TextElementJoinsAsText", "x = [\"உலகம்\", 12]\nஅச்சிடு \"வணக்கம் \" கூட்டு x[0] கூட்டு x[1]\n",
     "வணக்கம் உலகம்12\n"},
    {"RecordedTextVariable", "s = \"ab\"\nஅச்சிடு s கூட்டு \"c\", s கூட்டு 1\n", "abcab1\n"},
};
INSTANTIATE_TEST_SUITE_P(Texts, OperatorResults, ::testing::ValuesIn(kTexts),
                         [](auto const& info) { return std::string(info.param.name); });

// Number arms are brought to one type whichever is chosen: 1 beside 2.5 prints 1.000000, and மெய்
// beside the integer 1 prints 1, not its word. The unchosen arm must not be evaluated, or the row
// holding 1 / 0 would fail. In the nested row x is 5, so 5 > 9 fails and 5 > 3 picks the middle
// text.
const ExpressionCase kConditionalValues[] = {
    {"ChoosesTheArm", "அச்சிடு 1 பெரிது 0 எனில் \"ஆம்\" இல்லைஎனில் \"இல்லை\"\n", "ஆம்\n"},
    {"TruthAndIntegerArmsMeetAtI64", "அச்சிடு பொய் எனில் 1 இல்லைஎனில் மெய்\n", "1\n"},
    {"IntegerAndDecimalArmsMeetAtDouble", "அச்சிடு மெய் எனில் 1 இல்லைஎனில் 2.5, \" \", பொய் எனில் 1 இல்லைஎனில் 2.5\n",
     "1.000000 2.500000\n"},
    {"OnlyTheChosenArmRuns", "அச்சிடு மெய் எனில் 1 இல்லைஎனில் 1 வகு 0\n", "1\n"},
    {"Nested", "x = 5\nஅச்சிடு x பெரிது 9 எனில் \"பெரிது\" இல்லைஎனில் x பெரிது 3 எனில் \"நடு\" இல்லைஎனில் \"சிறிது\"\n",
     "நடு\n"},
};
INSTANTIATE_TEST_SUITE_P(ConditionalValues, OperatorResults, ::testing::ValuesIn(kConditionalValues),
                         [](auto const& info) { return std::string(info.param.name); });

// Operand kinds an operator cannot take, and built-in argument counts: a coded report at the node's line.
struct RefusedCase {
    const char* name;
    const char* program;
    const char* code;
    int line;
    // A fragment is enough: the full bracketed sentence, or just the operand kinds, left before
    // right.
    const char* detail;
};

class RefusedOperands : public ::testing::TestWithParam<RefusedCase> {};

// Refusals arrive on standard output with status 1. Matching fragments leaves the rest of the
// report free to change its wording.
TEST_P(RefusedOperands, ReportTheCodeAtTheLine) {
    auto result = runProgram(GetParam().program);
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_NE(result.out.find(GetParam().code), std::string::npos) << result;
    EXPECT_NE(result.out.find(std::string("வரி ") + std::to_string(GetParam().line) + "\n"), std::string::npos) << result;
    EXPECT_NE(result.out.find(GetParam().detail), std::string::npos) << result;
}

const RefusedCase kRefused[] = {
    {"TextMinusText", "அ = \"x\"\nஅச்சிடு அ கழி \"y\"\n", "ஞவ-303", 2, "('கழி' செயலை உரை, உரை மீது செய்ய முடியாது)"},
    {"ListTimesNumber", "ப = [1]\nஅச்சிடு 1\nஅச்சிடு ப பெருக்கு 2\n", "ஞவ-303", 3, "பட்டியல், எண்"},
    {"BitsOfADecimal", "அச்சிடு 1 கூட்டுஇருமை 2.5\n", "ஞவ-303", 1, "எண், தசம_எண்"},
    {"BitNotOfADecimal", "அச்சிடு எதிர்இருமை 2.5\n", "ஞவ-303", 1, "தசம_எண்"},
    {"TextArmAndNumberArm", "அச்சிடு மெய் எனில் \"உரை\" இல்லைஎனில் 5\n", "ஞவ-303", 1, "உரை, எண்"},
    {"TextRangeBound", "ஒவ்வொன்றாக i இல் வரம்பு(\"ஐந்து\"):\n    அச்சிடு i\n", "ஞவ-303", 1, "'வரம்பு'"},
    {"RangeOfThree", "ஒவ்வொன்றாக i இல் வரம்பு(1, 2, 3):\n    அச்சிடு i\n", "ஞவ-331", 1,
     "('வரம்பு' 1 அல்லது 2 உள்ளீடுகளை ஏற்கும், ஆனால் 3 கொடுக்கப்பட்டுள்ளது.)"},
    {"RangeOfNone", "அச்சிடு 1\nஒவ்வொன்றாக i இல் வரம்பு():\n    அச்சிடு i\n", "ஞவ-331", 2,
     "('வரம்பு' 1 அல்லது 2 உள்ளீடுகளை ஏற்கும், ஆனால் 0 கொடுக்கப்பட்டுள்ளது.)"},
    {"RangeCalledOutsideALoop", "x = வரம்பு(1, 2, 3)\n", "ஞவ-331", 1, "'வரம்பு' 1 அல்லது 2"},
};
INSTANTIATE_TEST_SUITE_P(Operators, RefusedOperands, ::testing::ValuesIn(kRefused),
                         [](auto const& info) { return std::string(info.param.name); });

// The parser does not build "இணை" or the symbol forms yet; these trees stand in for it.
std::unique_ptr<Expression> binary(std::unique_ptr<Expression> left, const char* op, std::unique_ptr<Expression> right) {
    return std::make_unique<BinaryExpression>(std::move(left), Token{TokenType::OPERATOR, op, 1}, std::move(right));
}

TEST(OperatorResults, JoinWordAndSymbols) {
    // The lambda runs after the fork, so the tree is built and owned in the child.
    auto result = llvm_test::runTree([] {
        // Filled one by one, since unique pointers cannot be copied out of an initializer list.
        std::vector<std::unique_ptr<Expression>> values;
        values.push_back(binary(std::make_unique<StringLiteral>("a"), "இணை", std::make_unique<NumberLiteral>("1")));
        values.push_back(binary(std::make_unique<NumberLiteral>("1"), "இணை", std::make_unique<NumberLiteral>("2")));
        values.push_back(binary(std::make_unique<NumberLiteral>("7"), "%", std::make_unique<NumberLiteral>("4")));
        values.push_back(binary(std::make_unique<NumberLiteral>("7"), "<=", std::make_unique<NumberLiteral>("4")));
        values.push_back(binary(std::make_unique<NumberLiteral>("7"), "**", std::make_unique<NumberLiteral>("4")));
        Program program;
        program.statements.push_back(std::make_unique<PrintStatement>(std::move(values)));
        return program;
    });
    // Five items print as three: "a" joined with 1 is a1, 7 % 4 is 3, and 7 <= 4 is பொய்.
    EXPECT_EQ(result.out, "a13பொய்\n") << result;  // "1 இணை 2" and "**" give no value
}

}  // namespace
