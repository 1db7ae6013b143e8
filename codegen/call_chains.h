// Chains of calls between a module's functions, followed backwards from the callees.
#pragma once

#include <map>
#include <set>
#include <vector>

namespace llvm {
class Function;
}  // namespace llvm

using CallersOf = std::map<llvm::Function const*, std::vector<llvm::Function const*>>;

// The seeds and every function from which some chain of calls in CALLERS reaches one of them.
std::set<llvm::Function const*> seedsAndTheirCallers(std::vector<llvm::Function const*> seeds,
                                                     CallersOf const& callers);
