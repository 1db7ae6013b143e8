// Conditionals, loops, switch and jumps, run as small programs.
#include "tests/llvm/statements_test_support.h"

namespace {
using namespace statements_test;

// Runs small programs for conditionals, loops, switches and jumps and compares their whole output
// with the expected text. Each case holds a test name, a source and an output; the four suites
// below feed their cases to a single parameterised test, which also demands status 0. Shared
// source fragments supply the sign and switch bodies, and the case puts the assignment of the
// tested variable in front. The return test stands apart because it builds its trees by hand.
struct ProgramCase {
    const char* name;
    std::string source;
    std::string expected;
};

// GoogleTest appends this to the suite name, so a case name may hold only letters, digits and
// underscores and must be unique within its suite.
std::string caseName(testing::TestParamInfo<ProgramCase> const& info) { return info.param.name; }

// Test names in failure messages, not the bytes of the case.
void PrintTo(ProgramCase const& c, std::ostream* os) { *os << c.name; }

class ControlFlow : public testing::TestWithParam<ProgramCase> {};

// Comparing the whole output also catches a branch or iteration that runs when it should not,
// since its extra line would break the match.
TEST_P(ControlFlow, PrintsExactly) {
    RunResult r = runProgram(GetParam().source);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, GetParam().expected) << r;
}

// The fragment reads மதிப்பு without setting it, so each case has to assign that variable first.
const std::string kSign =
    "எனில் மதிப்பு சிறிது 0:\n"
    "    அச்சிடு \"எதிர்\"\n"
    "இல்லைஎனில் மதிப்பு சமம் 0:\n"
    "    அச்சிடு \"சுழி\"\n"
    "இல்லை:\n"
    "    அச்சிடு \"நேர்\"\n";

// One value reaches each branch: 0 minus 4 is negative, 0 takes the middle test and 7 matches
// neither. The last case has no else, so a false condition must simply carry on to the next
// statement.
INSTANTIATE_TEST_SUITE_P(
    Conditionals, ControlFlow,
    testing::Values(ProgramCase{"IfBranch", "மதிப்பு = 0 கழி 4\n" + kSign, "எதிர்\n"},
                    ProgramCase{"ElseIfBranch", "மதிப்பு = 0\n" + kSign, "சுழி\n"},
                    ProgramCase{"ElseBranch", "மதிப்பு = 7\n" + kSign, "நேர்\n"},
                    ProgramCase{"IfWithoutElseFallsThrough",
                                "எனில் பொய்:\n    அச்சிடு \"இல்லை\"\nஅச்சிடு \"பின்\"\n", "பின்\n"}),
    caseName);

// The while case counts before it tests, so skipping 3 cannot loop for ever, and the break at 6
// leaves the counter at 6. Range bounds exclude the end: 7 to 9 gives 7 and 8. Changes made by a
// body carry into the step: 0 plus 4, stepped, gives 5, then 9 steps to 10 and the loop ends. A
// list that grows in its own loop still gives three rounds; reading its count again each time
// would never finish. Keys come in the order written, and looping over 42 runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Loops, ControlFlow,
    testing::Values(
        ProgramCase{"WhileWithBreakAndContinue",
                    "எண்ணி = 0\n"
                    "சுற்று எண்ணி சிறிது 10:\n"
                    "    எண்ணி = எண்ணி கூட்டு 1\n"
                    "    எனில் எண்ணி சமம் 3:\n"
                    "        தொடர்\n"
                    "    எனில் எண்ணி சமம் 6:\n"
                    "        நிறுத்து\n"
                    "    அச்சிடு எண்ணி\n"
                    "அச்சிடு \"முடிவு\", எண்ணி\n",
                    "1\n2\n4\n5\nமுடிவு6\n"},
        ProgramCase{"RangeOfOneAndTwoBounds",
                    "ஒவ்வொன்றாக எ இல் வரம்பு(3):\n    அச்சிடு எ\n"
                    "ஒவ்வொன்றாக எ இல் வரம்பு(7, 9):\n    அச்சிடு எ\n",
                    "0\n1\n2\n7\n8\n"},
        ProgramCase{"EmptyAndBackwardRanges",
                    "ஒவ்வொன்றாக எ இல் வரம்பு(5, 5):\n    அச்சிடு எ\n"
                    "ஒவ்வொன்றாக எ இல் வரம்பு(5, 2):\n    அச்சிடு எ\n"
                    "அச்சிடு \"முடிவு\"\n",
                    "முடிவு\n"},
        ProgramCase{"RangeBodyChangesItsVariable",
                    "ஒவ்வொன்றாக எ இல் வரம்பு(10):\n    அச்சிடு எ\n    எ = எ கூட்டு 4\n", "0\n5\n"},
        ProgramCase{"LoopVariableBindingIsRestored",
                    "எ = \"வெளி\"\n"
                    "ஒவ்வொன்றாக எ இல் வரம்பு(2):\n    அச்சிடு எ\n"
                    "அச்சிடு எ\n",
                    "0\n1\nவெளி\n"},
        ProgramCase{"ListElementsInOrder",
                    "பழங்கள் = [\"மா\", \"பலா\", 3]\n"
                    "ஒவ்வொன்றாக ப இல் பழங்கள்:\n    அச்சிடு ப\n",
                    "மா\nபலா\n3\n"},
        ProgramCase{"ListCountIsReadOnce",
                    "எண்கள் = [1, 2, 3]\n"
                    "ஒவ்வொன்றாக ப இல் எண்கள்:\n    எண்கள்.சேர்(ப)\n    அச்சிடு ப\n",
                    "1\n2\n3\n"},
        ProgramCase{"MapGivesEveryKey",
                    "வயது = {\"அ\": 1, \"ஆ\": 2, \"இ\": 3}\n"
                    "ஒவ்வொன்றாக க இல் வயது:\n    அச்சிடு க, \"=\", வயது[க]\n",
                    "அ=1\nஆ=2\nஇ=3\n"},
        ProgramCase{"MapKnownOnlyAtRunTime",
                    "கூடை = [{\"மா\": 1, \"பலா\": 2}]\n"
                    "ஒவ்வொன்றாக க இல் கூடை[0]:\n    அச்சிடு க\n",
                    "மா\nபலா\n"},
        ProgramCase{"NoCollectionGivesNoIteration",
                    "ஒவ்வொன்றாக க இல் 42:\n    அச்சிடு க\n"
                    "அச்சிடு \"முடிவு\"\n",
                    "முடிவு\n"}),
    caseName);

// The subject பழம் has to be assigned by the case before this fragment, and the last arm takes any
// text other than the two fruits.
const std::string kFruitSwitch =
    "தேர்வு பழம்:\n"
    "    நிலை \"பலா\":\n"
    "        அச்சிடு \"பலா கிடைத்தது\"\n"
    "    நிலை \"வாழை\":\n"
    "        அச்சிடு \"வாழை கிடைத்தது\"\n"
    "    மற்றவை:\n"
    "        அச்சிடு \"வேறு\"\n";

// The indent goes in front of every line, so the same switch can stand at the top level with an
// empty indent or inside a loop body with four spaces. It reads எண்ணி, which the case or its loop
// must set.
std::string numberSwitch(std::string const& indent) {
    return indent + "தேர்வு எண்ணி:\n" + indent + "    நிலை 1:\n" + indent + "        அச்சிடு \"ஒன்று\"\n" +
           indent + "    நிலை 2:\n" + indent + "        அச்சிடு \"இரண்டு\"\n" + indent + "    மற்றவை:\n" +
           indent + "        அச்சிடு \"பல\"\n";
}

// The range 1 to 4 supplies 1, 2 and 3, so each number arm and the default run once. The decimal
// 2.0 must match the arm for 2, and an element taken from a list must match by its text. In the
// last case the jump inside the arm skips the rest of that arm only, so the print after the switch
// still runs for 0.
INSTANTIATE_TEST_SUITE_P(
    Switches, ControlFlow,
    testing::Values(
        // The text is built at run time, so only its letters can match.
        ProgramCase{"StringArmByContent", "பழம் = \"வா\" கூட்டு \"ழை\"\n" + kFruitSwitch, "வாழை கிடைத்தது\n"},
        ProgramCase{"StringDefault", "பழம் = \"மா\"\n" + kFruitSwitch, "வேறு\n"},
        ProgramCase{"NumberArms", "ஒவ்வொன்றாக எண்ணி இல் வரம்பு(1, 4):\n" + numberSwitch("    "),
                    "ஒன்று\nஇரண்டு\nபல\n"},
        ProgramCase{"DecimalSubjectAgainstNumberArm", "எண்ணி = 2.0\n" + numberSwitch(""), "இரண்டு\n"},
        ProgramCase{"ListElementAgainstStringArms", "கூடை = [\"பலா\"]\nபழம் = கூடை[0]\n" + kFruitSwitch,
                    "பலா கிடைத்தது\n"},
        ProgramCase{"NoArms",
                    "தேர்வு 3:\n    மற்றவை:\n        அச்சிடு \"இயல்பு\"\nஅச்சிடு \"பின்\"\n", "இயல்பு\nபின்\n"},
        ProgramCase{"ContinueInArmLeavesOnlyTheSwitch",
                    "ஒவ்வொன்றாக எ இல் வரம்பு(2):\n"
                    "    தேர்வு எ:\n"
                    "        நிலை 0:\n"
                    "            தொடர்\n"
                    "            அச்சிடு \"ஒருபோதும்\"\n"
                    "    அச்சிடு \"சுற்று\", எ\n",
                    "சுற்று0\nசுற்று1\n"}),
    caseName);

// The second loop has a condition that is always true, so only its break lets the program reach
// the final print. Outside a loop both jumps are accepted and execution goes on to the next
// statement.
INSTANTIATE_TEST_SUITE_P(
    Jumps, ControlFlow,
    testing::Values(ProgramCase{"StatementsAfterBreakAndContinue",
                                "ஒவ்வொன்றாக எ இல் வரம்பு(2):\n"
                                "    அச்சிடு எ\n"
                                "    தொடர்\n"
                                "    அச்சிடு \"ஒருபோதும்\"\n"
                                "சுற்று மெய்:\n"
                                "    நிறுத்து\n"
                                "    அச்சிடு \"ஒருபோதும்\"\n"
                                "அச்சிடு \"முடிவு\"\n",
                                "0\n1\nமுடிவு\n"},
                    ProgramCase{"JumpsOutsideLoopsDoNothing",
                                "அச்சிடு \"அ\"\nநிறுத்து\nதொடர்\nஅச்சிடு \"ஆ\"\n", "அ\nஆ\n"}),
    caseName);

// The parser allows returns only in functions; the console entry point
// still has to take one (its result is a 32-bit integer).
// A percentage, which has a value only on a page, is refused before anything runs.
TEST(ReturnStatement, EndsTheEntryPointAndLeavesLaterStatementsOut) {
    using MakeValue = std::unique_ptr<Expression> (*)();
    // A return with no value, a number and a text are covered. Functions are stored rather than
    // nodes, so each call makes a fresh tree that the return statement then owns. The written
    // return types are needed: without them each lambda would have a type of its own and would not
    // convert to MakeValue.
    MakeValue values[] = {[]() -> std::unique_ptr<Expression> { return nullptr; },
                          []() -> std::unique_ptr<Expression> { return number("7"); },
                          []() -> std::unique_ptr<Expression> { return make<StringLiteral>("உரை"); }};
    for (MakeValue value : values) {
        Program program = programOf(print(make<StringLiteral>("முன்")), make<ReturnStatement>(value()),
                                    print(make<StringLiteral>("பின்")));
        RunResult r = runTree(program);
        // The status is 0 in all three cases, so the returned 7 does not show up as a failure.
        EXPECT_EQ(r.status, 0) << r;
        EXPECT_EQ(r.out, "முன்\n") << r;
    }
    Program percentage =
        programOf(print(make<StringLiteral>("முன்")), make<ReturnStatement>(make<PercentageLiteral>("5%")));
    RunResult r = runTree(percentage);
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_NE(r.out.find("ஞவ-332"), std::string::npos) << r;
    // The print comes before the return in the tree, so its missing text shows that the refusal
    // came before execution.
    EXPECT_EQ(r.out.find("முன்\n"), std::string::npos) << r;
}

}  // namespace
