// How hard each function is compiled: which functions the plan optimises, and the split into two halves that link.
#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>
#include <llvm/Linker/Linker.h>
#include <llvm/Support/raw_ostream.h>

#include <sstream>

#include "codegen/compile_effort.h"
#include "tests/llvm/program_runner.h"

namespace {
// Top-level code lives in the program body that main runs.
const char* const kBody = LLVMGenerator::kProgramBodyName;
using llvm_test::RunResult;
using llvm_test::runProgram;

std::string repeated(std::string const& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// A function of more statements than the optimiser is given without a loop.
const std::string kLongStraightBody = repeated("    அ = அ கூட்டு 1\n", 300);

struct EffortCase {
    const char* what;
    std::string source;
    const char* function;  // IR name
    bool optimised;
};

// Every kind of function in every position the plan tells apart.
TEST(CompileEffort, OnlyCodeThatCanRepayItIsOptimised) {
    const EffortCase cases[] = {
        {"straight top-level code", "அச்சிடு 1\n", kBody, false},
        {"top-level loop", "i = 0\nசுற்று i சிறிது 3:\n    i கூட்டிசேர் 1\n", kBody, true},
        {"the argument list, copied once", "அச்சிடு 1\n", "__tamil_argument_list", false},
        {"small function", "செயல் இரு(x):\n    திரும்பு x பெருக்கு 2\nஅச்சிடு இரு(2)\n", "fn_இரு", true},
        {"function with a loop",
         "செயல் சுழல்(n):\n    i = 0\n    சுற்று i சிறிது n:\n        i கூட்டிசேர் 1\n    திரும்பு i\nஅச்சிடு சுழல்(3)\n",
         "fn_சுழல்", true},
        {"long function without loop", "செயல் நீள்(அ):\n" + kLongStraightBody + "    திரும்பு அ\nஅச்சிடு நீள்(1)\n",
         "fn_நீள்", false},
        {"long recursive function",
         "செயல் மீள்(அ):\n    எனில் அ பெரிது 1000:\n        திரும்பு அ\n" + kLongStraightBody +
             "    திரும்பு மீள்(அ)\nஅச்சிடு மீள்(1)\n",
         "fn_மீள்", true},
    };
    for (EffortCase const& c : cases) {
        llvm_test::withGenerator(c.source, [&](LLVMGenerator& generator) {
            generator.generate();
            llvm::Function* function = llvm_test::bodyFunction(*generator.module, c.function);
            ASSERT_NE(function, nullptr) << c.what;
            EXPECT_EQ(isOptimisedFunction(*function), c.optimised) << c.what;
        });
    }
}

// However many loops a program has, an in-process run hands the optimiser
// a bounded share of them; the rest still run, on the fast path. The module is
// generated in a child, as every run is: a module this large, generated in the
// test process, leaves it in a state later runs of other tests cannot bear.
TEST(CompileEffort, AnInProcessRunOptimisesABoundedShare) {
    std::string source;
    for (int i = 0; i < 300; ++i) {
        std::string name = "f" + std::to_string(i);
        source += "செயல் " + name + "(n):\n    மொ = 0\n    i = 0\n    சுற்று i சிறிது n:\n"
                  "        மொ = மொ கூட்டு i\n        i கூட்டிசேர் 1\n    திரும்பு மொ\n";
    }
    source += "அச்சிடு f0(4) கூட்டு f299(5)\n";
    // The child prints how many functions are optimised before and after the budget.
    RunResult counts = llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.generate();
            auto optimisedCount = [&] {
                int count = 0;
                for (llvm::Function const& function : *generator.module) count += isOptimisedFunction(function);
                return count;
            };
            std::cout << optimisedCount() << ' ';
            limitToInProcessBudget(*generator.module);
            std::cout << optimisedCount();
        });
    });
    ASSERT_EQ(counts.status, 0) << counts;
    int before = -1, after = -1;
    std::istringstream(counts.out) >> before >> after;
    EXPECT_GE(before, 300) << counts;
    EXPECT_GT(after, 0) << counts;
    EXPECT_LT(after, 300) << counts;
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "16\n");
}

// The optimised half reads the texts and helpers the fast half defines, and
// the fast half calls into it: both verify alone, and linked together they
// are one whole program again.
TEST(CompileEffort, TheTwoHalvesVerifyAndLinkBack) {
    std::string source =
        "செயல் கூட்டல்(n):\n    மொத்தம் = 0\n    i = 0\n    சுற்று i சிறிது n:\n"
        "        மொத்தம் = மொத்தம் கூட்டு i\n        i கூட்டிசேர் 1\n"
        "    அச்சிடு \"அ\" கூட்டு \"ஆ\"\n    திரும்பு மொத்தம்\n"
        "உரை = \"இ\"\nஅச்சிடு கூட்டல்(10)\nஅச்சிடு உரை\n";
    llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
        generator.generate();
        std::unique_ptr<llvm::Module> optimised = splitOptimisedFunctions(*generator.module);
        ASSERT_NE(optimised, nullptr);
        EXPECT_FALSE(llvm::verifyModule(*optimised, &llvm::errs()));
        EXPECT_FALSE(llvm::verifyModule(*generator.module, &llvm::errs()));
        for (llvm::Function const& function : *generator.module) EXPECT_FALSE(isOptimisedFunction(function));
        EXPECT_FALSE(llvm::Linker::linkModules(*generator.module, std::move(optimised)));
        EXPECT_FALSE(llvm::verifyModule(*generator.module, &llvm::errs()));
    });
    RunResult r = runProgram(source);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "அஆ\n45\nஇ\n");
}

}  // namespace
