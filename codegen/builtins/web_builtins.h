// What the web built-ins share: their runtime functions, the web-application rule and their argument readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <llvm/IR/Function.h>
#include <llvm/IR/Value.h>

#include "codegen/web_runtime_interface.h"
#include "parser/ast_base.h"

class Emitter;

// "'<name>' வலைப் பயன்பாட்டுக்குள் மட்டுமே இயங்கும்": the detail of ஞவ-332 for such a call in a console program.
std::string webOnlyDetail(std::string const& name);

// Whether the program is built for the web runtime: it holds a web
// application, or the generator was set to web mode. Decided from the whole
// program, because function bodies are emitted before the application is met.
bool buildsForWebRuntime(Emitter& generator);

// ஞவ-332 at the call's line when the program is a console program: only the
// web build links the runtime these built-ins call, so the call could never
// resolve (the in-process run would abort, the native link fail).
void requireWebApplication(Emitter& generator, CallExpression const& call);
// The same for any other use of the web runtime by that name at that line.
void requireWebApplication(Emitter& generator, std::string const& name, int line);

// Argument k: a named argument counts by its place, like the others; null past the end.
Expression const* argumentAt(CallExpression const& call, size_t k);

// Argument k evaluated; null past the end or when it yields no value.
llvm::Value* evaluateArgument(Emitter& generator, CallExpression const& call, size_t k);

// A value the runtime takes as a text: a pointer as it is; a 64-bit integer
// of unknown kind (a dynamic value: an element, a map value) as the text
// address it holds; a number the program knows to be one (a number literal,
// an integer variable, a narrower integer) as its decimal text; a truth value
// as "மெய்" or "பொய்"; a decimal as its text. `node` is the value's expression, when known.
llvm::Value* asRuntimeText(Emitter& generator, llvm::Value* value, Expression const* node = nullptr);
