// Argument conversions the maths and console built-ins share.
#include "codegen/builtins/value_conversions.h"

#include <llvm/IR/Constants.h>

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace builtin_values {
namespace {
// A constant integer is what it says; any other i64 may be a list element,
// map value or argument holding an address, and must be asked about.
bool mayBeDynamic(Emitter&, llvm::Value* value) {
    // Narrower integers answer false too, so an i32 skips the run-time lookup and is simply
    // extended by the callers below.
    return Emitter::isInt64Value(value) && !llvm::isa<llvm::ConstantInt>(value);
}

// Truth values and characters (byte codes) are never negative.
bool widensWithoutSign(llvm::Value* value) {
    // Sign extension would turn a true i1 into -1, and a byte of 200 into -56.
    return value->getType()->isIntegerTy(1) || value->getType()->isIntegerTy(8);
}

llvm::Value* asDouble(Emitter& g, llvm::Value* floating) {
    return floating->getType()->isDoubleTy() ? floating : g.builder.CreateFPExt(floating, g.doubleTy());
}
}  // namespace

// A named argument is not unwrapped here: the node is visited just as it stands in the call.
llvm::Value* evaluatedArgument(Emitter& g, CallExpression const& call, size_t index) {
    if (index >= call.arguments.size()) return nullptr;
    return g.visitExpression(call.arguments[index].get());
}

llvm::Value* callHelper(Emitter& g, const char* name, std::initializer_list<llvm::Value*> arguments) {
    return g.builder.CreateCall(g.moduleFunction(name), llvm::ArrayRef<llvm::Value*>(arguments));
}

llvm::Value* wholeOf(Emitter& g, llvm::Value* decimal) {
    return callHelper(g, "__tamil_decimal_to_integer", {asDouble(g, decimal)});
}

// The dynamic test has to come before the final extension, which would leave a 64-bit value
// unchanged and so pass on an address as if it were the number.
llvm::Value* integerOf(Emitter& g, llvm::Value* value) {
    if (!value) return g.builder.getInt64(0);
    // atoll stops at the first character that is no digit: "12abc" gives 12, and "abc" gives 0.
    if (Emitter::isPointerValue(value)) return g.builder.CreateCall(g.moduleFunction("atoll"), {value});
    if (Emitter::isDecimalValue(value)) return wholeOf(g, value);
    if (mayBeDynamic(g, value)) return callHelper(g, "__tamil_to_integer", {value});
    if (widensWithoutSign(value)) return g.builder.CreateZExt(value, g.i64Ty());
    return g.builder.CreateSExtOrTrunc(value, g.i64Ty());
}

llvm::Value* decimalOf(Emitter& g, llvm::Value* value) {
    if (!value) return llvm::ConstantFP::get(g.doubleTy(), 0.0);
    if (Emitter::isDecimalValue(value)) return asDouble(g, value);
    if (Emitter::isPointerValue(value)) return g.builder.CreateCall(g.moduleFunction("atof"), {value});
    if (mayBeDynamic(g, value)) return callHelper(g, "__tamil_to_decimal", {value});
    // A true i1 becomes 1.0 here; the signed conversion below would make it -1.0.
    if (widensWithoutSign(value)) return g.builder.CreateUIToFP(value, g.doubleTy());
    return g.builder.CreateSIToFP(value, g.doubleTy());
}

// There is no null branch as in integerOf and decimalOf, so the caller must pass a value.
llvm::Value* textOf(Emitter& g, llvm::Value* value) {
    if (Emitter::isPointerValue(value)) return value;
    if (Emitter::isDecimalValue(value)) return callHelper(g, "__tamil_double_text", {asDouble(g, value)});
    if (Emitter::isTruthValue(value)) return g.truthText(value);
    if (mayBeDynamic(g, value)) return callHelper(g, "__tamil_value_text", {value});
    // Texts, decimals and dynamic values have already returned, so integerOf only has to adjust
    // the width here.
    return callHelper(g, "__tamil_integer_text", {integerOf(g, value)});
}
}  // namespace builtin_values
