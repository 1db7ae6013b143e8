// The run-time helpers embedded in the tool at build time: as LLVM bitcode, and compiled for x86-64.
#pragma once

#include <cstddef>

// Linked into a native build's module, where the optimiser may inline them.
extern const unsigned char kRuntimeBitcode[];
extern const std::size_t kRuntimeBitcodeSize;

// The same helpers as a relocatable x86-64 object (small code model,
// position independent), loaded beside an in-process run's own code.
extern const unsigned char kRuntimeObject[];
extern const std::size_t kRuntimeObjectSize;
