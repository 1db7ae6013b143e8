// Fuzz target: any program that lexes and parses must generate a module that verifies, and whose optimised half
// survives the optimiser and still verifies.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Transforms/Utils/Cloning.h>

#include "codegen/compile_effort.h"
#include "codegen/llvm_generator.h"
#include "fuzz/fuzz_error_handler.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {
// The in-process run's split and optimiser, and a native build's, without running the program.
void optimiseOptimisedHalf(llvm::Module& module) {
    static llvm::TargetMachine* machine = [] {
        LLVMInitializeX86TargetInfo();
        LLVMInitializeX86Target();
        LLVMInitializeX86TargetMC();
        return llvm::EngineBuilder().setOptLevel(llvm::CodeGenOpt::Aggressive).selectTarget();
    }();
    limitToInProcessBudget(module);
    std::unique_ptr<llvm::Module> optimised = splitOptimisedFunctions(module);
    if (!optimised) return;
    // A native build's heavier pipeline goes over the same half.
    std::unique_ptr<llvm::Module> native = llvm::CloneModule(*optimised);
    optimiseModule(*native, *machine, OptimiserEffort::Native);
    optimiseModule(*optimised, *machine, OptimiserEffort::InProcess);
    if (llvm::verifyModule(*optimised, &llvm::errs()) || llvm::verifyModule(*native, &llvm::errs()) ||
        llvm::verifyModule(module, &llvm::errs()))
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    try {
        Lexer lexer(source, "fuzz.இர்வம்");
        Parser parser(lexer.tokenize(), source, "fuzz.இர்வம்");
        Program program = parser.parse();
        LLVMGenerator generator(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs,
                                source, "fuzz.இர்வம்");
        // A module the verifier rejects ends the process, which the fuzzer reports.
        generator.generate();
        if (!generator.webMode) optimiseOptimisedHalf(*generator.module);
    } catch (const FuzzDiagnostic&) {
    } catch (const std::invalid_argument&) {
        // A widget number the conversion refuses (Tamil digits, too large): the web build reports it.
    } catch (const std::out_of_range&) {
    }
    return 0;
}
