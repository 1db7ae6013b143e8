// The in-process room: the module compiled by MCJIT and its main run inside the tool's own process.
#include <iostream>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/ExecutionEngine/MCJIT.h>
#include <llvm/Support/DynamicLibrary.h>
#include <llvm/Support/TargetSelect.h>

#include "codegen/llvm_generator.h"

bool LLVMGenerator::executeJIT(int argc, char** argv, int* exitCode) {
    LLVMLinkInMCJIT();
    LLVMInitializeX86TargetInfo();
    LLVMInitializeX86Target();
    LLVMInitializeX86TargetMC();
    LLVMInitializeX86AsmPrinter();
    LLVMInitializeX86AsmParser();
    // The module's declared library functions bind to this process's own definitions.
    llvm::sys::DynamicLibrary::LoadLibraryPermanently(nullptr);

    if (!module) {
        std::cerr << "🚨 இர்வம் மாட்யூல் இல்லை!" << std::endl;
        return false;
    }
    if (!linkRuntime()) return false;
    std::string error;
    // A huge program would spend far longer in the optimising code generator
    // than it can gain from it; its time on the fast path grows in proportion.
    llvm::CodeGenOpt::Level level = hugeProgram ? llvm::CodeGenOpt::None : llvm::CodeGenOpt::Aggressive;
    std::unique_ptr<llvm::ExecutionEngine> engine(llvm::EngineBuilder(std::move(module))
                                                      .setErrorStr(&error)
                                                      .setEngineKind(llvm::EngineKind::JIT)
                                                      .setOptLevel(level)
                                                      .create());
    if (!engine) {
        std::cerr << "🚨 இர்வம் நேரடி இயக்கப் பொறியில் பிழை: " << error << std::endl;
        return false;
    }
    engine->finalizeObject();
    uint64_t address = engine->getFunctionAddress("main");
    if (!address) {
        std::cerr << "🚨 'main' செயற்கூறு கிடைக்கவில்லை!" << std::endl;
        return false;
    }
    auto* entry = reinterpret_cast<int (*)(int, char**)>(address);
    int result = entry(argc, argv);
    if (exitCode) *exitCode = result;
    return true;
}
