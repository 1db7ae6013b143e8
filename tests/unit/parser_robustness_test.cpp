// Parser: bad input ends with a diagnostic, never a crash, a hang or an exhausted stack.
#include <unistd.h>

#include <random>

#include "tests/unit/parser_test_support.h"
#include "tests/unit/support/diagnostic_capture.h"

namespace {

using namespace parser_test;

// Feeds the parser deeply nested, self-referring and random text and checks that it ends in a tree
// or a diagnostic. Small builders turn a depth into source, and one table of shapes runs twice: at
// 900, which must parse, and at 3000, which must be refused with a code. Parses that are expected
// to exit or that could hang run in a child process, so the test program itself goes on.
std::string repeated(std::string const& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// Indents each level one space deeper: a depth of 2 gives an "எனில் 1:" at column 0, another after
// one space, and "விடு" after two. That last line fills the innermost block, which would otherwise
// be empty.
std::string nestedIfs(int depth) {
    std::string source;
    for (int level = 0; level < depth; ++level) source += std::string(level, ' ') + "எனில் 1:\n";
    return source + std::string(depth, ' ') + "விடு\n";
}

// `make` is a plain function pointer, so the lambdas in the table cannot capture. `name` ends up
// in the test name and must be unique there.
struct DeepCase {
    const char* name;
    std::string (*make)(int depth);
};

void PrintTo(DeepCase const& c, std::ostream* os) { *os << c.name; }

// Each shape nests (or chains) `depth` times.
const DeepCase kDeepShapes[] = {
    {"Parentheses", [](int n) { return "x = " + repeated("(", n) + "1" + repeated(")", n) + "\n"; }},
    {"Lists", [](int n) { return "x = " + repeated("[", n) + repeated("]", n) + "\n"; }},
    {"Maps", [](int n) { return "x = " + repeated("{அ: ", n) + "1" + repeated("}", n) + "\n"; }},
    {"CallArguments", [](int n) { return "x = " + repeated("f(", n) + repeated(")", n) + "\n"; }},
    {"PrefixWords", [](int n) { return "x = " + repeated("இல்லை ", n) + "1\n"; }},
    {"Assignments", [](int n) { return repeated("அ = ", n) + "1\n"; }},
    {"Conditionals", [](int n) { return "x = " + repeated("1 ? 2 : ", n) + "3\n"; }},
    {"ArrowLambdas", [](int n) { return "x = " + repeated("அ => ", n) + "1\n"; }},
    {"Blocks", [](int n) { return nestedIfs(n); }},
    {"ElseIfChain", [](int n) { return "எனில் 1:\n    விடு\n" + repeated("இல்லைஎனில் 1:\n    விடு\n", n); }},
    {"OperatorChain", [](int n) { return "x = 1" + repeated(" கூட்டு 1", n * 10) + "\n"; }},
    {"MemberChain", [](int n) { return "x = அ" + repeated(".ஆ", n * 10) + "\n"; }},
};

class ParserDeepInput : public ::testing::TestWithParam<DeepCase> {};

TEST_P(ParserDeepInput, ReasonableDepthParses) {
    // OperatorChain and MemberChain multiply the depth by ten, so here they carry 9000 links. A
    // shape stays one statement at any depth, hence the count of 1.
    Parsed parsed = parseText(GetParam().make(900));
    EXPECT_EQ(parsed.program.statements.size(), 1u);
}

TEST_P(ParserDeepInput, ExcessiveDepthStopsWithSafetyCode) {
    // reportFor already fails when the child ends in another way than with status 1, so an
    // exhausted stack shows here, before the code is looked for.
    std::string report = reportFor(GetParam().make(3000));
    EXPECT_NE(report.find("ஞவ-291"), std::string::npos) << report.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParserDeepInput, ::testing::ValuesIn(kDeepShapes),
                         [](auto const& info) { return std::string(info.param.name); });

// Parent chains must end: the generator walks them to find fields and methods.
TEST(ParserMendedFaults, StructureCannotBeItsOwnAncestor) {
    const char* sources[] = {
        "கட்டமைப்பு அ(அ):\n    x = 1\n",
        "கட்டமைப்பு அ:\n    x = 1\nகட்டமைப்பு அ(அ):\n    y = 1\n",
        "கட்டமைப்பு அ:\n    x = 1\nகட்டமைப்பு ஆ(அ):\n    y = 1\nகட்டமைப்பு அ(ஆ):\n    z = 1\n",
    };
    // The line of the header that closes the cycle: the structure naming itself, a redefinition
    // naming its earlier version, and அ(ஆ) after ஆ(அ).
    int lines[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        expectReport(reportFor(sources[i]), "ஞவ-272", lines[i], lineOf(sources[i], lines[i]));
    }
}

// A "பொது" line inside a section once stopped the section from moving on.
TEST(ParserMendedFaults, PublicWordInsideASectionDoesNotHang) {
    std::string source = "கட்டமைப்பு அ:\n    ரகசிய(\n        பொது\n        x = 1\n    )\n";
    CapturedExit result = runInChild([&] {
        // If the parse hangs, the default action of SIGALRM kills the child after ten seconds, so
        // it never reaches the exit with 0.
        alarm(10);
        Parsed parsed = parseText(source);
        // Status 2 keeps a wrong tree apart from a diagnostic's status 1. The stray word must also
        // leave x private.
        std::exit(dumpProgram(parsed.program) == "struct அ\n  private field x type 0 = 1\n" ? 0 : 2);
    });
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(ParserMendedFaults, DefinitionsInsideStructureBodiesStayAliveForTheTables) {
    Parsed parsed = parseText(
        "கட்டமைப்பு வெளி:\n"
        "    ரகசிய(\n"
        "        வடிவமைப்பு வ:\n            செயல் m(தான்)\n"
        "    )\n"
        "    எனில் 1:\n"
        "        கட்டமைப்பு உள்:\n            x = 1\n");
    Parser const& parser = *parsed.parser;
    ASSERT_EQ(parsed.program.statements.size(), 1u);
    ASSERT_EQ(parser.discardedMembers.size(), 2u);
    // The table holds a plain pointer, so the design dropped from the structure body must stay
    // owned by discardedMembers or the entry would dangle.
    EXPECT_EQ(parser.abstractStructDefs.at("வ"), parser.discardedMembers[0].get());
    // A cast to a reference throws on the wrong node type, so a mismatch fails the test instead of
    // dereferencing null.
    auto const& ifStatement = dynamic_cast<IfStatement const&>(*parser.discardedMembers[1]);
    auto const& block = dynamic_cast<BlockStatement const&>(*ifStatement.thenBranch);
    EXPECT_EQ(parser.structDefs.at("உள்"), block.statements.at(0).get());
}

// Random token soup, each parsed in a child process: every run must end by
// itself, with status 0 or with a diagnostic's status 1.
TEST(ParserFuzz, RandomInputEndsWithStatusZeroOrOne) {
    const std::vector<std::string> pieces = {
        "எனில்", "இல்லை", "இல்லைஎனில்", "சுற்று", "செயல்", "கட்டமைப்பு", "வடிவமைப்பு", "வகை", "தேர்வு",
        "நிலை", "மற்றவை", "முயற்சி", "பிடி", "திரும்பு", "வினை", "ரகசிய", "பொது", "அச்சிடு", "நூஇறக்கி",
        "புதுப்பி", "நிகழ்நேர.தரவுபடி", "நிகழ்நேர.தரவுசேர்", "உரை", "கூட்டு", "கழி", "=>", "=", ":", "?",
        "(", ")", "[", "]", "{", "}", ",", ".", ";", "அ", "ஆ", "தான்", "1", "2.5", "\"அ\"", "மெய்",
        "\n", "\n    ", "\n        ", "\n  "};
    // A fixed seed makes every run try the same 300 texts, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int run = 0; run < 300; ++run) {
        std::string source;
        int length = 1 + static_cast<int>(random() % 40);
        // The added space also follows the newline pieces, so "\n    " indents the next word by
        // five columns, not four.
        for (int i = 0; i < length; ++i) source += pieces[random() % pieces.size()] + " ";
        CapturedExit result = runInChild([&] { parseText(source + "\n"); });
        EXPECT_TRUE(result.exitStatus == 0 || result.exitStatus == 1) << "status " << result.exitStatus << " for:\n"
                                                                       << source;
    }
}

}  // namespace
