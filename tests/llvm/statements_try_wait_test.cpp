// Try/catch with the run-time errors it catches, and the wait statement.
#include <chrono>

#include "tests/llvm/statements_test_support.h"

namespace {
using namespace statements_test;

// Checks that run-time errors reach the right catch block, and that the wait statement sleeps for
// as long as it is told. The table cases run whole programs that recover and end with status 0,
// while an error nobody catches must end with status 1. The wait tests time complete runs through
// one helper and compare the seconds with a bound.
const std::string kDivisionText = "ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!";
const std::string kRangeText = "ஞவ-305: பட்டியலின் எல்லை மீறிய குறியீடு!";

struct TryCase {
    const char* name;
    std::string source;
    std::string expected;
};

// Test names in failure messages, not the bytes of the case.
void PrintTo(TryCase const& c, std::ostream* os) { *os << c.name; }

class TryCatch : public testing::TestWithParam<TryCase> {};

TEST_P(TryCatch, PrintsExactly) {
    RunResult r = runProgram(GetParam().source);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, GetParam().expected) << r;
}

// In the loop case 6 by (1 minus 0) prints 6, then the next round divides by zero and the third
// never starts. In the nested case the inner handler's own error passes to the outer one. When
// nothing fails, the error name reads as an empty text after the statement.
INSTANTIATE_TEST_SUITE_P(
    Errors, TryCatch,
    testing::Values(
        TryCase{"DivisionByZero",
                "முயற்சி:\n    அ = 1 வகு 0\n    அச்சிடு \"ஒருபோதும்\"\nபிடி:\n    அச்சிடு பிழை\nஅச்சிடு \"பின்\"\n",
                kDivisionText + "\nபின்\n"},
        TryCase{"ListReadOutOfRangeWithOwnName",
                "ப = [1, 2]\nமுயற்சி:\n    அச்சிடு ப[5]\nபிடி (தவறு):\n    அச்சிடு தவறு\n", kRangeText + "\n"},
        TryCase{"NoErrorSkipsTheCatchBlock",
                "முயற்சி:\n    அச்சிடு \"சரி\"\nபிடி:\n    அச்சிடு \"ஒருபோதும்\"\nஅச்சிடு \"[\", பிழை, \"]\"\n",
                "சரி\n[]\n"},
        TryCase{"ErrorInsideALoopLeavesIt",
                "முயற்சி:\n"
                "    ஒவ்வொன்றாக எ இல் வரம்பு(3):\n"
                "        அச்சிடு 6 வகு (1 கழி எ)\n"
                "பிடி:\n"
                "    அச்சிடு பிழை\n",
                "6\n" + kDivisionText + "\n"},
        // Both handlers use the default name, yet each reads its own error.
        TryCase{"NestedTryStatements",
                "ப = []\n"
                "முயற்சி:\n"
                "    முயற்சி:\n"
                "        அச்சிடு ப[0]\n"
                "    பிடி:\n"
                "        அச்சிடு \"உள்: \", பிழை\n"
                "        அ = 1 வகு 0\n"
                "பிடி:\n"
                "    அச்சிடு \"வெளி: \", பிழை\n",
                "உள்: " + kRangeText + "\nவெளி: " + kDivisionText + "\n"}),
    [](testing::TestParamInfo<TryCase> const& info) { return info.param.name; });

// A catch block does not guard itself: with no outer try, the second division is reported with the
// 🚨 mark and the last print is never reached.
TEST(TryCatchErrors, ErrorInTheOutermostCatchBlockEndsTheProgram) {
    RunResult r = runProgram("முயற்சி:\n    அ = 1 வகு 0\nபிடி:\n    அ = 2 வகு 0\nஅச்சிடு \"ஒருபோதும்\"\n");
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(r.out, "🚨 " + kDivisionText + "\n") << r;
}

// The time covers compiling and starting the program as well as running it, so it can only be
// longer than the wait itself. The steady clock is not moved by changes to the system time.
double secondsToRun(std::string const& source) {
    auto start = std::chrono::steady_clock::now();
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Wait, SleepsForDecimalAndWholeSeconds) {
    // Decimal and whole seconds are separate kinds of value, so each is timed.
    EXPECT_GE(secondsToRun("காத்திரு 0.3\n"), 0.3);
    EXPECT_GE(secondsToRun("காத்திரு 1\n"), 1.0);
}

TEST(Wait, NegativeWaitsDoNotWait) {
    // Waiting them out would take 100.5 s; the wide margin keeps a loaded machine from failing the test.
    double baseline = secondsToRun("அச்சிடு()\n");
    // The two waits are -100 as an integer and -0.5 as a decimal; the baseline allows for the cost
    // of a run that does not wait.
    EXPECT_LT(secondsToRun("காத்திரு 0 கழி 100\nகாத்திரு 0.0 கழி 0.5\n"), baseline + 20.0);
}

}  // namespace
