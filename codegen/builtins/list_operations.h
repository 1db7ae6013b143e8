// The list steps shared by the name calls (lists.cpp) and the receiver methods (list_methods.cpp).
#pragma once

#include <llvm/IR/Value.h>

#include "codegen/llvm_generator.h"

// ஞவ-314 of taking the last element of an empty list.
extern const RuntimeError kPopOfEmptyList;

llvm::Value* emitListRemove(LLVMGenerator& g, llvm::Value* list, llvm::Value* index);
llvm::Value* emitListReverse(LLVMGenerator& g, llvm::Value* list);
llvm::Value* emitListSort(LLVMGenerator& g, llvm::Value* list);
// A new list; out of memory is the coded run-time error.
llvm::Value* emitListConcat(LLVMGenerator& g, llvm::Value* first, llvm::Value* second);
llvm::Value* emitListPop(LLVMGenerator& g, llvm::Value* list);
