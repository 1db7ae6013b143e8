// What the web built-ins share: their runtime functions, the web-application rule and their argument readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <llvm/IR/Function.h>
#include <llvm/IR/Value.h>

#include "parser/ast.h"

class LLVMGenerator;

// The web runtime's function of that name (web_runtime_declarations.cpp),
// declared in the module when it lacks it; null for a name the table lacks.
llvm::Function* webRuntimeFunction(LLVMGenerator& generator, std::string_view name);

// "'<name>' வலைப் பயன்பாட்டுக்குள் மட்டுமே இயங்கும்": the detail of ஞவ-332 for such a call in a console program.
std::string webOnlyDetail(std::string const& name);

// Whether the program is built for the web runtime: it holds a web
// application, or the generator was set to web mode. Decided from the whole
// program, because function bodies are emitted before the application is met.
bool buildsForWebRuntime(LLVMGenerator& generator);

// ஞவ-332 at the call's line when the program is a console program: only the
// web build links the runtime these built-ins call, so the call could never
// resolve (the in-process run would abort, the native link fail).
void requireWebApplication(LLVMGenerator& generator, CallExpression const& call);

// Argument k: a named argument counts by its place, like the others; null past the end.
Expression const* argumentAt(CallExpression const& call, size_t k);

// Argument k evaluated; null past the end or when it yields no value.
llvm::Value* evaluateArgument(LLVMGenerator& generator, CallExpression const& call, size_t k);

// A value the runtime takes as a text: a pointer as it is, an integer (a
// dynamic value holding a text's address) as that address, a decimal as its
// text (a decimal has no address to pass).
llvm::Value* asRuntimeText(LLVMGenerator& generator, llvm::Value* value);
