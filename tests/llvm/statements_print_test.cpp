// The print statement: the printer chosen for each kind of value, and decimals under any locale.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>

#include "tests/llvm/statements_test_support.h"
#include "tests/support/comma_locale.h"

namespace {
using namespace statements_test;

// Checks the exact text the print statement gives for each kind of value. Table cases run a
// program and compare its complete output, including the line break. A separate test compiles and
// runs a program under a locale that writes decimals with a comma, and expects full stops all the
// same.
struct PrintCase {
    const char* name;
    std::string source;
    std::string expected;
};

// Test names in failure messages, not the bytes of the case.
void PrintTo(PrintCase const& c, std::ostream* os) { *os << c.name; }

class Printing : public testing::TestWithParam<PrintCase> {};

TEST_P(Printing, PrintsExactly) {
    RunResult r = runProgram(GetParam().source);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, GetParam().expected) << r;
}

// Values print with nothing between them, so any space in the output comes from a text in the
// source. An integer divided by a decimal gives a decimal: 1 by 4.0 prints 0.250000. Texts inside
// a list appear without quotes, while map keys keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Values, Printing,
    testing::Values(
        PrintCase{"BackToBackThenOneNewline", "அ = 5\nஅச்சிடு அ, \"உரை\", அ\n", "5உரை5\n"},
        PrintCase{"TruthWords", "அச்சிடு மெய், \" \", பொய், \" \", 1 சிறிது 2\n", "மெய் பொய் மெய்\n"},
        PrintCase{"DecimalsWithSixPlaces", "அச்சிடு 2.5, \" \", 1 வகு 4.0\n", "2.500000 0.250000\n"},
        PrintCase{"ArithmeticResults", "அ = 5\nஅச்சிடு அ கூட்டு 1, \" \", அ பெருக்கு 2, \" \", 0 கழி அ\n",
                  "6 10 -5\n"},
        PrintCase{"JoinedText", "அ = 5\nஅச்சிடு \"அ=\" கூட்டு அ\n", "அ=5\n"},
        PrintCase{"Collections",
                  "ப = [1, \"இ\", மெய்]\nஅச்சிடு ப\nஅச்சிடு {\"க\": 1}\nஅச்சிடு [ப, []]\n",
                  "[1, இ, மெய்]\n{\"க\": 1}\n[[1, இ, மெய்], []]\n"},
        PrintCase{"ElementsByTheirRunTimeKind", "ப = [\"இ\", 7, 2 சிறிது 1]\nஅச்சிடு ப[0], ப[1], ப[2]\n",
                  "இ7பொய்\n"},
        PrintCase{"Character", "அச்சிடு 'a', 'b'\n", "ab\n"},
        PrintCase{"NothingButTheNewline", "அச்சிடு()\n", "\n"}),
    [](testing::TestParamInfo<PrintCase> const& info) { return info.param.name; });

TEST(PrintingDecimals, UseAFullStopUnderACommaLocale) {
    // The process number keeps test processes running at the same time out of each other's folder.
    std::string const folder = testing::TempDir() + "irvam_print_locale_" + std::to_string(getpid());
    ASSERT_TRUE(test_locale::makeCommaLocale(folder)) << test_locale::kNotMade;
    // The locale is changed in the child, so the other tests keep theirs.
    RunResult r = llvm_test::inChild([&] {
        // As the driver does at start-up.
        std::setlocale(LC_ALL, test_locale::kCommaLocale);
        std::locale::global(std::locale(test_locale::kCommaLocale));
        std::fprintf(stderr, "%.1f", 1.5);  // proof that the locale took effect
        llvm_test::withGenerator("அ = 1.5\nஅச்சிடு அ, \" \", 2.25, \" \", அ கூட்டு 1\n", [](LLVMGenerator& g) {
            g.generate();
            std::string name = llvm_test::kFileName;
            char* argv[] = {name.data(), nullptr};
            // Parsing, generating and running all happen after the locale change, so a comma could
            // slip in at any of these stages.
            g.executeJIT(1, argv, nullptr);
        });
    });
    // LOCPATH tells the C library where to look for locales, so it is dropped before the folder
    // goes.
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    // Without this check a locale that failed to load would let the test pass for the wrong
    // reason.
    ASSERT_EQ(r.err, "1,5") << r;
    EXPECT_EQ(r.out, "1.500000 2.250000 2.500000\n") << r;
}

}  // namespace
