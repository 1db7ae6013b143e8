// The run-time helpers embedded in the tool at build time: as LLVM bitcode, and compiled for x86-64 three ways.
#pragma once

#include <cstddef>

// Linked into a module that must carry its own helpers (the recording
// tool's runs), where the optimiser may inline them.
extern const unsigned char kRuntimeBitcode[];
extern const std::size_t kRuntimeBitcodeSize;

// The same helpers as a relocatable x86-64 object (small code model,
// position independent), loaded beside an in-process run's own code.
extern const unsigned char kRuntimeObject[];
extern const std::size_t kRuntimeObjectSize;

// The same object linked as a shared object, opened by the system's loader
// for an in-process run (the object above stands in when it cannot be opened).
extern const unsigned char kRuntimeSharedObject[];
extern const std::size_t kRuntimeSharedObjectSize;

// The same helpers for native builds: an object of its own, a section per
// function and per datum, linked beside the program's object.
extern const unsigned char kRuntimeNativeObject[];
extern const std::size_t kRuntimeNativeObjectSize;
