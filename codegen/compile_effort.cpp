// How hard each function is compiled: the plan, the optimising pipeline and the split into a fast and an optimised module.
#include "codegen/compile_effort.h"

#include <set>
#include <string>
#include <vector>

#include <llvm/Analysis/CFG.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/PassManager.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Passes/StandardInstrumentations.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Transforms/InstCombine/InstCombine.h>
#include <llvm/Transforms/Scalar/LoopUnrollPass.h>
#include <llvm/Transforms/Scalar/SimplifyCFG.h>
#include <llvm/Transforms/Utils/Cloning.h>
#include <llvm/Transforms/Utils/ValueMapper.h>

namespace {
// A function this small costs the optimiser next to nothing, and it may be
// called from a loop, where inlining it pays.
constexpr unsigned kSmallFunctionInstructions = 500;
// What an in-process run may hand the optimiser: the loops of any ordinary
// program fit many times over, while the optimiser's time stays a few tens
// of milliseconds.
constexpr unsigned kInProcessOptimisedInstructions = 4000;
// A self-recursive function this small (as generated, before any
// optimisation) doubles in size at most once when a level of its recursion
// is inlined; more than two calls of itself would make it grow too fast.
constexpr unsigned kSelfInlinedInstructions = 100;
constexpr size_t kSelfInlinedCalls = 2;
// Given to unnamed module values, so that both halves of a split name them alike.
const char* const kUnnamedValueName = "__irvam_unnamed";

bool hasLoop(llvm::Function const& function) {
    llvm::SmallVector<std::pair<llvm::BasicBlock const*, llvm::BasicBlock const*>, 8> backEdges;
    llvm::FindFunctionBackedges(function, backEdges);
    return !backEdges.empty();
}

// The defined functions a function calls directly.
std::vector<llvm::Function const*> definedCallees(llvm::Function const& function) {
    std::vector<llvm::Function const*> callees;
    for (llvm::BasicBlock const& block : function)
        for (llvm::Instruction const& instruction : block)
            if (auto const* call = llvm::dyn_cast<llvm::CallBase>(&instruction))
                if (llvm::Function const* callee = call->getCalledFunction())
                    if (!callee->isDeclaration()) callees.push_back(callee);
    return callees;
}

// True when some chain of direct calls leads from the function back to it.
bool isRecursive(llvm::Function const& function) {
    std::set<llvm::Function const*> seen;
    std::vector<llvm::Function const*> pending = definedCallees(function);
    while (!pending.empty()) {
        llvm::Function const* next = pending.back();
        pending.pop_back();
        if (next == &function) return true;
        if (!seen.insert(next).second) continue;
        for (llvm::Function const* callee : definedCallees(*next)) pending.push_back(callee);
    }
    return false;
}

// Top-level code runs once: only its loops run often enough to repay the
// optimiser. Other functions may be called any number of times.
bool worthOptimising(llvm::Function const& function, bool topLevel) {
    if (hasLoop(function)) return true;
    if (topLevel) return false;
    return function.getInstructionCount() <= kSmallFunctionInstructions || isRecursive(function);
}

void markFast(llvm::Function& function) {
    function.removeFnAttr(llvm::Attribute::AlwaysInline);
    function.addFnAttr(llvm::Attribute::NoInline);
    function.addFnAttr(llvm::Attribute::OptimizeNone);
}

// Makes a module-local value visible to the other half of a split, under its own name.
void exposeToSibling(llvm::GlobalValue& value) {
    if (!value.hasLocalLinkage()) return;
    value.setLinkage(llvm::GlobalValue::ExternalLinkage);
    value.setVisibility(llvm::GlobalValue::HiddenVisibility);
}

// A small function calling itself once or twice (the shape of fib) gets a
// copy of its own body in place of each of those calls: half as many calls
// run, and the optimiser sees two levels of the recursion at once, where it
// may merge a call the two levels both make.
void inlineOneLevelOfSelfCalls(llvm::Function& function) {
    if (function.getInstructionCount() > kSelfInlinedInstructions) return;
    std::vector<llvm::CallBase*> selfCalls;
    for (llvm::Instruction& instruction : llvm::instructions(function))
        if (auto* call = llvm::dyn_cast<llvm::CallBase>(&instruction))
            if (call->getCalledFunction() == &function) selfCalls.push_back(call);
    if (selfCalls.empty() || selfCalls.size() > kSelfInlinedCalls) return;
    // The copy's own calls still name the function itself.
    llvm::ValueToValueMapTy map;
    llvm::Function* copy = llvm::CloneFunction(&function, map);
    for (llvm::CallBase* call : selfCalls) {
        call->setCalledFunction(copy);
        llvm::InlineFunctionInfo info;
        if (!llvm::InlineFunction(*call, info).isSuccess()) call->setCalledFunction(&function);
    }
    copy->eraseFromParent();
}
}  // namespace

void planCompileEffort(llvm::Module& module, std::function<bool(llvm::Function const&)> const& isTopLevel) {
    for (llvm::Function& function : module) {
        if (function.isDeclaration()) continue;
        // Nothing the program calls unwinds (the helpers and the library are
        // C), so no function needs unwind tables: the code generator writes none.
        function.addFnAttr(llvm::Attribute::NoUnwind);
        if (function.hasFnAttribute(llvm::Attribute::OptimizeNone)) continue;
        bool topLevel = isTopLevel(function) || function.getName() == "main";
        if (!worthOptimising(function, topLevel)) markFast(function);
    }
}

void limitToInProcessBudget(llvm::Module& module) {
    std::vector<llvm::Function*> withLoops, others;
    for (llvm::Function& function : module) {
        if (!isOptimisedFunction(function)) continue;
        (hasLoop(function) ? withLoops : others).push_back(&function);
    }
    unsigned spent = 0;
    for (auto* list : {&withLoops, &others}) {
        for (llvm::Function* function : *list) {
            spent += function->getInstructionCount();
            if (spent > kInProcessOptimisedInstructions) markFast(*function);
        }
    }
}

bool isOptimisedFunction(llvm::Function const& function) {
    return !function.isDeclaration() && !function.hasFnAttribute(llvm::Attribute::OptimizeNone);
}

void optimiseModule(llvm::Module& module, llvm::TargetMachine& machine, OptimiserEffort effort) {
    llvm::LoopAnalysisManager loops;
    llvm::FunctionAnalysisManager functions;
    llvm::CGSCCAnalysisManager callGraph;
    llvm::ModuleAnalysisManager modules;
    // The standard instrumentation is what makes the passes skip optnone functions.
    llvm::PassInstrumentationCallbacks callbacks;
    llvm::StandardInstrumentations instrumentation(false);
    instrumentation.registerCallbacks(callbacks, &functions);
    llvm::PassBuilder builder(&machine, llvm::PipelineTuningOptions(), llvm::None, &callbacks);
    builder.registerModuleAnalyses(modules);
    builder.registerCGSCCAnalyses(callGraph);
    builder.registerFunctionAnalyses(functions);
    builder.registerLoopAnalyses(loops);
    builder.crossRegisterProxies(loops, functions, callGraph, modules);
    // The simplification half of the standard pipeline: inlining, mem2reg,
    // instcombine, GVN and the loop passes. The vectorisers and the loop
    // passes that share their memory-access analysis are left out: in this
    // LLVM that analysis reads the element type of a pointer, which opaque
    // pointers do not have, and crashes on a loop that indexes a list.
    // In this process the lighter level: the same passes but EarlyCSE for
    // GVN and a smaller inlining budget, at about half the compile time.
    llvm::OptimizationLevel level =
        effort == OptimiserEffort::InProcess ? llvm::OptimizationLevel::O1 : llvm::OptimizationLevel::O2;
    std::vector<llvm::Function*> optimised;
    for (llvm::Function& function : module)
        if (isOptimisedFunction(function)) optimised.push_back(&function);
    // A native build's pipeline turns a self-call ending the function into a
    // loop, as C's does (the second call of fib); the copy would keep it a call.
    if (effort == OptimiserEffort::InProcess)
        for (llvm::Function* function : optimised) inlineOneLevelOfSelfCalls(*function);
    llvm::ModulePassManager passes = builder.buildModuleSimplificationPipeline(level, llvm::ThinOrFullLTOPhase::None);
    // A native build also unrolls its small loops, as the standard pipeline's
    // second half would (its vectorisers stay out): a loop of a few
    // instructions then spends fewer of them counting its turns.
    if (effort == OptimiserEffort::Native) {
        llvm::FunctionPassManager late;
        late.addPass(llvm::LoopUnrollPass(llvm::LoopUnrollOptions(level.getSpeedupLevel())));
        late.addPass(llvm::InstCombinePass());
        late.addPass(llvm::SimplifyCFGPass());
        passes.addPass(llvm::createModuleToFunctionPassAdaptor(std::move(late)));
    }
    passes.run(module, modules);
}

std::unique_ptr<llvm::Module> splitOptimisedFunctions(llvm::Module& module) {
    std::vector<llvm::Function*> moved;
    for (llvm::Function& function : module)
        if (isOptimisedFunction(function)) moved.push_back(&function);
    if (moved.empty()) return nullptr;

    for (llvm::GlobalValue& value : module.global_values())
        if (!value.hasName()) value.setName(kUnnamedValueName);
    llvm::ValueToValueMapTy map;
    std::unique_ptr<llvm::Module> optimised = llvm::CloneModule(module, map, [](llvm::GlobalValue const* value) {
        auto const* function = llvm::dyn_cast<llvm::Function>(value);
        return function && isOptimisedFunction(*function);
    });

    // The fast half keeps a declaration of each moved function; what it still calls must be visible.
    for (llvm::Function* function : moved) function->deleteBody();
    for (llvm::Function* function : moved) {
        llvm::Function* copy = optimised->getFunction(function->getName());
        if (function->use_empty()) {
            function->eraseFromParent();
        } else {
            function->setVisibility(llvm::GlobalValue::HiddenVisibility);
            function->setDSOLocal(true);
            exposeToSibling(*copy);
        }
    }
    // What the optimised half reads of the fast half's definitions.
    for (llvm::GlobalValue& value : optimised->global_values()) {
        if (!value.isDeclaration() || value.use_empty()) continue;
        llvm::GlobalValue* original = module.getNamedValue(value.getName());
        if (!original || original->isDeclaration()) continue;
        exposeToSibling(*original);
        value.setVisibility(original->getVisibility());
        value.setDSOLocal(original->isDSOLocal());
    }
    return optimised;
}
