// The text operator room: joining, values as text and the comparisons that may meet texts.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"

namespace {
constexpr int64_t kNumberTextBytes = 64;
}  // namespace

llvm::Value* LLVMGenerator::emitJoin(llvm::Value* left, llvm::Value* right, Expression const* leftNode,
                                     Expression const* rightNode) {
    llvm::Value* leftText = emitValueAsText(left, leftNode);
    llvm::Value* rightText = emitValueAsText(right, rightNode);
    if (webMode) return builder.CreateCall(moduleFunction("irvam_ui_str_concat"), {leftText, rightText});
    llvm::Function* strlen = moduleFunction("strlen");
    llvm::Value* leftLength = builder.CreateCall(strlen, {leftText});
    llvm::Value* rightLength = builder.CreateCall(strlen, {rightText});
    llvm::Value* length = builder.CreateAdd(leftLength, rightLength);
    llvm::Value* joined = builder.CreateCall(moduleFunction("malloc"), {builder.CreateAdd(length, builder.getInt64(1))});
    builder.CreateCall(moduleFunction("strcpy"), {joined, leftText});
    builder.CreateCall(moduleFunction("strcat"), {joined, rightText});
    return joined;
}

// A value's text: a pointer is one already; numbers are formatted. An i64
// that did not come from a number literal may be a text's address: the
// registry tells, without reading anything that is not the program's own.
llvm::Value* LLVMGenerator::emitValueAsText(llvm::Value* v, Expression const* node) {
    if (isPointerValue(v)) return v;
    if (isDecimalValue(v)) {
        if (!v->getType()->isDoubleTy()) v = builder.CreateFPExt(v, doubleTy());
        return builder.CreateCall(moduleFunction(webMode ? "irvam_ui_flt_to_str" : "__tamil_double_text"), {v});
    }
    if (webMode) return builder.CreateCall(moduleFunction("irvam_ui_any_to_str"), {builder.CreateSExtOrTrunc(v, i64Ty())});
    if (!isInt64Value(v) || dynamic_cast<NumberLiteral const*>(node)) {
        return emitFormattedInteger(builder.CreateSExtOrTrunc(v, i64Ty()));
    }

    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* usePointer = llvm::BasicBlock::Create(context, "use_ptr", function);
    auto* formatNumber = llvm::BasicBlock::Create(context, "fmt_int", function);
    auto* merge = llvm::BasicBlock::Create(context, "merge_ptr", function);
    llvm::Value* isText = builder.CreateCall(moduleFunction("__tamil_is_text"), {v}, "is_text");
    builder.CreateCondBr(isText, usePointer, formatNumber);

    builder.SetInsertPoint(usePointer);
    llvm::Value* address = builder.CreateIntToPtr(v, ptrTy());
    builder.CreateBr(merge);

    builder.SetInsertPoint(formatNumber);
    llvm::Value* digits = emitFormattedInteger(v);
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* text = builder.CreatePHI(ptrTy(), 2, "str_phi");
    text->addIncoming(address, usePointer);
    text->addIncoming(digits, formatNumber);
    return text;
}

llvm::Value* LLVMGenerator::emitFormattedInteger(llvm::Value* v) {
    llvm::Value* buffer = builder.CreateCall(moduleFunction("malloc"), {builder.getInt64(kNumberTextBytes)});
    builder.CreateCall(moduleFunction("snprintf"),
                       {buffer, builder.getInt64(kNumberTextBytes), makeGlobalText("%lld", "fmt_lld"), v});
    return buffer;
}

// Two texts compared by their letters (strcmp, or the web runtime's comparison).
llvm::Value* LLVMGenerator::emitTextComparison(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right) {
    llvm::Value* order;
    if (webMode) {
        order = builder.CreateCall(moduleFunction("irvam_ui_str_cmp"),
                                   {emitValueAsText(left, nullptr), emitValueAsText(right, nullptr)});
    } else {
        order = builder.CreateCall(moduleFunction("strcmp"), {left, right});
    }
    return builder.CreateICmp(row.integerPredicate, order, builder.getInt32(0), row.textResultName);
}

// Operands that are pointers or i64 values which may hold a text's address:
// by their letters when every i64 among them is a registered text, otherwise
// as numbers (a pointer by its address).
llvm::Value* LLVMGenerator::emitDynamicComparison(BinaryOperatorRow const& row, llvm::Value* left,
                                                  llvm::Value* right) {
    llvm::Value* bothTexts = nullptr;
    for (llvm::Value* operand : {left, right}) {
        if (!isInt64Value(operand)) continue;
        llvm::Value* isText = builder.CreateCall(moduleFunction("__tamil_is_text"), {operand}, "is_text");
        bothTexts = bothTexts ? builder.CreateAnd(bothTexts, isText) : isText;
    }
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* byLetters = llvm::BasicBlock::Create(context, "do_strcmp", function);
    auto* byNumbers = llvm::BasicBlock::Create(context, "do_intcmp", function);
    auto* merge = llvm::BasicBlock::Create(context, "cmp_merge", function);
    builder.CreateCondBr(bothTexts, byLetters, byNumbers);

    builder.SetInsertPoint(byLetters);
    llvm::Value* order = builder.CreateCall(moduleFunction("strcmp"), {asPointer(left), asPointer(right)});
    llvm::Value* letters = builder.CreateICmp(row.integerPredicate, order, builder.getInt32(0), row.textResultName);
    builder.CreateBr(merge);

    builder.SetInsertPoint(byNumbers);
    auto asNumber = [this](llvm::Value* v) { return isPointerValue(v) ? builder.CreatePtrToInt(v, i64Ty()) : v; };
    llvm::Value* numbers = builder.CreateICmp(row.integerPredicate, asNumber(left), asNumber(right), row.resultName);
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* result = builder.CreatePHI(i1Ty(), 2, "cmp_res_phi");
    result->addIncoming(letters, byLetters);
    result->addIncoming(numbers, byNumbers);
    return result;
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
    if (isPointerValue(left) && isPointerValue(right)) return emitTextComparison(*row, left, right);
    return emitDynamicComparison(*row, left, right);
}
