// Machine code on every core: a large module cut into linkable parts, each compiled to an object on a thread of its own.
#include "codegen/machine_code_parts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

#include <llvm/Bitcode/BitcodeReader.h>
#include <llvm/Bitcode/BitcodeWriter.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Module.h>
#include <llvm/Support/Error.h>
#include <llvm/Support/SmallVectorMemoryBuffer.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>

namespace {
// Below this many instructions a part costs more to write and read back than
// its thread saves: about fifty milliseconds of the fast path's work.
constexpr size_t kInstructionsPerPart = 10000;
const char* const kLocalPrefix = "__irvam_local.";

size_t instructionCount(llvm::Module const& module) {
    size_t count = 0;
    for (llvm::Function const& function : module) count += function.getInstructionCount();
    return count;
}

// Every local symbol becomes a hidden one of a name no helper has: the parts
// then reach each other's definitions, and only each other's.
void exposeLocalsUnderOwnNames(llvm::Module& module) {
    for (llvm::GlobalValue& value : module.global_values()) {
        if (!value.hasLocalLinkage()) continue;
        value.setName(kLocalPrefix + value.getName());
        value.setLinkage(llvm::GlobalValue::ExternalLinkage);
        value.setVisibility(llvm::GlobalValue::HiddenVisibility);
    }
}

// Every definition's part, by name: the functions, largest first, each to
// the part with the least work so far (the code generator's time follows the
// instruction count); the variables and constants in turn.
using PartOfName = std::unordered_map<std::string, unsigned>;
PartOfName balancedParts(llvm::Module const& module, unsigned parts) {
    PartOfName partOf;
    std::vector<std::pair<size_t, llvm::Function const*>> functions;
    for (llvm::Function const& function : module)
        if (!function.isDeclaration()) functions.emplace_back(function.getInstructionCount(), &function);
    std::stable_sort(functions.begin(), functions.end(),
                     [](auto const& a, auto const& b) { return a.first > b.first; });
    using Load = std::pair<size_t, unsigned>;  // work so far, part
    std::priority_queue<Load, std::vector<Load>, std::greater<Load>> lightest;
    for (unsigned part = 0; part < parts; ++part) lightest.push({0, part});
    for (auto const& [size, function] : functions) {
        Load load = lightest.top();
        lightest.pop();
        partOf[function->getName().str()] = load.second;
        lightest.push({load.first + size + 1, load.second});
    }
    unsigned next = 0;
    for (llvm::GlobalVariable const& variable : module.globals())
        if (!variable.isDeclaration()) partOf[variable.getName().str()] = next++ % parts;
    return partOf;
}

// One part, read from the whole module's bitcode into a context of its own:
// only the part's own function bodies are read; every other definition
// becomes a declaration, defined by the part that owns it.
std::unique_ptr<llvm::MemoryBuffer> compilePart(std::shared_ptr<llvm::SmallVector<char, 0> const> bitcode,
                                                std::shared_ptr<PartOfName const> partOf, unsigned part,
                                                TargetMachineMaker const& makeMachine) {
    llvm::LLVMContext context;
    context.enableOpaquePointers();
    context.setDiscardValueNames(true);
    llvm::MemoryBufferRef bytes(llvm::StringRef(bitcode->data(), bitcode->size()), "part");
    llvm::Expected<std::unique_ptr<llvm::Module>> read = llvm::getLazyBitcodeModule(bytes, context);
    if (!read) {
        llvm::consumeError(read.takeError());
        return nullptr;
    }
    llvm::Module& module = **read;
    auto owns = [&](llvm::GlobalValue const& value) {
        auto found = partOf->find(value.getName().str());
        return found != partOf->end() && found->second == part;
    };
    for (llvm::Function& function : module) {
        if (function.isDeclaration() || owns(function)) continue;
        // Its body is never read.
        function.deleteBody();
        function.setIsMaterializable(false);
    }
    for (llvm::GlobalVariable& variable : module.globals())
        if (!variable.isDeclaration() && !owns(variable)) variable.setInitializer(nullptr);
    if (llvm::Error error = module.materializeAll()) {
        llvm::consumeError(std::move(error));
        return nullptr;
    }
    std::unique_ptr<llvm::TargetMachine> machine = makeMachine();
    if (!machine) return nullptr;
    return compileToObject(module, *machine);
}
}  // namespace

unsigned partsFor(size_t instructions, unsigned cores) {
    size_t parts = instructions / kInstructionsPerPart;
    return static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(parts, std::max(cores, 1u))));
}

std::unique_ptr<llvm::MemoryBuffer> compileToObject(llvm::Module& module, llvm::TargetMachine& machine) {
    module.setDataLayout(machine.createDataLayout());
    module.setTargetTriple(machine.getTargetTriple().str());
    llvm::SmallVector<char, 0> bytes;
    llvm::raw_svector_ostream stream(bytes);
    llvm::legacy::PassManager passes;
    llvm::MCContext* unused = nullptr;
    // The module was verified when it was made.
    if (machine.addPassesToEmitMC(passes, unused, stream, true)) return nullptr;
    passes.run(module);
    return std::make_unique<llvm::SmallVectorMemoryBuffer>(std::move(bytes), module.getName(), false);
}

ObjectsInMaking startMachineCode(llvm::Module& module, TargetMachineMaker const& makeMachine, unsigned cores) {
    ObjectsInMaking objects;
    unsigned parts = partsFor(instructionCount(module), cores);
    if (parts == 1) {
        std::unique_ptr<llvm::TargetMachine> machine = makeMachine();
        if (machine) objects.whole_ = compileToObject(module, *machine);
        return objects;
    }
    exposeLocalsUnderOwnNames(module);
    auto partOf = std::make_shared<PartOfName const>(balancedParts(module, parts));
    // The module is written out once; each thread reads what its part needs.
    auto bitcode = std::make_shared<llvm::SmallVector<char, 0>>();
    llvm::raw_svector_ostream stream(*bitcode);
    llvm::WriteBitcodeToFile(module, stream);
    std::shared_ptr<llvm::SmallVector<char, 0> const> written = bitcode;
    for (unsigned part = 0; part < parts; ++part)
        objects.parts_.push_back(std::async(std::launch::async, [written, partOf, part, makeMachine] {
            return compilePart(written, partOf, part, makeMachine);
        }));
    return objects;
}

std::vector<std::unique_ptr<llvm::MemoryBuffer>> ObjectsInMaking::take() {
    std::vector<std::unique_ptr<llvm::MemoryBuffer>> taken;
    if (whole_) taken.push_back(std::move(whole_));
    for (auto& part : parts_) taken.push_back(part.get());
    if (taken.empty()) taken.push_back(nullptr);
    parts_.clear();
    return taken;
}
