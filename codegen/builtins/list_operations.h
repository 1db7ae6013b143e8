// The list steps shared by the name calls (lists.cpp) and the receiver methods (list_methods.cpp).
#pragma once

#include <llvm/IR/Value.h>

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"

// ஞவ-314 of taking the last element of an empty list.
extern const RuntimeError kPopOfEmptyList;

llvm::Value* emitListRemove(Emitter& g, llvm::Value* list, llvm::Value* index);
llvm::Value* emitListReverse(Emitter& g, llvm::Value* list);
llvm::Value* emitListSort(Emitter& g, llvm::Value* list);
// A new list; out of memory is the coded run-time error.
llvm::Value* emitListConcat(Emitter& g, llvm::Value* first, llvm::Value* second);
llvm::Value* emitListPop(Emitter& g, llvm::Value* list);
