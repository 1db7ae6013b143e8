// The call depth between program functions: carried in a register, the global touched only where a call may come back through a door.
#include <gtest/gtest.h>

#include <llvm/IR/Constants.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>

#include "codegen/call_depth.h"
#include "tests/llvm/program_runner.h"

namespace {
const char* const kBody = LLVMGenerator::kProgramBodyName;
const char* const kGlobal = "__tamil_call_depth";

bool touchesGlobal(llvm::Instruction const& instruction) {
    if (auto const* read = llvm::dyn_cast<llvm::LoadInst>(&instruction))
        return read->getPointerOperand()->getName() == kGlobal;
    if (auto const* write = llvm::dyn_cast<llvm::StoreInst>(&instruction))
        return write->getPointerOperand()->getName() == kGlobal;
    return false;
}

// The reads and writes of the global, in order: "r" and "w".
std::string globalAccesses(llvm::Function const& function) {
    std::string accesses;
    for (llvm::Instruction const& instruction : llvm::instructions(function))
        if (touchesGlobal(instruction)) accesses += llvm::isa<llvm::LoadInst>(instruction) ? "r" : "w";
    return accesses;
}

// The count each direct call of the twin of NAME passes, as text ("0", or the caller's value name).
std::vector<std::string> countsPassedTo(llvm::Function const& caller, std::string const& name) {
    std::vector<std::string> counts;
    for (llvm::Instruction const& instruction : llvm::instructions(caller)) {
        auto const* call = llvm::dyn_cast<llvm::CallInst>(&instruction);
        llvm::Function const* callee = call ? call->getCalledFunction() : nullptr;
        if (!callee || callee->getName() != name + kCallDepthTwinSuffix) continue;
        llvm::Value const* count = call->getArgOperand(call->arg_size() - 1);
        auto const* constant = llvm::dyn_cast<llvm::ConstantInt>(count);
        counts.push_back(constant ? std::to_string(constant->getSExtValue()) : count->getName().str());
    }
    return counts;
}

const char* const kFib =
    "செயல் fib(n):\n    எனில் n சிறிது 2:\n        திரும்பு n\n    திரும்பு fib(n கழி 1) கூட்டு fib(n கழி 2)\n"
    "அச்சிடு fib(5)\n";
const char* const kMethodLoop =
    "கட்டமைப்பு க:\n    மொ = 0\n    செயல் சே(தான், x):\n        தான்.மொ = தான்.மொ கூட்டு x\n        திரும்பு தான்.மொ\n"
    "அ = க()\ni = 0\nசுற்று i சிறிது 3:\n    அ.சே(i)\n    i கூட்டிசேர் 1\nஅச்சிடு அ.மொ\n";
const char* const kThroughValue =
    "செயல் வ(f, n):\n    எனில் n சமம் 0:\n        திரும்பு 0\n    திரும்பு f(f, n கழி 1)\n"
    "அ = (g, n) => வ(g, n)\nஅச்சிடு வ(அ, 3)\n";

struct AccessCase {
    const char* what;
    const char* program;
    const char* function;  // IR name of the door, or of top-level code
    bool twin;             // the door's twin rather than the door
    const char* accesses;
};

// A recursion and a method called in a loop never touch the global; a call
// that may come back through a door (a lambda value) has it set around it;
// a door reads it once.
TEST(CallDepth, TheGlobalIsTouchedOnlyOnTheWayThroughADoor) {
    const AccessCase cases[] = {
        {"self-recursion", kFib, "fn_fib", true, ""},
        {"top-level code calling it", kFib, kBody, false, ""},
        {"top-level loop calling a method", kMethodLoop, kBody, false, ""},
        {"a call of a lambda value, in a twin", kThroughValue, "fn_வ", true, "ww"},
        {"the door the lambda calls", kThroughValue, "fn_வ", false, "r"},
    };
    for (AccessCase const& c : cases) {
        llvm_test::withGenerator(c.program, [&](LLVMGenerator& generator) {
            generator.generate();
            std::string name = std::string(c.function) + (c.twin ? kCallDepthTwinSuffix : "");
            llvm::Function* function = generator.module->getFunction(name);
            ASSERT_NE(function, nullptr) << c.what;
            EXPECT_EQ(globalAccesses(*function), c.accesses) << c.what;
        });
    }
}

// Top-level code runs at depth 0 and a twin passes its own count plus one.
TEST(CallDepth, TwinsAreCalledWithTheCountOfTheirCaller) {
    llvm_test::withGenerator(kFib, [](LLVMGenerator& generator) {
        generator.generate();
        llvm::Module& module = *generator.module;
        EXPECT_EQ(countsPassedTo(*module.getFunction(kBody), "fn_fib"), std::vector<std::string>{"0"});
        llvm::Function* twin = module.getFunction(std::string("fn_fib") + kCallDepthTwinSuffix);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(countsPassedTo(*twin, "fn_fib"), (std::vector<std::string>{"deeper", "deeper"}));
    });
}
}  // namespace
