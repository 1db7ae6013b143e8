// How run-time errors travel from a program function to its caller, and the checks that can never fire.
#pragma once

namespace llvm {
class Module;
}  // namespace llvm

// The caught text of a run-time error raised in a program function that no
// try block of its own encloses: its caller takes it from here right after the
// call (and sets it back to null), so the error travels to the nearest try
// block of the running program. Between calls it is always null.
inline constexpr const char* kPendingErrorName = "__tamil_pending_error";

// A function that never leaves an error here for its caller (nothing in it
// raises one, and whatever it calls directly never does either) makes the
// check after each call of it dead: this removes those checks, so that its
// callers are plain code the optimiser can turn into loops. Calls through a
// lambda value keep their checks.
void removeImpossibleErrorChecks(llvm::Module& module);
