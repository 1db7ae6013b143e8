// The text operator room: joining, values as text and comparisons that may meet texts.
#include <set>

#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>

#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "parser/ast_expressions.h"
#include "runtime/runtime.h"

namespace {
// Run-time helpers each of whose results is a new text that nothing holds yet.
bool madeByTextMaker(llvm::Value const* v) {
    static const std::set<std::string> makers = {"__tamil_join",        "__tamil_integer_text", "__tamil_double_text",
                                                 "__tamil_str_replace", "__tamil_utf8_substr",  "__tamil_new_text"};
    auto const* call = llvm::dyn_cast<llvm::CallInst>(v);
    llvm::Function const* callee = call ? call->getCalledFunction() : nullptr;
    return callee && makers.count(callee->getName().str());
}

// Built-ins whose result is always a text they made themselves (to-text may
// hand back its argument, so it is not among them).
const std::set<std::string> kTextMakingBuiltins = {"பெரியஎ", "சிறியஎ", "சுத்தம்", "பகுதி", "மாற்று"};

// An operation that makes its own result: an assignment, a name or a ternary
// hands on a value that something else may hold.
bool makesItsOwnValue(Expression const* node) {
    while (auto const* group = as<GroupingExpression>(node)) node = group->inner.get();
    if (as<BinaryExpression>(node)) return true;
    auto const* call = as<CallExpression>(node);
    auto const* callee = call ? as<VariableAccess>(call->callee.get()) : nullptr;
    return callee && kTextMakingBuiltins.count(callee->name);
}
}  // namespace

bool mayMakeTemporaryText(Expression const* node) { return node && makesItsOwnValue(node); }

bool LLVMGenerator::isTemporaryText(llvm::Value* v, Expression const* node) {
    return !webMode && v && node && makesItsOwnValue(node) && madeByTextMaker(v);
}

void LLVMGenerator::releaseTemporaryText(llvm::Value* v, Expression const* node) {
    if (isTemporaryText(v, node))
        builder.CreateCall(moduleFunction("__tamil_free_value"), {builder.CreatePtrToInt(v, i64Ty())});
}

void LLVMGenerator::releaseOperandText(llvm::Value* text, llvm::Value* original, Expression const* node) {
    if (webMode || !text || !original) return;
    // A temporary text is its own text form.
    if (isTemporaryText(original, node)) return releaseTemporaryText(original, node);
    // A truth value's text is one of the two shared truth texts.
    if (text == original || isTruthValue(original)) return;
    llvm::Value* word = isPointerValue(original) ? builder.CreatePtrToInt(original, i64Ty())
                        : isInt64Value(original) ? original
                                                 : builder.getInt64(0);
    builder.CreateCall(moduleFunction("__tamil_release_text"), {text, word});
}

// A join that finds no memory ends like the other run-time errors, so try/catch can catch it.
const RuntimeError kTextOutOfMemory = {TAMIL_OUT_OF_MEMORY_LINE, "err_oom", "err_oom_msg"};

llvm::Value* LLVMGenerator::emitJoin(llvm::Value* left, llvm::Value* right, Expression const* leftNode,
                                     Expression const* rightNode) {
    llvm::Value* leftText = emitValueAsText(left, leftNode);
    llvm::Value* rightText = emitValueAsText(right, rightNode);
    if (webMode) return builder.CreateCall(moduleFunction("irvam_ui_str_concat"), {leftText, rightText});
    llvm::Value* joined = builder.CreateCall(moduleFunction("__tamil_join"), {leftText, rightText}, "joined");
    emitRuntimeCheck(builder.CreateIsNull(joined), kTextOutOfMemory, "நினைவகப்_பிழை", "இணைப்பு_சரி");
    // The join copied both: digits made for it and joins nested in it are garbage now.
    releaseOperandText(leftText, left, leftNode);
    releaseOperandText(rightText, right, rightNode);
    return joined;
}

// A value's text: a pointer is one already; numbers are formatted, a truth
// value is its word (மெய் or பொய்), as printing shows it. An i64 that did not
// come from a number literal may be a dynamic value: the run-time helper asks
// the registry what it is.
llvm::Value* LLVMGenerator::emitValueAsText(llvm::Value* v, Expression const* node) {
    if (isTruthValue(v)) return truthWordText(v);
    // A list or map variable may since hold a number or a decimal's text: the registry tells.
    if (isPointerValue(v) && recordedCollection(node))
        return builder.CreateCall(moduleFunction("__tamil_value_text"), {asAddressWord(v)});
    // Any other pointer but a text literal may be a list or map block (a literal, an element): the registry tells.
    if (isPointerValue(v) && !as<StringLiteral>(node))
        return builder.CreateCall(moduleFunction("__tamil_pointer_text"), {v}, "pointer_text");
    if (isPointerValue(v)) return v;
    if (isDecimalValue(v)) {
        if (!v->getType()->isDoubleTy()) v = builder.CreateFPExt(v, doubleTy());
        return builder.CreateCall(moduleFunction(webMode ? "irvam_ui_flt_to_str" : "__tamil_double_text"), {v});
    }
    llvm::Value* wide = widenInteger(v);
    bool plainNumber = !isInt64Value(v) || as<NumberLiteral>(node);
    // A page draws its texts every frame: a number of known kind takes the frame's passing memory.
    if (webMode && (plainNumber || !(nodeMayHoldDynamicValue(node) || yieldsDynamicValue(node))))
        return builder.CreateCall(moduleFunction("irvam_ui_any_to_str"), {wide});
    if (plainNumber) return emitFormattedInteger(wide);
    return builder.CreateCall(moduleFunction("__tamil_value_text"), {v}, "value_text");
}

// A text that reads மெய் or பொய்: a text like any other, never the truth value itself.
llvm::Value* LLVMGenerator::truthWordText(llvm::Value* truth) {
    return builder.CreateSelect(truth, makeGlobalText("மெய்", "str_true"), makeGlobalText("பொய்", "str_false"),
                                "truth_word");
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
    return emitDynamicComparison(row, left, right);
}

// Operands that are pointers or i64 values which may be dynamic values: the
// helper decides at run time whether they are texts, decimals, blocks or numbers.
llvm::Value* LLVMGenerator::emitDynamicComparison(BinaryOperatorRow const& row, llvm::Value* left,
                                                  llvm::Value* right) {
    auto word = [this](llvm::Value* v) { return isPointerValue(v) ? asAddressWord(v) : v; };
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
