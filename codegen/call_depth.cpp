// The call-depth count carried as a hidden argument between program functions, with a door for every other caller.
#include "codegen/call_depth.h"

#include <map>
#include <set>

#include <llvm/IR/Constants.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>

#include "codegen/call_chains.h"

namespace {
using Twins = std::map<llvm::Function const*, llvm::Function*>;  // each door's twin

// The twin takes the door's arguments and the count; the door's body moves
// into it, reading the count from its last argument instead of the global.
llvm::Function* moveBodyToTwin(llvm::Function& door, llvm::LoadInst* entryRead) {
    llvm::FunctionType* type = door.getFunctionType();
    std::vector<llvm::Type*> params(type->param_begin(), type->param_end());
    params.push_back(entryRead->getType());
    auto* twin = llvm::Function::Create(llvm::FunctionType::get(type->getReturnType(), params, false),
                                        llvm::GlobalValue::InternalLinkage, door.getName() + kCallDepthTwinSuffix,
                                        door.getParent());
    twin->setAttributes(door.getAttributes());
    twin->getBasicBlockList().splice(twin->end(), door.getBasicBlockList());
    for (unsigned i = 0; i < door.arg_size(); ++i) {
        twin->getArg(i)->setName(door.getArg(i)->getName());
        door.getArg(i)->replaceAllUsesWith(twin->getArg(i));
    }
    llvm::Argument* depth = twin->getArg(door.arg_size());
    depth->setName("call_depth");
    entryRead->replaceAllUsesWith(depth);
    entryRead->eraseFromParent();
    return twin;
}

// A declared helper calls back into the program only when it is handed a
// function (the program's body, to run on its own stack).
bool handsOverAFunction(llvm::CallBase const& call) {
    for (llvm::Value const* argument : call.args())
        if (llvm::isa<llvm::Function>(argument->stripPointerCasts())) return true;
    return false;
}

// The call may reach a door without passing through a function of the
// program's defined code (a door itself, a value called, a helper given a function).
bool entersADoorItself(llvm::CallBase const& call, Twins const& twins) {
    llvm::Function const* callee = call.getCalledFunction();
    if (!callee) return !call.isInlineAsm();
    if (twins.count(callee)) return true;
    return callee->isDeclaration() && handsOverAFunction(call);
}

// The defined functions (doors and twins aside) from which some chain of
// calls may reach a door: those that enter one themselves, then their
// callers, and so on.
std::set<llvm::Function const*> functionsReachingDoors(llvm::Module const& module, Twins const& twins) {
    CallersOf callers;
    std::vector<llvm::Function const*> entering;
    for (llvm::Function const& function : module) {
        if (function.isDeclaration() || twins.count(&function)) continue;
        bool enters = false;
        for (llvm::Instruction const& instruction : llvm::instructions(function)) {
            auto const* call = llvm::dyn_cast<llvm::CallBase>(&instruction);
            if (!call) continue;
            if (entersADoorItself(*call, twins)) enters = true;
            else if (llvm::Function const* callee = call->getCalledFunction()) callers[callee].push_back(&function);
        }
        if (enters) entering.push_back(&function);
    }
    return seedsAndTheirCallers(entering, callers);
}

// A call of a door becomes a call of its twin given the count `deeper`.
llvm::CallInst* callTwinDirectly(llvm::CallInst* call, llvm::Function* twin, llvm::Value* deeper) {
    std::vector<llvm::Value*> arguments(call->arg_begin(), call->arg_end());
    arguments.push_back(deeper);
    auto* direct = llvm::CallInst::Create(twin, arguments, "", call);
    direct->setAttributes(call->getAttributes());
    direct->setCallingConv(call->getCallingConv());
    direct->setDebugLoc(call->getDebugLoc());
    direct->takeName(call);
    call->replaceAllUsesWith(direct);
    call->eraseFromParent();
    return direct;
}

// A twin that returns had room for its count: told so, the optimiser drops
// the check of the same count where a self-call became a loop (fib's second call).
void assumeRoomAfter(llvm::CallInst* call, llvm::Value* deeper, int64_t limit) {
    llvm::IRBuilder<> builder(call->getNextNode());
    builder.CreateAssumption(builder.CreateICmpSLT(deeper, builder.getInt64(limit)));
}

std::vector<llvm::CallInst*> callsIn(llvm::Function& function) {
    std::vector<llvm::CallInst*> calls;
    for (llvm::Instruction& instruction : llvm::instructions(function))
        if (auto* call = llvm::dyn_cast<llvm::CallInst>(&instruction)) calls.push_back(call);
    return calls;
}

// In a twin: a call of a door becomes a call of its twin with the count
// plus one; around any other call that may come back through a door, the
// global holds the count plus one, which that door reads, and then the count
// again: so no call changes the global as its caller sees it.
void rewriteCallsOfTwin(llvm::Function& twin, Twins const& twins, std::set<llvm::Function const*> const& reaching,
                        llvm::GlobalVariable* global, int64_t limit) {
    llvm::Argument* depth = twin.getArg(twin.arg_size() - 1);
    llvm::IRBuilder<> builder(&*twin.getEntryBlock().getFirstInsertionPt());
    llvm::Value* deeper = builder.CreateAdd(depth, builder.getInt64(1), "deeper");
    for (llvm::CallInst* call : callsIn(twin)) {
        llvm::Function* callee = call->getCalledFunction();
        auto found = callee ? twins.find(callee) : twins.end();
        if (found != twins.end()) {
            assumeRoomAfter(callTwinDirectly(call, found->second, deeper), deeper, limit);
        } else if (entersADoorItself(*call, twins) || (callee && reaching.count(callee))) {
            new llvm::StoreInst(deeper, global, call);
            new llvm::StoreInst(depth, global, call->getNextNode());
        }
    }
}

// Top-level code runs beneath every program function, where the count is 0:
// it calls the twins directly with 0, and a loop calling a method reads no global.
void rewriteCallsOfTopLevel(llvm::Function& function, Twins const& twins) {
    llvm::Value* bottom = llvm::ConstantInt::get(llvm::Type::getInt64Ty(function.getContext()), 0);
    for (llvm::CallInst* call : callsIn(function)) {
        llvm::Function* callee = call->getCalledFunction();
        auto found = callee ? twins.find(callee) : twins.end();
        if (found != twins.end()) callTwinDirectly(call, found->second, bottom);
    }
}

// The door reads the count its caller left in the global and runs the twin
// with it (which leaves the global as it found it).
void fillDoor(llvm::Function& door, llvm::Function* twin, llvm::GlobalVariable* global) {
    llvm::IRBuilder<> builder(llvm::BasicBlock::Create(door.getContext(), twin->getEntryBlock().getName(), &door));
    llvm::Value* depth = builder.CreateLoad(global->getValueType(), global, "call_depth");
    std::vector<llvm::Value*> arguments;
    for (llvm::Argument& argument : door.args()) arguments.push_back(&argument);
    arguments.push_back(depth);
    llvm::CallInst* result = builder.CreateCall(twin, arguments);
    if (door.getReturnType()->isVoidTy()) builder.CreateRetVoid();
    else builder.CreateRet(result);
}
}  // namespace

void passCallDepthInRegisters(llvm::Module& module, std::vector<llvm::LoadInst*> const& entryReads,
                              std::set<llvm::Function const*> const& topLevel, int64_t limit) {
    if (entryReads.empty()) return;
    auto* global = llvm::cast<llvm::GlobalVariable>(entryReads.front()->getPointerOperand());
    Twins twins;
    std::vector<llvm::Function*> doors;
    for (llvm::LoadInst* read : entryReads) {
        doors.push_back(read->getFunction());
        twins[doors.back()] = moveBodyToTwin(*doors.back(), read);
    }
    std::set<llvm::Function const*> reaching = functionsReachingDoors(module, twins);
    for (llvm::Function* door : doors) rewriteCallsOfTwin(*twins[door], twins, reaching, global, limit);
    for (llvm::Function& function : module)
        if (topLevel.count(&function)) rewriteCallsOfTopLevel(function, twins);
    for (llvm::Function* door : doors) fillDoor(*door, twins[door], global);
}
