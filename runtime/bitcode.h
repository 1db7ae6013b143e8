// The run-time helpers' LLVM bitcode, embedded in the tool at build time.
#pragma once

#include <cstddef>

extern const unsigned char kRuntimeBitcode[];
extern const std::size_t kRuntimeBitcodeSize;
