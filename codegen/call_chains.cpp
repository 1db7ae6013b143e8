// Chains of calls between a module's functions, followed backwards from the callees.
#include "codegen/call_chains.h"

// Walks the caller map with a worklist: the by-value seeds vector is itself the stack, consumed
// while the result set grows.
std::set<llvm::Function const*> seedsAndTheirCallers(std::vector<llvm::Function const*> seeds,
                                                     CallersOf const& callers) {
    std::set<llvm::Function const*> reached(seeds.begin(), seeds.end());
    while (!seeds.empty()) {
        llvm::Function const* next = seeds.back();
        seeds.pop_back();
        auto found = callers.find(next);
        if (found == callers.end()) continue;
        // A caller is pushed only when first reached, so functions that call each other cannot
        // keep the loop running.
        for (llvm::Function const* caller : found->second)
            if (reached.insert(caller).second) seeds.push_back(caller);
    }
    return reached;
}
