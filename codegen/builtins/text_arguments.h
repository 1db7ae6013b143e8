// How the text and file built-ins read their arguments: by place, and as texts.
#pragma once

#include <cstddef>

#include <llvm/IR/Value.h>

#include "parser/ast_base.h"

class Emitter;

// Argument k's expression; a named argument counts by its place, like the others.
Expression const* argumentNode(CallExpression const& call, size_t k);

// Argument k evaluated as a text; null when it gives no value. A pointer is a
// text already; a 64-bit value may be a dynamic value holding one (an element,
// an argument), which the run-time text test tells in console mode and pointer
// coercion takes in web mode; any other value is written as text.
llvm::Value* textArgument(Emitter& generator, CallExpression const& call, size_t k);
