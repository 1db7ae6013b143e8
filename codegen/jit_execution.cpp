// The in-process room: the module compiled to objects, loaded by the JIT's loader, and its main run inside the tool's own process.
#include <sys/mman.h>
#include <sys/resource.h>
#include <csignal>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <thread>
#include <iostream>
#include <system_error>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/Object/ObjectFile.h>
#include <llvm/Support/SmallVectorMemoryBuffer.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/ExecutionEngine/RuntimeDyld.h>
#include <llvm/ExecutionEngine/SectionMemoryManager.h>
#include <llvm/Support/DynamicLibrary.h>
#include <llvm/Support/Process.h>
#include <llvm/Support/TargetSelect.h>

#include "codegen/compile_effort.h"
#include "codegen/in_process_program.h"
#include "codegen/machine_code_parts.h"
#include "codegen/shared_helpers.h"
#include "codegen/llvm_generator.h"
#include "runtime/bitcode.h"
#include "runtime/runtime.h"

namespace {
// The program's sections all lie in one reserved window of at most this size. The
// small code model reaches between them with 32-bit PC-relative offsets, which
// the JIT's loader does not check: a window well under 2 GB makes every such
// offset fit. The window is address space only until a section is placed.
constexpr size_t kSectionWindowBytes = size_t(1) << 30;
// Under a tight address-space limit a smaller window still serves most programs.
constexpr size_t kSmallestSectionWindowBytes = size_t(1) << 26;
// Under a limit on address space the window takes at most this share of what
// is left: the rest is the program's, for its values (at least 64 MB) and the
// C library. A window that fits the program's objects is taken even beyond it.
constexpr size_t kWindowShareOfRoom = 4;

// Bytes of address space left under the process's limit; SIZE_MAX without one.
size_t addressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    if (!(statm >> pages)) return SIZE_MAX;
    size_t used = pages * llvm::sys::Process::getPageSizeEstimate();
    return limit.rlim_cur > used ? static_cast<size_t>(limit.rlim_cur - used) : 0;
}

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
    // Address space only: nothing is committed until a section is placed.
    // The largest window that leaves the program its share of a limited
    // address space; else one just large enough for `needed` bytes of sections.
    bool reserve(size_t needed) {
        size_t page = llvm::sys::Process::getPageSizeEstimate();
        needed = (needed + page - 1) / page * page;
        size_t share = addressSpaceLeft() / kWindowShareOfRoom;
        for (size_t bytes = kSectionWindowBytes; bytes >= kSmallestSectionWindowBytes; bytes /= 4)
            if (bytes >= needed && bytes <= share && map(bytes)) return true;
        return needed <= kSectionWindowBytes && map(needed);
    }
    ~SectionWindow() override {
        if (base_) munmap(base_, size_);
    }

    llvm::sys::MemoryBlock allocateMappedMemory(llvm::SectionMemoryManager::AllocationPurpose, size_t bytes,
                                                llvm::sys::MemoryBlock const* const, unsigned flags,
                                                std::error_code& error) override {
        size_t page = llvm::sys::Process::getPageSizeEstimate();
        size_t size = (bytes + page - 1) / page * page;
        if (!base_ || size > size_ - used_) {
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

    // The manager hands out parts of a block to later sections and protects
    // each part as it is: its whole pages change, as the system's own mapper does.
    std::error_code protectMappedMemory(llvm::sys::MemoryBlock const& block, unsigned flags) override {
        if (!block.base() || block.allocatedSize() == 0) return {};
        uintptr_t page = llvm::sys::Process::getPageSizeEstimate();
        uintptr_t start = reinterpret_cast<uintptr_t>(block.base()) / page * page;
        uintptr_t end = (reinterpret_cast<uintptr_t>(block.base()) + block.allocatedSize() + page - 1) / page * page;
        if (mprotect(reinterpret_cast<void*>(start), end - start, protectionOf(flags)) != 0)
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
    bool map(size_t bytes) {
        void* base = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED) return false;
        base_ = static_cast<char*>(base);
        size_ = bytes;
        return true;
    }

    char* base_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

// Room for the sections of the objects: their bytes twice over (stubs,
// address tables and alignment) and a margin for sections the files do not
// hold (zero-filled data).
constexpr size_t kSectionMarginBytes = size_t(16) << 20;

size_t sectionBytesFor(std::vector<llvm::MemoryBufferRef> const& objects, size_t helpersBytes) {
    size_t bytes = helpersBytes;
    for (llvm::MemoryBufferRef const& object : objects) bytes += object.getBufferSize();
    return 2 * bytes + kSectionMarginBytes;
}

// The window's memory manager also names the symbols the loaded objects do
// not define: a helper of the shared helpers first, else the process's own.
class WindowMemory : public llvm::SectionMemoryManager {
public:
    WindowMemory(SectionWindow* window, SharedHelpers const& helpers)
        : llvm::SectionMemoryManager(window), helpers_(helpers) {}
    uint64_t getSymbolAddress(std::string const& name) override {
        if (void* helper = helpers_.address(name)) return reinterpret_cast<uint64_t>(helper);
        return llvm::SectionMemoryManager::getSymbolAddress(name);
    }

private:
    SharedHelpers const& helpers_;
};

// Under the small code model a reference to a symbol marked local is a direct
// PC-relative one. The program's two halves lie in the window, but the C
// library and the shared helpers lie far from it: every declaration that the
// other half does not define is reached through the loader's stubs and
// address table instead.
void reachLibraryIndirectly(llvm::Module& module, llvm::Module const* sibling) {
    for (llvm::GlobalValue& value : module.global_values()) {
        if (!value.isDeclaration()) continue;
        llvm::GlobalValue const* definition = sibling ? sibling->getNamedValue(value.getName()) : nullptr;
        if (!definition || definition->isDeclaration()) value.setDSOLocal(false);
    }
}

// Calls from the program's code to a helper it calls often go to a small
// function of the module's own, which calls the helper: the assembler
// resolves a call within the module itself, so the loader has one address to
// fill in per helper rather than one per call.
constexpr unsigned kCallsWorthANearStub = 16;

void callFrequentHelpersNearby(llvm::Module& module) {
    std::vector<llvm::Function*> helpers;
    for (llvm::Function& function : module)
        if (function.isDeclaration() && !function.isVarArg() && !function.isIntrinsic()) helpers.push_back(&function);
    for (llvm::Function* helper : helpers) {
        std::vector<llvm::CallInst*> calls;
        for (llvm::User* user : helper->users())
            if (auto* call = llvm::dyn_cast<llvm::CallInst>(user); call && call->getCalledOperand() == helper)
                calls.push_back(call);
        if (calls.size() < kCallsWorthANearStub) continue;
        auto* stub = llvm::Function::Create(helper->getFunctionType(), llvm::GlobalValue::InternalLinkage,
                                            helper->getName() + ".near", module);
        stub->setAttributes(helper->getAttributes());
        stub->addFnAttr(llvm::Attribute::NoInline);
        stub->addFnAttr(llvm::Attribute::OptimizeNone);
        stub->addFnAttr(llvm::Attribute::NoUnwind);
        llvm::IRBuilder<> builder(llvm::BasicBlock::Create(module.getContext(), "", stub));
        std::vector<llvm::Value*> arguments;
        for (llvm::Argument& argument : stub->args()) arguments.push_back(&argument);
        llvm::CallInst* forwarded = builder.CreateCall(helper, arguments);
        forwarded->setAttributes(helper->getAttributes());
        if (stub->getReturnType()->isVoidTy()) builder.CreateRetVoid();
        else builder.CreateRet(forwarded);
        for (llvm::CallInst* call : calls) call->setCalledOperand(stub);
    }
}

std::unique_ptr<llvm::TargetMachine> hostMachine(llvm::CodeGenOpt::Level level) {
    return std::unique_ptr<llvm::TargetMachine>(llvm::EngineBuilder()
                                                    .setCodeModel(llvm::CodeModel::Small)
                                                    .setRelocationModel(llvm::Reloc::PIC_)
                                                    .setOptLevel(level)
                                                    .selectTarget());
}

// Places one object's sections in the window and notes its relocations;
// false when its bytes are no object or the loader refuses them.
bool addObject(llvm::RuntimeDyld& loader, llvm::MemoryBufferRef bytes) {
    auto object = llvm::object::ObjectFile::createObjectFile(bytes);
    if (!object) {
        llvm::consumeError(object.takeError());
        return false;
    }
    loader.loadObject(**object);
    return !loader.hasError();
}

bool fail(const char* line, std::string const& detail = "") {
    std::cerr << line << detail << std::endl;
    return false;
}

const char* const kEngineFailed = "🚨 இர்வம் நேரடி இயக்கப் பொறியில் பிழை: ";
const char* const kEmissionFailed = "🚨 மிஷின் கோட் வெளியிடுவதில் பிழை!";
}  // namespace

// The helpers and the window come first: the sections lie in the window and
// go back to it before it is freed, and they call the helpers until then.
struct LoadedProgram::State {
    SharedHelpers helpers;
    SectionWindow window;
    WindowMemory memory{&window, helpers};
    llvm::RuntimeDyld loader{memory, memory};
    int (*entry)(int, char**) = nullptr;
    ~State() { loader.deregisterEHFrames(); }
};

LoadedProgram::LoadedProgram() : state_(std::make_unique<State>()) {}
LoadedProgram::~LoadedProgram() = default;

// The objects are machine code already: they are only placed, bound and
// made executable, as a linker would. No code generator runs here, so a
// cached rerun compiles nothing at all.
std::unique_ptr<LoadedProgram> LoadedProgram::load(std::vector<llvm::MemoryBufferRef> const& objects,
                                                   std::string& problem) {
    // The program's declared library functions bind to this process's own definitions.
    llvm::sys::DynamicLibrary::LoadLibraryPermanently(nullptr);

    std::unique_ptr<LoadedProgram> program(new LoadedProgram());
    State& state = *program->state_;
    // Without the window the sections could land too far apart to reach;
    // without the address space for it the program could not run at all.
    size_t helpersBytes = state.helpers.opened() ? 0 : kRuntimeObjectSize;
    if (!state.window.reserve(sectionBytesFor(objects, helpersBytes))) {
        problem = TAMIL_OUT_OF_MEMORY_LINE;
        return nullptr;
    }
    // The sections of every part lie in the window, where the small code
    // model's offsets between them fit; every reference to a symbol that the
    // parts do not define goes through an address slot or a stub, which
    // reach the shared helpers wherever they lie. Without them, the helpers'
    // object is loaded into the window beside the parts.
    bool loaded = true;
    if (!state.helpers.opened()) {
        llvm::StringRef helpers(reinterpret_cast<const char*>(kRuntimeObject), kRuntimeObjectSize);
        loaded = addObject(state.loader, llvm::MemoryBufferRef(helpers, "irvam_runtime"));
    }
    for (llvm::MemoryBufferRef const& object : objects) loaded = loaded && addObject(state.loader, object);
    if (!loaded) {
        problem = kEmissionFailed;
        return nullptr;
    }
    state.loader.resolveRelocations();
    if (state.loader.hasError()) {
        problem = kEngineFailed + state.loader.getErrorString().str();
        return nullptr;
    }
    state.loader.registerEHFrames();
    std::string error;
    if (state.memory.finalizeMemory(&error)) {
        problem = kEngineFailed + error;
        return nullptr;
    }
    uint64_t address = state.loader.getSymbol("main").getAddress();
    if (!address) {
        problem = "🚨 'main' செயற்கூறு கிடைக்கவில்லை!";
        return nullptr;
    }
    state.entry = reinterpret_cast<int (*)(int, char**)>(address);
    return program;
}

int LoadedProgram::run(int argc, char** argv) {
    // The program's stack guard lives in its own code: the tool's own fault
    // handling comes back once the program returns (a watch run goes on).
    struct sigaction toolFaults {};
    stack_t toolSpareStack{};
    sigaction(SIGSEGV, nullptr, &toolFaults);
    sigaltstack(nullptr, &toolSpareStack);
    int result = state_->entry(argc, argv);
    sigaction(SIGSEGV, &toolFaults, nullptr);
    if (toolSpareStack.ss_flags & SS_DISABLE) {
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        sigaltstack(&none, nullptr);
    } else {
        sigaltstack(&toolSpareStack, nullptr);
    }
    return result;
}

// The program is compiled in two halves: its straight-line code on the fast
// path (a large program's in parts, one per core), its loops, recursion and
// small functions optimised. The run-time helpers arrive compiled already,
// built with the tool.
bool LLVMGenerator::compileForThisProcess(std::vector<std::unique_ptr<llvm::MemoryBuffer>>& objects) {
    LLVMInitializeX86TargetInfo();
    LLVMInitializeX86Target();
    LLVMInitializeX86TargetMC();
    LLVMInitializeX86AsmPrinter();
    if (!module) return fail("🚨 இர்வம் மாட்யூல் இல்லை!");
    limitToInProcessBudget(*module);
    std::unique_ptr<llvm::Module> optimised = splitOptimisedFunctions(*module);
    reachLibraryIndirectly(*module, optimised.get());
    if (optimised) reachLibraryIndirectly(*optimised, module.get());
    callFrequentHelpersNearby(*module);

    TargetMachineMaker fast = [] { return hostMachine(llvm::CodeGenOpt::None); };
    std::unique_ptr<llvm::TargetMachine> thorough = hostMachine(llvm::CodeGenOpt::Aggressive);
    if (!thorough) return fail(kEngineFailed, "x86-64");
    ObjectsInMaking fastObjects = startMachineCode(*module, fast, std::thread::hardware_concurrency());
    // The optimised half is made here while the fast half's parts are made on their threads.
    std::unique_ptr<llvm::MemoryBuffer> optimisedObject;
    if (optimised) {
        optimiseModule(*optimised, *thorough, OptimiserEffort::InProcess);
        optimisedObject = compileToObject(*optimised, *thorough);
    }
    objects = fastObjects.take();
    if (optimised) objects.push_back(std::move(optimisedObject));
    module.reset();
    for (auto const& object : objects)
        if (!object) return fail(kEmissionFailed);
    return true;
}

bool LLVMGenerator::executeJIT(int argc, char** argv, int* exitCode) {
    std::vector<std::unique_ptr<llvm::MemoryBuffer>> objects;
    if (!compileForThisProcess(objects)) return false;
    std::vector<llvm::MemoryBufferRef> references;
    for (auto const& object : objects) references.push_back(object->getMemBufferRef());
    std::string problem;
    std::unique_ptr<LoadedProgram> program = LoadedProgram::load(references, problem);
    if (!program) return fail(problem.c_str());
    int result = program->run(argc, argv);
    if (exitCode) *exitCode = result;
    return true;
}
