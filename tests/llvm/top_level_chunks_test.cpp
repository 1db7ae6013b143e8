// Long programs: top-level code cut into chunk functions, its variables shared through module globals.
#include <algorithm>
#include <regex>

#include "tests/llvm/statements_test_support.h"

namespace {
using namespace statements_test;

// Statements enough for several chunks.
constexpr int kLongProgram = 3000;

int chunkFunctionsIn(std::string const& ir) {
    static const std::regex chunk("define internal i32 @__tamil_top_[0-9]+\\(\\)");
    return static_cast<int>(std::distance(std::sregex_iterator(ir.begin(), ir.end(), chunk), std::sregex_iterator()));
}

std::string repeated(std::string const& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Runs a hand-built program in a child that ends with the program's own status.
RunResult runTreeWithStatus(Program& program) {
    return llvm_test::inChild([&] {
        LLVMGenerator generator(program, {}, {}, {}, "", llvm_test::kFileName);
        generator.generate();
        std::string name = llvm_test::kFileName;
        char* argv[] = {name.data(), nullptr};
        int status = 0;
        generator.executeJIT(1, argv, &status);
        std::fflush(nullptr);
        _exit(status);
    });
}

TEST(TopLevelChunks, VariablesCarryAcrossChunks) {
    std::string source = "x = 0\nஉரை = \"அ\"\n" + repeated("x = x கூட்டு 1\n", kLongProgram) +
                         "அச்சிடு x\nஅச்சிடு உரை\n";
    EXPECT_GT(chunkFunctionsIn(llvm_test::irOf(source).out), 1);
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::to_string(kLongProgram) + "\nஅ\n");
}

// A try block, a loop or an if statement stays whole in one chunk however
// long it is: its jumps would otherwise cross functions.
TEST(TopLevelChunks, LongCompoundStatementsAreNotSplit) {
    std::string body = repeated("    x = x கூட்டு 1\n", kLongProgram);
    std::string source = "x = 0\nவகுத்தி = 0\nமுயற்சி:\n" + body +
                         "    அச்சிடு 1 வகு வகுத்தி\nபிடி பிழை:\n    அச்சிடு x\n"
                         "i = 0\nசுற்று i சிறிது 2:\n" + body + "    i = i கூட்டு 1\n"
                         "எனில் x பெரிது 0:\n" + body + "அச்சிடு x\n";
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::to_string(kLongProgram) + "\n" + std::to_string(4 * kLongProgram) + "\n");
}

// A return in a late chunk ends the whole program with its value as the status.
TEST(TopLevelChunks, ReturnInALaterChunkEndsTheProgram) {
    Program program;
    for (int i = 0; i < kLongProgram; ++i) program.statements.push_back(print(number("1")));
    program.statements.push_back(make<ReturnStatement>(number("7")));
    program.statements.push_back(print(make<StringLiteral>("பின்")));
    RunResult r = runTreeWithStatus(program);
    EXPECT_EQ(r.status, 7) << r.err;
    EXPECT_EQ(r.out, repeated("1\n", kLongProgram));
}

// A huge program is compiled on the fast path under the small code model:
// its calls into the library and the helpers, its texts, decimals, lists,
// maps and caught errors must all still reach what they name.
TEST(TopLevelChunks, HugeProgramsRunOnTheFastPath) {
    constexpr int kBlocks = 3000;
    std::string block =
        "x = x கூட்டு 1\n"
        "t = \"அ\" கூட்டு \"ஆ\"\n"
        "l = [1.5, x]\n"
        "m = {\"க\": x}\n"
        "முயற்சி:\n"
        "    y = 1 வகு z\n"
        "பிடி பிழை:\n"
        "    பிடிபட்டவை = பிடிபட்டவை கூட்டு 1\n";
    std::string source = "x = 0\nz = 0\nபிடிபட்டவை = 0\n" + repeated(block, kBlocks) +
                         "அச்சிடு x, \" \", t, \" \", l[0], \" \", m[\"க\"], \" \", பிடிபட்டவை\n"
                         "அச்சிடு 2.5\nஅச்சிடு t\n";
    std::string ir = llvm_test::irOf(source).out;
    // Far beyond an ordinary program: every chunk of it takes the fast path.
    EXPECT_GT(std::count(ir.begin(), ir.end(), '\n'), 200000);
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string n = std::to_string(kBlocks);
    EXPECT_EQ(r.out, n + " அஆ 1.500000 " + n + " " + n + "\n2.500000\nஅஆ\n");
}

// The last value of a print statement ends the line in the same call,
// whatever its kind, and an if without an else goes straight on: the same
// lines whether top-level code stays in main (short) or is cut into chunks
// whose often-called helpers are reached through stubs of the module's own.
TEST(TopLevelChunks, EveryKindPrintsItsLineInShortAndLongPrograms) {
    struct Case {
        const char* statement;
        const char* printed;  // the whole line, line feed included; empty when nothing prints
    };
    const Case cases[] = {
        {"அச்சிடு 7\n", "7\n"},
        {"அச்சிடு n\n", "5\n"},
        {"அச்சிடு n கூட்டு 1\n", "6\n"},
        {"அச்சிடு \"உரை\"\n", "உரை\n"},
        {"அச்சிடு t\n", "அஆ\n"},
        {"அச்சிடு மெய்\n", "மெய்\n"},
        {"அச்சிடு n பெரிது 9\n", "பொய்\n"},
        {"அச்சிடு 2.5\n", "2.500000\n"},
        {"அச்சிடு l[1]\n", "அ\n"},
        {"அச்சிடு l[0]\n", "1\n"},
        {"அச்சிடு l\n", "[1, அ]\n"},
        {"அச்சிடு [1, 2]\n", "[1, 2]\n"},
        {"அச்சிடு {\"க\": 1}\n", "{\"க\": 1}\n"},
        {"அச்சிடு d\n", "உ\n"},
        {"அச்சிடு n, \" \", t\n", "5 அஆ\n"},
        {"அச்சிடு t, n\n", "அஆ5\n"},
        {"அச்சிடு l, d\n", "[1, அ]உ\n"},
        {"எனில் n பெரிது 9:\n    அச்சிடு \"இல்லை\"\n", ""},
        {"எனில் n பெரிது 1:\n    அச்சிடு \"ஆம்\"\n", "ஆம்\n"},
    };
    const std::string setup = "n = 5\nt = \"அ\" கூட்டு \"ஆ\"\nl = [1, \"அ\"]\nd = 1\nd = \"உ\"\n";
    for (int times : {1, 40}) {
        std::string source = setup, expected;
        for (Case const& c : cases) {
            source += repeated(c.statement, times);
            expected += repeated(c.printed, times);
        }
        EXPECT_EQ(chunkFunctionsIn(llvm_test::irOf(source).out) > 0, times > 1) << times;
        RunResult r = runProgram(source);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected) << times;
    }
}

}  // namespace
