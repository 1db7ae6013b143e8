// The call-depth count of a console program: carried in a register from one program function to the next.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace llvm {
class Function;
class LoadInst;
class Module;
}  // namespace llvm

// The twin's name is its door's with this added.
inline constexpr const char* kCallDepthTwinSuffix = ".depth";

// Each read is the entry of a counted program function: it reads the count
// of program functions entered and not yet left (a global) and compares it
// with the limit. This gives each of those functions a twin that takes the
// count as a hidden last argument: the twins call one another directly with
// the count plus one, which costs no memory access, so a recursion stays as
// cheap as C's and the optimiser may still turn it into a loop. The function
// itself becomes the door for every other caller (a lambda value, a design's
// method through its table): it reads the global and calls its twin. Around a
// twin's call of anything that may come back through a door, the global holds
// the twin's own count, then what it held before. Top-level code (TOP_LEVEL:
// the program's body and its parts) runs where the count is 0 and calls the
// twins directly with 0. The limit falls at the same depth as when every
// function kept the global itself.
void passCallDepthInRegisters(llvm::Module& module, std::vector<llvm::LoadInst*> const& entryReads,
                              std::set<llvm::Function const*> const& topLevel, int64_t limit);
