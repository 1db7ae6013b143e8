// The print room: the print statement and the choice of printer for each value.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"

namespace {
template <class Node>
bool is(Expression const* e) {
    return dynamic_cast<Node const*>(e) != nullptr;
}

// Additions may join texts, so only other operators surely give a number.
bool isSurelyNumeric(BinaryExpression const* e) {
    std::string const& op = e->op.text;
    return op != "கூட்டு" && op != "இணை" && op != "+";
}
}  // namespace

void LLVMGenerator::emitPrintf(std::string const& format, std::string const& formatName, llvm::Value* value) {
    builder.CreateCall(moduleFunction("printf"), {makeGlobalText(format, formatName), value});
}

// Literals print by their own kind. A variable's recorded kind may be stale
// (a list variable later given a number), so lists, maps and every i64 that
// is not surely a plain integer print through the registry's answer.
void LLVMGenerator::emitPrintedValue(Expression const* node, llvm::Value* value) {
    VarType recorded = VarType::INFER;
    if (auto const* variable = dynamic_cast<VariableAccess const*>(node)) {
        auto found = varTypes.find(variable->name);
        if (found != varTypes.end()) recorded = found->second;
    }
    bool collectionLiteral = is<ListLiteral>(node) || is<MapLiteral>(node);
    if (collectionLiteral && isPointerValue(value)) {
        builder.CreateCall(moduleFunction(is<ListLiteral>(node) ? "__tamil_print_list" : "__tamil_print_map"), {value});
        return;
    }

    llvm::Function* dynamic = moduleFunction("__tamil_print_dynamic");
    bool recordedCollection = recorded == VarType::LIST || recorded == VarType::MAP;
    if (recordedCollection && (isPointerValue(value) || isInt64Value(value))) {
        builder.CreateCall(dynamic, {asAddressWord(value)});
        return;
    }
    if (is<IndexExpression>(node) && dynamic) {
        builder.CreateCall(dynamic, {toDynamicValue(value)});
        return;
    }
    if (isInt64Value(value)) {
        auto const* binary = dynamic_cast<BinaryExpression const*>(node);
        // Arithmetic on a dynamic value may give a boxed decimal.
        bool numericBinary = binary && isSurelyNumeric(binary) && !nodeMayHoldDynamicValue(binary->left.get()) &&
                             !nodeMayHoldDynamicValue(binary->right.get());
        bool plainInteger = is<NumberLiteral>(node) || recorded == VarType::INT || numericBinary;
        if (plainInteger || !dynamic) emitPrintf("%lld", "fmt_int", value);
        else builder.CreateCall(dynamic, {value});
        return;
    }
    if (isDecimalValue(value)) {
        // A full stop whatever the locale, six decimals like "%f".
        builder.CreateCall(moduleFunction("__tamil_print_double"), {builder.CreateFPCast(value, doubleTy())});
        return;
    }
    if (isTruthValue(value)) return emitPrintf("%s", "fmt_bool", truthText(value));
    if (value->getType()->isIntegerTy(8)) return emitPrintf("%c", "fmt_char", value);
    if (value->getType()->isIntegerTy(32)) return emitPrintf("%d", "fmt_i32", value);
    if (isIntegerValue(value)) return emitPrintf("%lld", "fmt_int", builder.CreateSExt(value, i64Ty()));
    if (isPointerValue(value)) return emitPrintf("%s", "fmt_str", value);
}

void LLVMGenerator::visitPrintStatement(PrintStatement const* s) {
    for (auto const& node : s->values) {
        if (llvm::Value* value = visitExpression(node.get())) emitPrintedValue(node.get(), value);
    }
    builder.CreateCall(moduleFunction("printf"), {makeGlobalText("\n", "newline")});
}
