// The object-file room: the module written as a relocatable object for any registered target.
#include <iostream>
#include <system_error>

#include <llvm/ADT/SmallString.h>
#include <llvm/ADT/Triple.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/Linker/Linker.h>
#include <llvm/MC/TargetRegistry.h>
#include <llvm/Support/FileSystem.h>
#include <llvm/Support/Host.h>
#include <llvm/Support/Path.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Target/TargetOptions.h>

#include "codegen/compile_effort.h"
#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

namespace {
// Every target the tool is linked with (the build's list), and no other.
void registerEveryTarget() {
#define IRVAM_LLVM_TARGET(name)             \
    LLVMInitialize##name##TargetInfo();     \
    LLVMInitialize##name##Target();         \
    LLVMInitialize##name##TargetMC();       \
    LLVMInitialize##name##AsmParser();      \
    LLVMInitialize##name##AsmPrinter();
#include "irvam_llvm_targets.def"
#undef IRVAM_LLVM_TARGET
}

bool fail(std::string const& line) {
    std::cerr << line << std::endl;
    return false;
}

// The folder the object goes to, by its real name: a build reaches it
// through its open descriptor (/proc/<pid>/fd/<n>), which tells a reader nothing.
std::string folderOf(std::string const& path) {
    llvm::StringRef const parent = llvm::sys::path::parent_path(path);
    llvm::SmallString<256> real;
    if (parent.empty()) return ".";
    if (llvm::sys::fs::real_path(parent, real)) return parent.str();
    return std::string(real.str());
}

// Why the object could not be opened or written, and where.
std::string failedFile(const char* what, std::error_code const& code, std::string const& path) {
    return std::string("🚨 ") + what + ": " + code.message() + " ('" + folderOf(path) + "')";
}
}  // namespace

bool LLVMGenerator::emitObjectFile(std::string const& path, std::string const& triple) {
    registerEveryTarget();
    if (!module) return fail("🚨 இர்வம் மாட்யூல் இல்லை!");
    std::string targetTriple = triple.empty() ? llvm::sys::getDefaultTargetTriple() : triple;
    // The helpers stay calls: the link supplies them, from the object compiled
    // when the tool was built (x86-64) or from the web build's own objects.
    if (llvm::Triple(targetTriple).isWasm()) routeWordSizedCallsThroughShims(*module);
    module->setTargetTriple(targetTriple);

    std::string error;
    llvm::Target const* target = llvm::TargetRegistry::lookupTarget(targetTriple, error);
    if (!target) return fail("🚨 டார்கெட் பிழை: " + error);
    // Straight-line code was marked for the fast path when the module was
    // made; the code generator takes it function by function.
    llvm::CodeGenOpt::Level level = llvm::CodeGenOpt::Default;
    std::unique_ptr<llvm::TargetMachine> machine(target->createTargetMachine(
        targetTriple, "generic", "", llvm::TargetOptions(), llvm::Reloc::PIC_, llvm::None, level));
    if (!machine) return fail("🚨 மிஷின் கோட் வெளியிடுவதில் பிழை!");
    module->setDataLayout(machine->createDataLayout());
    // A native program runs many times: what can repay optimising is
    // optimised, in a module of its own, so that passes over the whole module
    // never walk the straight-line code; the halves are then one module again.
    if (runtimeFitsTriple(targetTriple)) {
        if (std::unique_ptr<llvm::Module> optimised = splitOptimisedFunctions(*module)) {
            optimiseModule(*optimised, *machine, OptimiserEffort::Native);
            if (llvm::Linker::linkModules(*module, std::move(optimised)))
                return fail("🚨 மிஷின் கோட் வெளியிடுவதில் பிழை!");
        }
    }

    std::error_code code;
    llvm::raw_fd_ostream output(path, code, llvm::sys::fs::OF_None);
    if (code) return fail(failedFile("கோப்பு திறக்க முடியவில்லை", code, path));

    llvm::legacy::PassManager passes;
    if (machine->addPassesToEmitFile(passes, output, nullptr, llvm::CGFT_ObjectFile, true)) {
        output.clear_error();
        return fail("🚨 மிஷின் கோட் வெளியிடுவதில் பிழை!");
    }
    passes.run(*module);
    output.close();
    // A write that failed (a full disk) is reported here: a stream that still
    // holds its error when it is destroyed ends the whole process instead.
    if (output.has_error()) {
        std::error_code const failure = output.error();
        output.clear_error();
        return fail(failedFile("கோப்பு எழுத முடியவில்லை", failure, path));
    }
    return true;
}
