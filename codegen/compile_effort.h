// How hard each function is compiled: straight-line code the fast way, loops, recursion and small helpers optimised.
#pragma once

#include <functional>
#include <memory>

namespace llvm {
class Function;
class Module;
class TargetMachine;
}  // namespace llvm

// Marks every function that cannot repay optimisation (top-level code
// without a loop, a long function without a loop or recursion) as
// optnone and noinline: the optimiser passes it by and the code generator
// takes its fast path for it. Top-level code is what isTopLevel says, and main.
void planCompileEffort(llvm::Module& module, std::function<bool(llvm::Function const&)> const& isTopLevel);

// A run in this process pays for its compilation every time: past a budget of
// optimised instructions (loops first, in the order they were written), the
// remaining functions take the fast path too, so that the optimiser's share
// of a run stays bounded however many functions a program has.
void limitToInProcessBudget(llvm::Module& module);

// A definition the plan left to be optimised.
bool isOptimisedFunction(llvm::Function const& function);

// How much the optimiser may spend: a run in this process pays for its
// compilation every time, a native build once.
enum class OptimiserEffort { InProcess, Native };

// The optimising pipeline (inlining of small functions, mem2reg, instcombine,
// the loop passes) over the module; marked functions are left as they are.
void optimiseModule(llvm::Module& module, llvm::TargetMachine& machine, OptimiserEffort effort);

// Moves the definitions to be optimised into a module of their own (null when
// there are none). Whatever one module uses of the other becomes a visible
// symbol of the same name, so that their two objects link into one program.
std::unique_ptr<llvm::Module> splitOptimisedFunctions(llvm::Module& module);
