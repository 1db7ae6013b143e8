// The generator's side of the web runtime interface: every call into the runtime takes its function from here.
#pragma once

#include <string_view>
#include <vector>

#include <llvm/IR/Function.h>

#include "codegen/helper_function.h"

class Emitter;

// The web runtime's function of that name, declared in the module when it lacks it, with the type the
// interface description (runtime/web/web_interface.def) gives it. A name the description lacks is a fault
// of the generator and stops it.
llvm::Function* webRuntimeFunction(Emitter& generator, std::string_view name);

// Every function the generator may declare, as rows of the description: those every module declares, in
// order, then those declared where called.
std::vector<Declaration> webRuntimeDeclarations();
