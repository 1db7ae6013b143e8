// Which program functions can hand a run-time error to their caller, and the removal of the checks after calls of the others.
#include "codegen/error_passing.h"

#include <map>
#include <set>
#include <vector>

#include <llvm/Analysis/ConstantFolding.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/Utils/Local.h>

#include "codegen/call_chains.h"

namespace {
// What a function leaves in the pending error for its caller: an error of its
// own (raised in it, or passed on from a call whose callee is not known), or
// the errors of the functions it calls, passed on.
struct PassedErrors {
    bool raisesItself = false;
    std::vector<llvm::Function const*> passesOnFrom;
};

// The program function whose call the check starting with this read
// follows (the generator reads the pending error right after the call);
// null when the callee is not known (a lambda value).
llvm::Function const* checkedCallee(llvm::LoadInst const& read) {
    auto const* call = llvm::dyn_cast_or_null<llvm::CallBase>(read.getPrevNode());
    if (!call) return nullptr;
    llvm::Function const* callee = call->getCalledFunction();
    return callee && !callee->isDeclaration() ? callee : nullptr;
}

// Every function that can leave an error for its caller: those raising one
// themselves, then whoever passes on an error of one of them, until nothing
// changes. A function that only passes on its own errors (plain recursion)
// stays out.
std::set<llvm::Function const*> raisingFunctions(std::map<llvm::Function const*, PassedErrors> const& passed) {
    CallersOf passersOn;
    std::vector<llvm::Function const*> raisingThemselves;
    for (auto const& [function, errors] : passed) {
        for (llvm::Function const* callee : errors.passesOnFrom) passersOn[callee].push_back(function);
        if (errors.raisesItself) raisingThemselves.push_back(function);
    }
    return seedsAndTheirCallers(raisingThemselves, passersOn);
}

// The read is known to find null: the check it starts goes the good way,
// and its error block, now unreachable, goes.
void foldCheck(llvm::LoadInst* read, std::set<llvm::Function*>& changed) {
    llvm::Function* function = read->getFunction();
    llvm::DataLayout const& layout = function->getParent()->getDataLayout();
    std::vector<llvm::Instruction*> users;
    for (llvm::User* user : read->users())
        if (auto* instruction = llvm::dyn_cast<llvm::Instruction>(user)) users.push_back(instruction);
    read->replaceAllUsesWith(llvm::Constant::getNullValue(read->getType()));
    read->eraseFromParent();
    for (llvm::Instruction* user : users) {
        auto* compare = llvm::dyn_cast<llvm::ICmpInst>(user);
        if (!compare) continue;
        llvm::Constant* folded = llvm::ConstantFoldInstruction(compare, layout);
        if (!folded) continue;
        std::vector<llvm::BasicBlock*> branching;
        for (llvm::User* branch : compare->users())
            if (auto* terminator = llvm::dyn_cast<llvm::BranchInst>(branch)) branching.push_back(terminator->getParent());
        compare->replaceAllUsesWith(folded);
        compare->eraseFromParent();
        for (llvm::BasicBlock* block : branching) llvm::ConstantFoldTerminator(block);
    }
    changed.insert(function);
}
}  // namespace

void removeImpossibleErrorChecks(llvm::Module& module) {
    llvm::GlobalVariable* pendingError = module.getGlobalVariable(kPendingErrorName, true);
    if (!pendingError) return;
    std::map<llvm::Function const*, PassedErrors> passed;
    std::vector<llvm::LoadInst*> checks;
    for (llvm::User* user : pendingError->users()) {
        if (auto* read = llvm::dyn_cast<llvm::LoadInst>(user)) {
            checks.push_back(read);
            continue;
        }
        auto* store = llvm::dyn_cast<llvm::StoreInst>(user);
        // Any other use might let an error in unseen: every check stays.
        if (!store || store->getPointerOperand() != pendingError) return;
        llvm::Value* stored = store->getValueOperand();
        if (llvm::isa<llvm::ConstantPointerNull>(stored)) continue;  // a check taking the error
        PassedErrors& errors = passed[store->getFunction()];
        auto* passedOn = llvm::dyn_cast<llvm::LoadInst>(stored);
        llvm::Function const* callee =
            passedOn && passedOn->getPointerOperand() == pendingError ? checkedCallee(*passedOn) : nullptr;
        if (callee) errors.passesOnFrom.push_back(callee);
        else errors.raisesItself = true;
    }

    std::set<llvm::Function const*> raising = raisingFunctions(passed);
    std::set<llvm::Function*> changed;
    for (llvm::LoadInst* read : checks) {
        llvm::Function const* callee = checkedCallee(*read);
        if (callee && !raising.count(callee)) foldCheck(read, changed);
    }
    for (llvm::Function* function : changed) llvm::removeUnreachableBlocks(*function);
}
