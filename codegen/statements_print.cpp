// The print room: the print statement and the choice of printer for each value.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"

namespace {
template <class Node>
bool is(Expression const* e) {
    return as<Node>(e) != nullptr;
}

// Additions may join texts, so only other operators surely give a number.
bool isSurelyNumeric(BinaryExpression const* e) {
    std::string const& op = e->op.text;
    return op != "கூட்டு" && op != "இணை" && op != "+";
}

// The helper that prints a value of this printf format and ends the line, if there is one.
char const* linePrinterFor(std::string const& format) {
    if (format == "%lld") return "__tamil_print_integer_line";
    if (format == "%s") return "__tamil_print_text_line";
    return nullptr;
}
}  // namespace

bool LLVMGenerator::printsAsInstance(Expression const* node) {
    if (!structOfExpression(node).empty()) return true;
    if (auto const* variable = as<VariableAccess>(node)) {
        auto found = varTypes.find(variable->name);
        return found != varTypes.end() && found->second == VarType::OBJECT;
    }
    auto const* call = as<CallExpression>(node);
    return call && programCallKind(call).known && programCallKind(call).kind == VarType::OBJECT;
}

void LLVMGenerator::emitPrintf(std::string const& format, std::string const& formatName, llvm::Value* value) {
    builder.CreateCall(moduleFunction("printf"), {makeGlobalText(format, formatName), value});
}

// Literals print by their own kind. A variable's recorded kind may be stale
// (a list variable later given a number), so lists, maps and every i64 that
// is not surely a plain integer print through the registry's answer. The
// last value of a statement printed through printf takes the line feed into
// its own format (one call instead of two): the answer says whether it did.
bool LLVMGenerator::emitPrintedValue(Expression const* node, llvm::Value* value, bool endsLine) {
    auto print = [&](std::string format, std::string name, llvm::Value* printed) {
        if (endsLine) {
            // The commonest lines take one plain call with no format text.
            if (char const* helper = linePrinterFor(format)) {
                builder.CreateCall(moduleFunction(helper), {printed});
                return true;
            }
            format += "\n";
            name += "_line";
        }
        emitPrintf(format, name, printed);
        return endsLine;
    };
    llvm::Function* dynamic = moduleFunction("__tamil_print_dynamic");
    auto printDynamic = [&](llvm::Value* printed) {
        builder.CreateCall(moduleFunction(endsLine ? "__tamil_print_dynamic_line" : "__tamil_print_dynamic"), {printed});
        return endsLine;
    };
    VarType recorded = VarType::INFER;
    if (auto const* variable = as<VariableAccess>(node)) {
        auto found = varTypes.find(variable->name);
        if (found != varTypes.end()) recorded = found->second;
    }
    bool collectionLiteral = is<ListLiteral>(node) || is<MapLiteral>(node);
    if (collectionLiteral && isPointerValue(value)) {
        builder.CreateCall(moduleFunction(is<ListLiteral>(node) ? "__tamil_print_list" : "__tamil_print_map"), {value});
        return false;
    }

    bool recordedCollection = recorded == VarType::LIST || recorded == VarType::MAP;
    if (recordedCollection && (isPointerValue(value) || isInt64Value(value))) {
        return printDynamic(asAddressWord(value));
    }
    if (is<IndexExpression>(node) && dynamic) {
        return printDynamic(toDynamicValue(value));
    }
    if (isInt64Value(value)) {
        auto const* binary = as<BinaryExpression>(node);
        // Arithmetic on a dynamic value may give a boxed decimal.
        bool numericBinary = binary && isSurelyNumeric(binary) && !nodeMayHoldDynamicValue(binary->left.get()) &&
                             !nodeMayHoldDynamicValue(binary->right.get());
        bool plainInteger = is<NumberLiteral>(node) || recorded == VarType::INT || numericBinary;
        if (plainInteger || !dynamic) return print("%lld", "fmt_int", value);
        return printDynamic(value);
    }
    if (isDecimalValue(value)) {
        // A full stop whatever the locale, six decimals like "%f".
        builder.CreateCall(moduleFunction("__tamil_print_double"), {builder.CreateFPCast(value, doubleTy())});
        return false;
    }
    if (isTruthValue(value)) return print("%s", "fmt_bool", truthText(value));
    if (value->getType()->isIntegerTy(8)) return print("%c", "fmt_char", value);
    if (value->getType()->isIntegerTy(32)) return print("%d", "fmt_i32", value);
    if (isIntegerValue(value)) return print("%lld", "fmt_int", builder.CreateSExt(value, i64Ty()));
    if (isPointerValue(value) && dynamic && printsAsInstance(node)) {
        // An instance is no text: the registry's answer, never its bytes.
        return printDynamic(asAddressWord(value));
    }
    // A pointer of no recorded kind (a call's result) may be a list or map block: the registry tells.
    if (isPointerValue(value) && !is<StringLiteral>(node))
        value = builder.CreateCall(moduleFunction("__tamil_pointer_text"), {value}, "pointer_text");
    if (isPointerValue(value)) return print("%s", "fmt_str", value);
    return false;
}

void LLVMGenerator::visitPrintStatement(PrintStatement const* s) {
    bool lineEnded = false;
    for (size_t i = 0; i < s->values.size(); ++i) {
        Expression const* node = s->values[i].get();
        bool last = i + 1 == s->values.size();
        if (llvm::Value* value = visitExpression(node)) {
            lineEnded = emitPrintedValue(node, value, last);
            releaseTemporaryText(value, node);
        }
    }
    if (!lineEnded) builder.CreateCall(moduleFunction("printf"), {makeGlobalText("\n", "newline")});
}
