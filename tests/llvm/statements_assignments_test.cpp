// Assignments: compound operators, constants, increments and named UI state.
#include "tests/llvm/statements_test_support.h"

namespace {
using namespace statements_test;

// Changes variables in short programs and compares the printed text, or the diagnostic that
// refuses the program, with exact expectations. Source text goes through runProgram, hand-built
// trees go through runTree, and the named-state test inspects generated IR instead of output. Each
// row of the table below gives an operator, its right operand and the result expected when the
// variable starts at 10.
struct CompoundCase {
    const char* op;
    const char* operand;
    const char* expected;
};

// Every operator word on the integer 10; the symbols are the same rows.
TEST(CompoundAssignment, EveryOperatorWordOnAnInteger) {
    // The operand always counts, even for ஒன்றுசேர் and ஒன்றுகழி: with 2 they give 12 and 8, not
    // 11 and 9. Division drops the fraction, so 10 by 3 gives 3 with remainder 1. For the bit
    // operators 10 is 1010: with 0110 the common bits are 0010 (2), with 0101 the union is 1111
    // (15), and with 0011 the differing bits are 1001 (9).
    const CompoundCase cases[] = {
        {"கூட்டிசேர்", "5", "15"}, {"ஒன்றுசேர்", "2", "12"},  {"கழிசேர்", "3", "7"},      {"ஒன்றுகழி", "2", "8"},
        {"பெருக்குசேர்", "2", "20"}, {"வகுசேர்", "3", "3"},    {"மீதிசேர்", "3", "1"},    {"இடதுஇசேர்", "1", "20"},
        {"வலதுஇசேர்", "1", "5"},  {"பெஇசேர்", "6", "2"},      {"கூட்டுஇசேர்", "5", "15"}, {"வேஇசேர்", "3", "9"},
    };
    std::string source, expected;
    for (auto const& c : cases) {
        // Setting the variable back to 10 before each operator keeps the rows independent,
        // although all of them run in one program.
        source += std::string("அ = 10\nஅ ") + c.op + " " + c.operand + "\nஅச்சிடு அ\n";
        expected += std::string(c.expected) + "\n";
    }
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, expected) << r;
}

TEST(CompoundAssignment, DecimalsTextsAndMixedKinds) {
    // The shift count 65 becomes 65 mod 64 = 1, so 7 turns into 14.
    RunResult r = runProgram(
        "த = 1.5\nத கூட்டிசேர் 1\nஅச்சிடு த\n"          // the integer joins as 1.0
        "ஈ = 2.0\nஈ கூட்டிசேர் 0.5\nஅச்சிடு ஈ\n"
        "மு = 10\nமு கூட்டிசேர் 2.5\nஅச்சிடு மு\n"      // the variable holds the decimal it was given
        "ச = \"வண\"\nச கூட்டிசேர் \"க்கம்\"\nஅச்சிடு ச\n"  // a text joins
        "எ = 7\nஎ இடதுஇசேர் 65\nஅச்சிடு எ\n");          // shifts count modulo 64
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "2.500000\n2.500000\n12.500000\nவணக்கம்\n14\n") << r;
}

// A variable keeps the IR type of its first value; later values are brought to it.
// A variable holds what it was last given, whatever it held before.
TEST(Assignment, LaterValuesOfAnotherKind) {
    // The same name changes kind twice: 5 plus 1 must add to 6, while the element's text plus 1
    // must join to இ1.
    RunResult r = runProgram(
        "ச = \"அ\"\nச = 5\nஅச்சிடு ச கூட்டு 1\n"            // a number, not digits in a text
        "ப = [\"இ\"]\nச = ப[0]\nஅச்சிடு ச கூட்டு 1\n"      // then the element's text
        "எ = 10\nஎ = 2.9\nஅச்சிடு எ\n"                     // a decimal keeps its part after the point
        "எ = மெய்\nஅச்சிடு எ\n");                            // a truth value prints as itself
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "6\nஇ1\n2.900000\nமெய்\n") << r;
}

// Plain floating-point arithmetic would give infinity or not-a-number here, so a zero divisor has
// to be tested for decimals as well as integers.
TEST(CompoundAssignment, DecimalDivisionByZeroIsTheDivisionError) {
    for (const char* op : {"வகுசேர்", "மீதிசேர்"}) {
        RunResult r = runProgram(std::string("அளவீடு = 1.5\nஅளவீடு ") + op + " 0.0\nஅச்சிடு அளவீடு\n");
        EXPECT_EQ(r.status, 1) << r;
        EXPECT_EQ(r.out, "🚨 ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n") << r;
    }
}

TEST(CompoundAssignment, IntegerDivisionByZeroEndsOrIsCaught) {
    for (const char* op : {"வகுசேர்", "மீதிசேர்"}) {
        // The zero sits in a variable, so the divisor is not a literal in the statement itself.
        std::string divide = std::string("அ ") + op + " சுழி_எண்\n";
        RunResult ended = runProgram("அ = 10\nசுழி_எண் = 0\n" + divide + "அச்சிடு \"ஒருபோதும்\"\n");
        EXPECT_EQ(ended.status, 1) << ended;
        EXPECT_EQ(ended.out, "🚨 ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n") << ended;

        // The four spaces place the division inside the try block, and its own line break ends the
        // statement before the catch line.
        RunResult caught = runProgram("அ = 10\nசுழி_எண் = 0\nமுயற்சி:\n    " + divide +
                                      "பிடி:\n    அச்சிடு பிழை\nஅச்சிடு அ\n");
        EXPECT_EQ(caught.status, 0) << caught;
        // A caught error prints without the 🚨 mark, and the variable still holds 10 because the
        // failed division stored nothing.
        EXPECT_EQ(caught.out, "ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n10\n") << caught;
    }
}

TEST(Constants, FirstAssignmentCreatesLaterOnesAreRefused) {
    // Both the bare word and the word followed by an underscore mark a constant; the plural below
    // begins with the same letters but stays an ordinary variable.
    for (const char* name : {"மாறிலி_அளவு", "மாறிலி"}) {
        std::string n = name;
        RunResult r = runProgram(n + " = 10\nஅச்சிடு " + n + "\n" + n + " = 20\n");
        expectDiagnostic(r, "ஞவ-315", 3, "மாறிலியை மீண்டும் மாற்ற முடியாது: " + n);
        RunResult compound = runProgram(n + " = 10\n" + n + " கூட்டிசேர் 1\n");
        expectDiagnostic(compound, "ஞவ-315", 2, "மாறிலியை மீண்டும் மாற்ற முடியாது: " + n);
    }
    RunResult plural = runProgram("மாறிலிகள் = 1\nமாறிலிகள் = 2\nஅச்சிடு மாறிலிகள்\n");
    EXPECT_EQ(plural.status, 0) << plural;
    EXPECT_EQ(plural.out, "2\n") << plural;
}

TEST(CompoundAssignment, UndeclaredNameIsRefused) {
    RunResult r = runProgram("அ = 1\n\nஇல்லாதது கூட்டிசேர் 1\n");
    expectDiagnostic(r, "ஞவ-304", 3, "அறிவிக்கப்படாத மாறி: இல்லாதது");
}

// The statement forms have no parser; the generator still takes them.
TEST(StatementForms, IncrementDecrementAndCompound) {
    // The value goes from 10 to 11, then down twice to 9, then times 4 to 36; the decimal goes
    // from 1.5 to 2.5. Words and symbols are mixed to show that both spellings are accepted.
    Program program = programOf(declare("அ", number("10")), make<IncrementStatement>(variable("அ"), word("ஒன்றுசேர்")),
                                print(variable("அ")), make<IncrementStatement>(variable("அ"), word("--")),
                                make<IncrementStatement>(variable("அ"), word("ஒன்றுகழி")), print(variable("அ")),
                                make<CompoundAssignmentStatement>(variable("அ"), word("*="), number("4")),
                                print(variable("அ")), declare("த", make<DoubleLiteral>("1.5")),
                                make<IncrementStatement>(variable("த"), word("++")), print(variable("த")));
    RunResult r = runTree(program);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "11\n9\n36\n2.500000\n") << r;
}

TEST(StatementForms, ConstantAndUndeclaredTargetsAreRefused) {
    Program constant = programOf(declare("மாறிலி_அ", number("1")),
                                 make<IncrementStatement>(variable("மாறிலி_அ", 4), word("ஒன்றுசேர்")));
    expectDiagnostic(runTree(constant), "ஞவ-315", 4, "மாறிலியை மாற்ற முடியாது: மாறிலி_அ");

    Program undeclared =
        programOf(make<CompoundAssignmentStatement>(variable("இல்லாதது", 6), word("+="), number("1")));
    expectDiagnostic(runTree(undeclared), "ஞவ-304", 6, "அறிவிக்கப்படாத மாறி: இல்லாதது");
}

// The size is 2^32 + 1, whose low 32 bits are 1, so the call shows the number cut down to the
// width of the parameter.
TEST(NamedUiState, MemberSetCallsTheRuntimeWithAThirtyTwoBitNumber) {
    // Named state lives in the web runtime: only a web application reaches it.
    RunResult r = llvm_test::irOf(
        "வலைதளம் சோதனை(\n    தலைமை(இணைய_தலைப்பு: \"சோதனை\")\n    குமரி()\n    வரையறை(\n"
        "        காட்சி_நிலை.menu : மெய்\n"
        "        காட்சி_நிலை.size : 4294967297\n"
        "        காட்சி_நிலை.title : \"மதி\"\n    )\n)\n");
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("call void @irvam_ui_set_named_state(ptr @state_name_menu, i32 1)"), std::string::npos)
        << r;
    EXPECT_NE(r.out.find("call void @irvam_ui_set_named_state(ptr @state_name_size, i32 1)"),
              std::string::npos)
        << r;
    // Texts take a different runtime call, which receives a pointer to the literal; the search
    // stops at the start of the literal's name, so whatever follows it may vary.
    EXPECT_NE(r.out.find("call void @irvam_ui_set_named_str(ptr @state_name_title, ptr @str_lit"), std::string::npos)
        << r;
}

}  // namespace
