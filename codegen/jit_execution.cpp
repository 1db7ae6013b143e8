// The in-process room: the module compiled by MCJIT and its main run inside the tool's own process.
#include <sys/mman.h>
#include <csignal>

#include <cerrno>
#include <iostream>
#include <system_error>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/ExecutionEngine/MCJIT.h>
#include <llvm/ExecutionEngine/SectionMemoryManager.h>
#include <llvm/Support/DynamicLibrary.h>
#include <llvm/Support/Process.h>
#include <llvm/Support/TargetSelect.h>

#include "codegen/llvm_generator.h"

namespace {
// A huge program's sections all lie in one reserved window of this size. The
// small code model reaches between them with 32-bit PC-relative offsets, which
// the JIT's loader does not check: a window well under 2 GB makes every such
// offset fit. The window is address space only until a section is placed.
constexpr size_t kSectionWindowBytes = size_t(1) << 30;

int protectionOf(unsigned flags) {
    using Memory = llvm::sys::Memory;
    int protection = PROT_NONE;
    if (flags & Memory::MF_READ) protection |= PROT_READ;
    if (flags & Memory::MF_WRITE) protection |= PROT_WRITE;
    if (flags & Memory::MF_EXEC) protection |= PROT_EXEC;
    return protection;
}

// Hands out pages of the window in order; when it is full, an allocation fails
// and the JIT reports it, rather than placing a section out of reach.
class SectionWindow : public llvm::SectionMemoryManager::MemoryMapper {
public:
    // Reserved only when wanted: an ordinary program's address space stays its own.
    explicit SectionWindow(bool wanted) {
        if (!wanted) return;
        void* base = mmap(nullptr, kSectionWindowBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base != MAP_FAILED) base_ = static_cast<char*>(base);
    }
    ~SectionWindow() override {
        if (base_) munmap(base_, kSectionWindowBytes);
    }
    bool reserved() const { return base_ != nullptr; }

    llvm::sys::MemoryBlock allocateMappedMemory(llvm::SectionMemoryManager::AllocationPurpose, size_t bytes,
                                                llvm::sys::MemoryBlock const* const, unsigned flags,
                                                std::error_code& error) override {
        size_t page = llvm::sys::Process::getPageSizeEstimate();
        size_t size = (bytes + page - 1) / page * page;
        if (!base_ || size > kSectionWindowBytes - used_) {
            error = std::make_error_code(std::errc::not_enough_memory);
            return {};
        }
        char* start = base_ + used_;
        if (mprotect(start, size, protectionOf(flags)) != 0) {
            error = std::error_code(errno, std::generic_category());
            return {};
        }
        used_ += size;
        error = {};
        return llvm::sys::MemoryBlock(start, size);
    }

    std::error_code protectMappedMemory(llvm::sys::MemoryBlock const& block, unsigned flags) override {
        if (mprotect(block.base(), block.allocatedSize(), protectionOf(flags)) != 0)
            return std::error_code(errno, std::generic_category());
        return {};
    }

    // Its pages go back to the system; the window itself is freed after the engine.
    std::error_code releaseMappedMemory(llvm::sys::MemoryBlock& block) override {
        if (block.base()) mmap(block.base(), block.allocatedSize(), PROT_NONE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
        block = llvm::sys::MemoryBlock();
        return {};
    }

private:
    char* base_ = nullptr;
    size_t used_ = 0;
};

// Under the small code model a reference to a symbol marked local is a direct
// PC-relative one; the library's symbols lie far from the window, so every
// declaration is reached through the loader's stubs and address table instead.
void reachDeclarationsIndirectly(llvm::Module& module) {
    for (llvm::GlobalValue& value : module.global_values())
        if (value.isDeclaration()) value.setDSOLocal(false);
}
}  // namespace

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
    // The fast instruction selector handles calls and symbol addresses only
    // under the small code model; under the JIT's default large one it hands
    // nearly every statement to the slow selector. The window keeps the small
    // model's offsets in reach.
    SectionWindow window(hugeProgram);
    bool smallModel = window.reserved();
    if (smallModel) reachDeclarationsIndirectly(*module);
    llvm::EngineBuilder builder(std::move(module));
    builder.setErrorStr(&error).setEngineKind(llvm::EngineKind::JIT).setOptLevel(level);
    if (smallModel) {
        builder.setCodeModel(llvm::CodeModel::Small).setRelocationModel(llvm::Reloc::PIC_);
        builder.setMCJITMemoryManager(std::make_unique<llvm::SectionMemoryManager>(&window));
    }
    std::unique_ptr<llvm::ExecutionEngine> engine(builder.create());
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
    // The program's stack guard lives in the module: the tool's own fault
    // handling comes back once the program returns (a watch run goes on).
    struct sigaction toolFaults {};
    stack_t toolSpareStack{};
    sigaction(SIGSEGV, nullptr, &toolFaults);
    sigaltstack(nullptr, &toolSpareStack);
    int result = entry(argc, argv);
    sigaction(SIGSEGV, &toolFaults, nullptr);
    if (toolSpareStack.ss_flags & SS_DISABLE) {
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        sigaltstack(&none, nullptr);
    } else {
        sigaltstack(&toolSpareStack, nullptr);
    }
    if (exitCode) *exitCode = result;
    return true;
}
