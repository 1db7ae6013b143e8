// Run-time errors end the program with their coded line and status 1, or land in the innermost catch block.
#include <gtest/gtest.h>

#include <llvm/IR/Instructions.h>

#include "codegen/error_passing.h"
#include "tests/llvm/program_runner.h"

namespace {
// Top-level code lives in the program body that main runs.
const char* const kBody = LLVMGenerator::kProgramBodyName;
using llvm_test::runProgram;

// The uncaught form: marker, coded text and newline, on standard output. A catch variable holds
// the text without marker and newline. Both constants are built at start-up and joined into table
// rows, so they must stay defined above the tables.
const std::string kDivisionLine = "🚨 ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n";
const std::string kRangeLine = "🚨 ஞவ-305: பட்டியலின் எல்லை மீறிய குறியீடு!\n";

struct ErrorCase {
    const char* name;
    const char* program;
    // A std::string, not a plain pointer, because rows join their own lines to the shared error
    // lines.
    std::string output;
    int status;
};

class RuntimeErrors : public ::testing::TestWithParam<ErrorCase> {};

// Exact output also shows where the program stopped: anything printed after a fatal error fails
// the comparison.
TEST_P(RuntimeErrors, EndAsExpected) {
    auto result = runProgram(GetParam().program);
    EXPECT_EQ(result.status, GetParam().status) << result;
    EXPECT_EQ(result.out, GetParam().output) << result;
    EXPECT_EQ(result.err, "") << result;
}

// The first row prints முன் but not பின், so nothing runs after the error. Decimal division by
// zero is an error too, not infinity. An index equal to the count is already outside: with three
// elements x[2] prints 3 and x[3] fails, and storing to x[1] of a one-element list does not
// append.
const ErrorCase kFatal[] = {
    {"IntegerDivisionStopsTheProgram", "அச்சிடு \"முன்\"\nஅச்சிடு 1 வகு 0\nஅச்சிடு \"பின்\"\n", "முன்\n" + kDivisionLine, 1},
    {"RemainderByZeroVariable", "x = 0\nஅச்சிடு 5 மீதி x\n", kDivisionLine, 1},
    {"DecimalDivision", "அச்சிடு 1.0 வகு 0.0\n", kDivisionLine, 1},
    {"DecimalRemainder", "y = 0.0\nஅச்சிடு 2.5 மீதி y\n", kDivisionLine, 1},
    {"ReadPastTheEnd", "x = [1, 2, 3]\nஅச்சிடு x[2]\nஅச்சிடு x[3]\n", "3\n" + kRangeLine, 1},
    {"ReadBeforeTheStart", "x = [1, 2, 3]\nஅச்சிடு x[கழி 1]\n", kRangeLine, 1},
    {"ReadOfEmptyList", "x = []\nஅச்சிடு x[0]\n", kRangeLine, 1},
    {"StorePastTheCount", "x = [1]\nx[1] = 5\nஅச்சிடு x\n", kRangeLine, 1},
    {"StoreBeforeTheStart", "x = [1]\nx[கழி 1] = 5\n", kRangeLine, 1},
    {"NumberIndexOfText", "s = \"abc\"\nஅச்சிடு s[0]\n",
     "🚨 ஞவ-303: வரி 2: உரை ஒரு பட்டியல் அல்ல; அதன் எழுத்துகளைக் குறியீட்டாலோ சுற்றாலோ எடுக்க முடியாது (Type Mismatch)!\n", 1},
    // A number is a map's key by its digits, written as a literal too.
    {"NumberIndexOfMap", "m = {\"a\": 1, \"0\": 7}\nஅச்சிடு m[0]\n", "7\n", 0},
    {"KeyStoreIntoList", "x = [1]\nx[\"a\"] = 1\n", kRangeLine, 1},
    {"IndexOfPlainNumber", "n = 5000000\nஅச்சிடு n[0]\n", kRangeLine, 1},
};
INSTANTIATE_TEST_SUITE_P(Fatal, RuntimeErrors, ::testing::ValuesIn(kFatal),
                         [](auto const& info) { return std::string(info.param.name); });

// Storing under a known map key replaces the value in place; a new key goes to the end. The first
// growing map takes 513 keys, k0 to k512, and reads back both ends. The one inside a list takes
// 512, replaces k0 without adding an entry, then gains a 513th key and must still reach the last
// print.
const ErrorCase kWithinBounds[] = {
    {"StoreReplacesAnElement", "x = [1, 2]\nx[1] = \"b\"\nx[0] = [மெய்]\nஅச்சிடு x\n", "[[மெய்], b]\n", 0},
    {"MapStoreReplacesThenAppends", "m = {\"a\": 1}\nm[\"b\"] = 2\nm[\"a\"] = 3\nஅச்சிடு m, m[\"b\"]\n",
     "{\"a\": 3, \"b\": 2}2\n", 0},
    {"KeyReadOfListIsZero", "x = [1]\nஅச்சிடு x[\"a\"]\n", "0\n", 0},
    // A map grows into a larger block wherever it is held.
    {"MapHeldByAVariableGrows",
     "m = {}\ni = 0\nசுற்று i சிறிது 513:\n    m[\"k\" கூட்டு i] = i\n    i = i கூட்டு 1\nஅச்சிடு m[\"k0\"], \" \", "
     "m[\"k512\"]\n",
     "0 512\n", 0},
    {"MapInAListGrowsPastItsFirstRoom",
     "l = [{}]\ni = 0\nசுற்று i சிறிது 512:\n    l[0][\"k\" கூட்டு i] = i\n    i = i கூட்டு 1\nஅச்சிடு l[0][\"k0\"], \" \", "
     "l[0][\"k511\"]\nl[0][\"k0\"] = 7\nஅச்சிடு l[0][\"k0\"]\nl[0][\"புதிது\"] = 1\nஅச்சிடு \"எட்டாது\"\n",
     "0 511\n7\nஎட்டாது\n", 0},
};
INSTANTIATE_TEST_SUITE_P(Bounds, RuntimeErrors, ::testing::ValuesIn(kWithinBounds),
                         [](auto const& info) { return std::string(info.param.name); });

// Once the inner catch has handled 1 / 0, the program continues after that block, so 2 % 0 reaches
// the outer catch. An error inside a catch block does not return to the same block: [1][1] is past
// a one-element list and ends the program. In the last row nothing fails, and printing பிழை gives
// an empty line.
const ErrorCase kCaught[] = {
    {"DivisionCaught",
     "முயற்சி:\n    அச்சிடு \"முன்\"\n    அச்சிடு 1 வகு 0\n    அச்சிடு \"பின்\"\nபிடி பிழை:\n    அச்சிடு பிழை\n"
     "அச்சிடு \"தொடர்கிறது\"\n",
     "முன்\nஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\nதொடர்கிறது\n", 0},
    {"RangeCaught", "x = [1]\nமுயற்சி:\n    அச்சிடு x[5]\nபிடி e:\n    அச்சிடு e\n",
     "ஞவ-305: பட்டியலின் எல்லை மீறிய குறியீடு!\n", 0},
    {"InnerCatchOnly",
     "முயற்சி:\n    முயற்சி:\n        அச்சிடு 1 வகு 0\n    பிடி உள்:\n        அச்சிடு \"உள் \" கூட்டு உள்\n"
     "    அச்சிடு 2 மீதி 0\nபிடி வெளி:\n    அச்சிடு \"வெளி \" கூட்டு வெளி\n",
     "உள் ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\nவெளி ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n", 0},
    {"ErrorInOutermostCatchIsFatal", "முயற்சி:\n    அச்சிடு 1 வகு 0\nபிடி:\n    அச்சிடு [1][1]\n", kRangeLine, 1},
    {"NoErrorSkipsTheCatch", "முயற்சி:\n    அச்சிடு 4 வகு 2\nபிடி:\n    அச்சிடு \"பிடிபட்டது\"\nஅச்சிடு பிழை\n",
     "2\n\n", 0},
};
INSTANTIATE_TEST_SUITE_P(Caught, RuntimeErrors, ::testing::ValuesIn(kCaught),
                         [](auto const& info) { return std::string(info.param.name); });

// Whether the function reads the pending error: it checks after some call.
bool checksAfterCalls(llvm::Function const& function) {
    // A check shows in the IR as a load straight from the variable of that name; dyn_cast gives
    // null for other instructions, which are passed over.
    for (llvm::BasicBlock const& block : function)
        for (llvm::Instruction const& instruction : block)
            if (auto const* read = llvm::dyn_cast<llvm::LoadInst>(&instruction))
                if (read->getPointerOperand()->getName() == kPendingErrorName) return true;
    return false;
}

struct CheckCase {
    const char* what;
    const char* program;
    const char* caller;  // IR name
    bool checks;
};

// A call is checked exactly when its callee can hand an error on: its own,
// one of a function it calls however deep, or one from a lambda value.
TEST(ErrorChecks, OnlyCallsThatCanRaiseAreChecked) {
    // Only வ divides, and வெ reaches it through ந, so the ability to raise must travel up two
    // calls. The argument 2 divides without error, but the check depends on what the code could
    // do.
    const char* const raisingChain =
        "செயல் வ(a):\n    திரும்பு 1 வகு a\nசெயல் ந(a):\n    திரும்பு வ(a)\nசெயல் வெ(a):\n    திரும்பு ந(a)\n"
        "அச்சிடு வெ(2)\n";
    // ஒ raises nothing itself; it can fail only through இ, whose [1][n + 3] is out of range at n =
    // 0.
    const char* const mutual =
        "செயல் இ(n):\n    எனில் n சமம் 0:\n        திரும்பு [1][n கூட்டு 3]\n    திரும்பு ஒ(n கழி 1)\n"
        "செயல் ஒ(n):\n    எனில் n சமம் 0:\n        திரும்பு 0\n    திரும்பு இ(n கழி 1)\nஅச்சிடு ஒ(3)\n";
    // Only comparison, addition and subtraction: calling itself must not count as raising.
    const char* const fib =
        "செயல் fib(n):\n    எனில் n சிறிது 2:\n        திரும்பு n\n    திரும்பு fib(n கழி 1) கூட்டு fib(n கழி 2)\n"
        "அச்சிடு fib(5)\n";
    // கா checks because வ may fail inside its try block, but its catch returns 0, so மே has
    // nothing to check.
    const char* const caughtInside =
        "செயல் வ(a):\n    திரும்பு 1 வகு a\nசெயல் கா(a):\n    முயற்சி:\n        திரும்பு வ(a)\n    பிடி பி:\n"
        "        திரும்பு 0\nசெயல் மே(a):\n    திரும்பு கா(a)\nஅச்சிடு மே(0)\n";
    // Neither the lambda nor ச can fail; the expected check comes from calling through a value.
    const char* const throughLambda =
        "செயல் ச(x):\n    திரும்பு x\nஅ = (x) => ச(x)\nஅச்சிடு அ(1), ச(2)\n";
    const CheckCase cases[] = {
        {"recursion that raises nothing", fib, "fn_fib", false},
        {"the call of it", fib, kBody, false},
        {"a division two calls down", raisingChain, "fn_வெ", true},
        {"the call of that", raisingChain, kBody, true},
        {"mutual recursion, one raising", mutual, "fn_இ", true},
        {"mutual recursion, the other", mutual, "fn_ஒ", true},
        {"an error caught where it arrives", caughtInside, "fn_கா", true},
        {"the caller of the catcher", caughtInside, "fn_மே", false},
        {"a lambda value's call", throughLambda, kBody, true},
    };
    for (CheckCase const& c : cases) {
        // The module is inspected inside the callback, while parser and generator still exist. The
        // program is generated but not run.
        llvm_test::withGenerator(c.program, [&](LLVMGenerator& generator) {
            generator.generate();
            llvm::Function* caller = llvm_test::bodyFunction(*generator.module, c.caller);
            // A failure leaves just the lambda, so later cases still run, and the dereference
            // below is never reached with null.
            ASSERT_NE(caller, nullptr) << c.what;
            EXPECT_EQ(checksAfterCalls(*caller), c.checks) << c.what;
        });
    }
}

}  // namespace
