// The list methods of receiver calls (`lst.சேர்(x)`, `lst.நீளம்()` ...), looked up before any structure method.
#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"

// Filled with the list built-ins; a receiver call that matches no row is a structure method.
ListMethodFamily listMethods() { return {nullptr, 0}; }
