// The text operator room: joining, values as text and the comparisons that may meet texts.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "runtime/runtime.h"

// A join that finds no memory ends like the other run-time errors, so try/catch can catch it.
const RuntimeError kTextOutOfMemory = {"🚨 ஞவ-382: மெமரி பற்றாக்குறை (Out of Memory)!", "err_oom", "err_oom_msg"};

llvm::Value* LLVMGenerator::emitJoin(llvm::Value* left, llvm::Value* right, Expression const* leftNode,
                                     Expression const* rightNode) {
    llvm::Value* leftText = emitValueAsText(left, leftNode);
    llvm::Value* rightText = emitValueAsText(right, rightNode);
    if (webMode) return builder.CreateCall(moduleFunction("irvam_ui_str_concat"), {leftText, rightText});
    llvm::Value* joined = builder.CreateCall(moduleFunction("__tamil_join"), {leftText, rightText}, "joined");
    emitRuntimeCheck(builder.CreateIsNull(joined), kTextOutOfMemory, "நினைவகப்_பிழை", "இணைப்பு_சரி");
    return joined;
}

// A value's text: a pointer is one already; numbers are formatted, a truth
// value as 1 or 0. An i64 that did not come from a number literal may be a
// dynamic value: the run-time helper asks the registry what it is.
llvm::Value* LLVMGenerator::emitValueAsText(llvm::Value* v, Expression const* node) {
    // A list or map variable may since hold a number or a decimal's text: the registry tells.
    if (isPointerValue(v) && !webMode && recordedCollection(node))
        return builder.CreateCall(moduleFunction("__tamil_value_text"), {builder.CreatePtrToInt(v, i64Ty())});
    // Any other pointer but a text literal may be a list or map block (a literal, an element): the registry tells.
    if (isPointerValue(v) && !webMode && !dynamic_cast<StringLiteral const*>(node))
        return builder.CreateCall(moduleFunction("__tamil_pointer_text"), {v}, "pointer_text");
    if (isPointerValue(v)) return v;
    if (isDecimalValue(v)) {
        if (!v->getType()->isDoubleTy()) v = builder.CreateFPExt(v, doubleTy());
        return builder.CreateCall(moduleFunction(webMode ? "irvam_ui_flt_to_str" : "__tamil_double_text"), {v});
    }
    llvm::Value* wide = widenInteger(v);
    if (webMode) return builder.CreateCall(moduleFunction("irvam_ui_any_to_str"), {wide});
    if (!isInt64Value(v) || dynamic_cast<NumberLiteral const*>(node)) return emitFormattedInteger(wide);
    return builder.CreateCall(moduleFunction("__tamil_value_text"), {v}, "value_text");
}

// A condition's truth. A dynamic value (an element, an untyped variable) may be
// a boxed decimal, whose cell address is never 0: the registry tells.
llvm::Value* LLVMGenerator::emitTruthOf(llvm::Value* v, Expression const* node) {
    if (webMode || !isInt64Value(v) || !(nodeMayHoldDynamicValue(node) || yieldsDynamicValue(node))) return asTruth(v);
    llvm::Value* truth = builder.CreateCall(moduleFunction("__tamil_truth"), {v}, "dynamic_truth");
    return builder.CreateICmpNE(truth, builder.getInt64(0));
}

bool LLVMGenerator::recordedCollection(Expression const* node) {
    auto const* variable = dynamic_cast<VariableAccess const*>(node);
    if (!variable) return false;
    auto found = varTypes.find(variable->name);
    return found != varTypes.end() && (found->second == VarType::LIST || found->second == VarType::MAP);
}

bool LLVMGenerator::mayHoldDynamicValue(Expression const* node, llvm::Value* value) {
    return isInt64Value(value) && nodeMayHoldDynamicValue(node);
}

bool LLVMGenerator::nodeMayHoldDynamicValue(Expression const* node) {
    // A lambda's answer, a mixed result or field, and arithmetic on them.
    if (node && yieldsDynamicValue(node)) return true;
    if (auto const* group = dynamic_cast<GroupingExpression const*>(node)) return nodeMayHoldDynamicValue(group->inner.get());
    if (dynamic_cast<IndexExpression const*>(node)) return true;
    // Arithmetic on a dynamic value gives one (a boxed decimal, a joined text).
    if (auto const* binary = dynamic_cast<BinaryExpression const*>(node))
        return nodeMayHoldDynamicValue(binary->left.get()) || nodeMayHoldDynamicValue(binary->right.get());
    auto const* variable = dynamic_cast<VariableAccess const*>(node);
    if (!variable) return false;
    auto found = varTypes.find(variable->name);
    return found != varTypes.end() && found->second == VarType::INFER;
}

namespace {
// The helper's number for the other arithmetic rows; 0 for rows it does not do.
int64_t arithmeticOperation(BinaryOperatorRow const& row) {
    switch (row.integerOp) {
        case llvm::Instruction::Sub: return TAMIL_SUBTRACT;
        case llvm::Instruction::Mul: return TAMIL_MULTIPLY;
        case llvm::Instruction::SDiv: return TAMIL_DIVIDE;
        case llvm::Instruction::SRem: return TAMIL_REMAINDER;
        default: return 0;
    }
}
}  // namespace

llvm::Value* LLVMGenerator::emitDynamicOperation(BinaryOperatorRow const& row, BinaryExpression const* e,
                                                 llvm::Value* left, llvm::Value* right) {
    bool leftDynamic = mayHoldDynamicValue(e->left.get(), left);
    bool rightDynamic = mayHoldDynamicValue(e->right.get(), right);
    if (!leftDynamic && !rightDynamic) return nullptr;
    return emitDynamicBinary(row, left, right, leftDynamic, rightDynamic);
}

llvm::Value* LLVMGenerator::emitDynamicBinary(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right,
                                              bool leftDynamic, bool rightDynamic) {
    bool comparison = row.group == OperatorGroup::Comparison;
    int64_t arithmetic = arithmeticOperation(row);
    if (webMode || !(joinsTexts(row) || comparison || arithmetic)) return nullptr;
    // A truth value meets a dynamic value as one, so that பொய் stays itself
    // (a truth read from a list equals மெய் or பொய் by value).
    auto meet = [this](llvm::Value* v, bool& dynamic) {
        if (isTruthValue(v)) {
            dynamic = true;
            return toDynamicValue(v);
        }
        return v;
    };
    left = meet(left, leftDynamic);
    right = meet(right, rightDynamic);
    for (llvm::Value* v : {left, right})
        if (!isInt64Value(v) && !isDecimalValue(v) && !isPointerValue(v)) return nullptr;
    // Only an operand that may hold a dynamic value is looked up at run time (a
    // boxed decimal is one); a computed number may equal some block's address.
    int64_t sides = (isDecimalValue(left) || leftDynamic ? TAMIL_LEFT_DYNAMIC : 0) |
                    (isDecimalValue(right) || rightDynamic ? TAMIL_RIGHT_DYNAMIC : 0);
    // A decimal meets a dynamic value as one: boxed, so the helper sees its kind.
    auto operand = [this](llvm::Value* v) { return isDecimalValue(v) ? toDynamicValue(v) : v; };
    left = operand(left);
    right = operand(right);
    if (comparison) return emitDynamicComparison(row, left, right);
    if (isPointerValue(left) || isPointerValue(right)) {
        if (!joinsTexts(row)) return nullptr;  // the caller reports a text in arithmetic
        // A text meeting a dynamic value joins with it, whatever the value turns out to be.
        auto word = [this](llvm::Value* v) { return isPointerValue(v) ? toDynamicValue(v) : v; };
        sides |= (isPointerValue(left) ? TAMIL_LEFT_DYNAMIC : 0) | (isPointerValue(right) ? TAMIL_RIGHT_DYNAMIC : 0);
        left = word(left);
        right = word(right);
    }
    // Texts (outside a join), lists and maps found only at run time: a coded error, never their addresses.
    llvm::Value* fits = builder.CreateCall(moduleFunction("__tamil_arithmetic_fits"),
                                           {left, right, builder.getInt64(arithmetic ? 0 : 1), builder.getInt64(sides)},
                                           "operands_fit");
    emitRuntimeCheck(builder.CreateICmpEQ(fits, builder.getInt64(0)), kOperandsNotNumbers, "வகைப்_பிழை", "வகை_சரி");
    if (arithmetic) {
        if (row.group == OperatorGroup::Division) {
            llvm::Value* divisor = (sides & TAMIL_RIGHT_DYNAMIC)
                                        ? builder.CreateCall(moduleFunction("__tamil_dynamic_number"), {right})
                                        : builder.CreateSIToFP(right, doubleTy());
            llvm::Value* zero = builder.CreateFCmpOEQ(divisor, llvm::ConstantFP::get(doubleTy(), 0.0), "dzerochk");
            emitRuntimeCheck(zero, kDivisionByZero, "பூஜ்ஜிய_பிழை", "பாதுகாப்பான_வகுத்தல்");
        }
        return builder.CreateCall(moduleFunction("__tamil_arithmetic"), {builder.getInt64(arithmetic), left, right, builder.getInt64(sides)},
                                  row.resultName);
    }
    return builder.CreateCall(moduleFunction("__tamil_add"), {left, right, builder.getInt64(sides)}, "dynamic_sum");
}

llvm::Value* LLVMGenerator::emitFormattedInteger(llvm::Value* v) {
    return builder.CreateCall(moduleFunction("__tamil_integer_text"), {v}, "digits");
}

namespace {
// The comparison's predicate applied to the helper's order (-1, 0 or 1).
llvm::Value* orderAgainstZero(llvm::IRBuilder<>& builder, BinaryOperatorRow const& row, llvm::Value* order,
                              const char* name) {
    return builder.CreateICmp(row.integerPredicate, order, llvm::ConstantInt::get(order->getType(), 0), name);
}
}  // namespace

// Two pointers: texts by their letters, lists, maps and instances only by
// identity (the run-time helper asks the registry which they are).
llvm::Value* LLVMGenerator::emitTextComparison(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right) {
    if (webMode) {
        llvm::Value* order = builder.CreateCall(moduleFunction("irvam_ui_str_cmp"),
                                                {emitValueAsText(left, nullptr), emitValueAsText(right, nullptr)});
        return orderAgainstZero(builder, row, order, row.textResultName);
    }
    return emitDynamicComparison(row, left, right);
}

// Operands that are pointers or i64 values which may be dynamic values: the
// helper decides at run time whether they are texts, decimals, blocks or numbers.
llvm::Value* LLVMGenerator::emitDynamicComparison(BinaryOperatorRow const& row, llvm::Value* left,
                                                  llvm::Value* right) {
    auto word = [this](llvm::Value* v) { return isPointerValue(v) ? builder.CreatePtrToInt(v, i64Ty()) : v; };
    auto pointerFlag = [this](llvm::Value* v) { return builder.getInt64(isPointerValue(v) ? 1 : 0); };
    llvm::Value* order = builder.CreateCall(moduleFunction("__tamil_compare"),
                                            {word(left), pointerFlag(left), word(right), pointerFlag(right)}, "order");
    return orderAgainstZero(builder, row, order, row.resultName);
}

llvm::Value* LLVMGenerator::emitDynamicEquality(std::string const& op, llvm::Value* left, llvm::Value* right) {
    BinaryOperatorRow const* row = findBinaryOperator(op);
    if (!row || row->group != OperatorGroup::Comparison) return nullptr;
    bool textual = [&] {
        for (llvm::Value* v : {left, right})
            if (!isPointerValue(v) && !isInt64Value(v)) return false;
        return true;
    }();
    if (!textual) return emitNumericOperation(*row, left, right);
    return emitDynamicComparison(*row, left, right);
}
