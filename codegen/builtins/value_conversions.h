// Argument conversions the maths and console built-ins share: any value as an integer, a decimal or a text.
#pragma once

#include <initializer_list>

#include <llvm/IR/Value.h>

#include "parser/ast_base.h"

class Emitter;

namespace builtin_values {
// Argument `index` of the call, evaluated; null when the call has no such
// argument or it yields no value.
llvm::Value* evaluatedArgument(Emitter& g, CallExpression const& call, size_t index);

// A run-time helper of the module by name, called with the arguments.
llvm::Value* callHelper(Emitter& g, const char* name, std::initializer_list<llvm::Value*> arguments);

// The i64 a value stands for: a text by its digits, a decimal toward zero, a
// truth value as 0 or 1; an i64 that may be a dynamic value is looked up in
// the registry at run time (a text or a boxed decimal converts, an integer
// stays). Null gives 0.
llvm::Value* integerOf(Emitter& g, llvm::Value* value);

// A decimal toward zero as an i64; out of range it holds at the nearest end.
llvm::Value* wholeOf(Emitter& g, llvm::Value* decimal);

// The double a value stands for, by the same rules. Null gives 0.0.
llvm::Value* decimalOf(Emitter& g, llvm::Value* value);

// A text to hand to the C library: a text itself, anything else as printing shows it.
llvm::Value* textOf(Emitter& g, llvm::Value* value);
}  // namespace builtin_values
