// The collection built-ins: the element store behind `a[i] = v` and the range the for loop counts over.
#include "codegen/builtins/builtin_table.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

const char* const kRangeWord = "வரம்பு";

llvm::Value* BuiltinEmitters::indexStore(Emitter& generator, CallExpression const& call) {
    return generator.emitIndexStore(&call);
}

namespace {
const BuiltinFunction kRows[] = {
    // The parser turns `a[i] = v` into this call: container, index or key, value.
    {"_set_index_internal", {}, {3, 3}, BuiltinResult::Dynamic, &BuiltinEmitters::indexStore},
    // The for loop reads the bounds itself: limit, or start and limit.
    {kRangeWord, {}, {1, 2}, BuiltinResult::Nothing, nullptr},
};
}  // namespace

BuiltinFamily collectionBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
