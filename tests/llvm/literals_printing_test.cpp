// Literals reach the printed output exactly: numbers, decimals, texts, truth values, lists and maps.
#include <gtest/gtest.h>

#include "tests/llvm/program_runner.h"

namespace {
using llvm_test::runProgram;

// One program with the exact standard output it must give, final newline included. The name
// becomes part of the test's name, so it must be unique in the table and use only characters
// GoogleTest accepts there.
struct PrintCase {
    const char* name;
    const char* source;
    const char* output;
};

class PrintedValues : public ::testing::TestWithParam<PrintCase> {};

// Compares standard error as well, so a program that prints the right text but also a warning
// fails.
TEST_P(PrintedValues, PrintExactly) {
    auto result = runProgram(GetParam().source);
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, GetParam().output) << result;
    EXPECT_EQ(result.err, "") << result;
}

const PrintCase kPrintCases[] = {
    {"LargestInteger", "அச்சிடு 9223372036854775807\n", "9223372036854775807\n"},
    {"TamilDigits", "அச்சிடு ௧௨௩\n", "123\n"},
    {"NegatedInteger", "அச்சிடு கழி 42\n", "-42\n"},
    {"Decimal", "அச்சிடு 3.14\n", "3.140000\n"},
    {"Text", "அச்சிடு \"வணக்கம்\"\n", "வணக்கம்\n"},
    {"TextEscapes", "அச்சிடு \"a\\tb|c\\qd|e\\\\f\"\n", "a\tb|c\\qd|e\\f\n"},
    {"TextStopsAtEscapedNul", "அச்சிடு \"a\\0b\"\n", "a\n"},
    {"TruthValues", "அச்சிடு மெய், பொய்\n", "மெய்பொய்\n"},
    {"Character", "அச்சிடு 'அ' சமம் 'அ'\n", "மெய்\n"},
    {"ValuesBackToBack", "அச்சிடு 1, \"-\", 2.5\n", "1-2.500000\n"},
    {"EmptyPrint", "அச்சிடு()\n", "\n"},
    {"List", "அச்சிடு [1, 2, 3]\n", "[1, 2, 3]\n"},
    {"EmptyList", "அச்சிடு []\n", "[]\n"},
    {"ListOfTextsAndTruths", "அச்சிடு [\"abc\", மெய், பொய், கழி 7]\n", "[abc, மெய், பொய், -7]\n"},
    {"NestedList", "அச்சிடு [1, [2, [3]], {\"k\": [4]}]\n", "[1, [2, [3]], {\"k\": [4]}]\n"},
    {"Map", "அச்சிடு {\"a\": 1, \"b\": \"உரை\"}\n", "{\"a\": 1, \"b\": உரை}\n"},
    {"EmptyMap", "அச்சிடு {}\n", "{}\n"},
    {"ListElementsByIndex", "x = [10, \"இரண்டு\", [3]]\nஅச்சிடு x[0], \" \", x[1], \" \", x[2]\n", "10 இரண்டு [3]\n"},
    {"NestedIndex", "x = [[1, 2], [3, 4]]\nஅச்சிடு x[1][0]\n", "3\n"},
    {"MapByKey", "m = {\"a\": 1, \"a\": 2, \"B\": 3}\nஅச்சிடு m[\"a\"], m[\"b\"], m[\"B\"]\n", "103\n"},
    {"DecimalElementStaysADecimal", "x = [1.5]\nஅச்சிடு x[0]\n", "1.500000\n"},
    {"ArgumentListStartsWithTheSourceName", "அச்சிடு வாதங்கள்\n", "[சோதனை.இர்வம்]\n"},
};

// The lambda names each test after its row, so a failure shows the case name instead of an index.
INSTANTIATE_TEST_SUITE_P(Literals, PrintedValues, ::testing::ValuesIn(kPrintCases),
                         [](auto const& info) { return std::string(info.param.name); });

// Index 0 holds the source name, so index 2 is the second argument, two, printed straight after
// the closing bracket.
TEST(PrintedValues, ArgumentsArriveAsTexts) {
    auto result = runProgram("அச்சிடு கட்டளை_வாதங்கள், வாதங்கள்[2]\n", {"முதல்", "two"});
    EXPECT_EQ(result.out, "[சோதனை.இர்வம், முதல், two]two\n") << result;
}

// Four hundred nines exceed the largest double, about 1.8e308. The expected result is zero, not
// infinity.
TEST(PrintedValues, OverlongDecimalIsZero) {
    auto result = runProgram("அச்சிடு " + std::string(400, '9') + ".5\n");
    EXPECT_EQ(result.out, "0.000000\n") << result;
}

// An element holding an empty text is that text wherever it goes, never its address.
TEST(PrintedValues, EmptyTextElementPrintsAsEmptyText) {
    // The first print gives only a newline. The second joins the element between < and > and then
    // prints its length, giving <>0.
    auto result = runProgram("x = [\"\"]\nஅச்சிடு x[0]\nஅச்சிடு \"<\" கூட்டு x[0] கூட்டு \">\", நீளம்(x[0])\n");
    ASSERT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "\n<>0\n") << result;
}

}  // namespace
