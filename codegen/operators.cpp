// The operator room: two-operand, prefix, logical and conditional expressions on numbers.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "parser/ast_expressions.h"
#include "runtime/runtime.h"

namespace {
bool isOneOf(std::string const& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}
}  // namespace

// ---- Operand kinds ----

// Truth values and characters (a byte's code, 0 to 255) are never negative.
llvm::Value* LLVMGenerator::widenInteger(llvm::Value* v) {
    if (isTruthValue(v) || v->getType()->isIntegerTy(8)) return builder.CreateZExt(v, i64Ty());
    return builder.CreateSExtOrTrunc(v, i64Ty());
}

llvm::Value* LLVMGenerator::asDecimal(llvm::Value* v) {
    if (isDecimalValue(v)) return v->getType()->isDoubleTy() ? v : builder.CreateFPExt(v, doubleTy());
    if (isTruthValue(v)) return builder.CreateUIToFP(v, doubleTy());
    return builder.CreateSIToFP(v, doubleTy());
}

// The kind the built-ins tell apart, where the node or the recorded kind of
// its variable shows a list or map that the IR type does not.
builtin_kinds::ArgumentKind LLVMGenerator::operandKindOf(llvm::Value* v, Expression const* node) {
    using builtin_kinds::ArgumentKind;
    if (!v) return ArgumentKind::Unknown;
    if (auto const* variable = as<VariableAccess>(node); variable && isPointerValue(v)) {
        auto found = varTypes.find(variable->name);
        if (found != varTypes.end() && found->second == VarType::LIST) return ArgumentKind::List;
        if (found != varTypes.end() && found->second == VarType::MAP) return ArgumentKind::Map;
    }
    ArgumentKind kind = builtin_kinds::staticKindOf(*this, v, node);
    // A pointer whose form does not tell is taken as the text it most often is.
    if (kind == ArgumentKind::Unknown && isPointerValue(v)) return ArgumentKind::Text;
    return kind == ArgumentKind::Unknown ? ArgumentKind::Integer : kind;
}

void LLVMGenerator::reportKindMismatch(std::string const& op, int line,
                                       std::vector<builtin_kinds::ArgumentKind> const& kinds) {
    std::string listed;
    for (builtin_kinds::ArgumentKind kind : kinds)
        listed += (listed.empty() ? "" : ", ") + std::string(builtin_kinds::kindWord(kind));
    பிழை(kTypeMismatch, line, "'" + op + "' செயலை " + listed + " மீது செய்ய முடியாது");
}

llvm::Value* LLVMGenerator::visitBinaryExpression(BinaryExpression const* e) {
    if (yieldsDynamicValue(e->left.get()) || yieldsDynamicValue(e->right.get())) return emitWithDynamicOperands(e);
    llvm::Value* left = visitExpression(e->left.get());
    llvm::Value* right = visitExpression(e->right.get());
    BinaryOperatorRow const* row = findBinaryOperator(e->op.text);
    if (!left || !right || !row) return nullptr;

    bool text = isTextOperation(*row, e, left, right);
    if (text && joinsTexts(*row)) return emitJoin(left, right, e->left.get(), e->right.get());
    if (llvm::Value* dynamic = emitDynamicOperation(*row, e, left, right)) return dynamic;
    if (row->group == OperatorGroup::Join) return nullptr;
    if (text && row->group == OperatorGroup::Comparison) {
        if (isPointerValue(left) && isPointerValue(right)) return emitTextComparison(*row, left, right);
        bool mixed = (isPointerValue(left) && isInt64Value(right)) || (isInt64Value(left) && isPointerValue(right));
        if (mixed) return emitDynamicComparison(*row, left, right);
    }
    requireNumericOperands(*row, e, left, right);
    if (!text && isInt64Value(left) && isInt64Value(right) && isEqualityRow(*row))
        return emitDynamicComparison(*row, left, right);
    return emitNumericOperation(*row, left, right);
}

// What is left for the numeric operation must be numbers: a text (or list or
// map) meets no arithmetic, and decimals have no bits to shift or mask.
void LLVMGenerator::requireNumericOperands(BinaryOperatorRow const& row, BinaryExpression const* e,
                                           llvm::Value* left, llvm::Value* right) {
    bool pointer = isPointerValue(left) || isPointerValue(right);
    bool decimal = isDecimalValue(left) || isDecimalValue(right);
    if (pointer || (decimal && row.group == OperatorGroup::Bitwise)) {
        reportKindMismatch(e->op.text, e->line ? e->line : e->op.line,
                           {operandKindOf(left, e->left.get()), operandKindOf(right, e->right.get())});
    }
}

bool LLVMGenerator::isTextOperation(BinaryOperatorRow const& row, BinaryExpression const* e, llvm::Value* left,
                                    llvm::Value* right) {
    if (isPointerValue(left) || isPointerValue(right)) return true;
    if (!joinsTexts(row)) return false;
    if (as<StringLiteral>(e->left.get()) || as<StringLiteral>(e->right.get()))
        return true;
    auto recordedText = [this](VariableAccess const* variable) {
        auto found = varTypes.find(variable->name);
        return found != varTypes.end() && found->second == VarType::STRING;
    };
    if (auto const* variable = as<VariableAccess>(e->left.get())) return recordedText(variable);
    if (auto const* variable = as<VariableAccess>(e->right.get())) return recordedText(variable);
    return false;
}

// Integers meet at i64 (a truth value as 0 or 1), an integer and a decimal at
// double. Pointers reach here only from callers that compare addresses; they
// count by their address, so no operand pair ever leaves an invalid operation.
llvm::Value* LLVMGenerator::emitNumericOperation(BinaryOperatorRow const& row, llvm::Value* left,
                                                 llvm::Value* right) {
    auto number = [this](llvm::Value* v) { return isPointerValue(v) ? asAddressWord(v) : v; };
    left = number(left);
    right = number(right);
    bool decimal = isDecimalValue(left) || isDecimalValue(right);
    if (decimal) {
        left = asDecimal(left);
        right = asDecimal(right);
    } else {
        left = widenInteger(left);
        right = widenInteger(right);
    }

    switch (row.group) {
        case OperatorGroup::Comparison:
            return decimal ? builder.CreateFCmp(row.decimalPredicate, left, right, row.resultName)
                           : builder.CreateICmp(row.integerPredicate, left, right, row.resultName);
        case OperatorGroup::Division:
            return emitCheckedDivision(left, right, row.integerOp == llvm::Instruction::SRem);
        default: break;
    }
    if (decimal && row.decimalOp == llvm::Instruction::BinaryOpsEnd) {
        // Bits of a decimal: its whole part, as a compound assignment takes it.
        left = builder.CreateFPToSI(left, i64Ty());
        right = builder.CreateFPToSI(right, i64Ty());
        decimal = false;
    }
    bool shift = row.integerOp == llvm::Instruction::Shl || row.integerOp == llvm::Instruction::AShr;
    // Shifting by the width or more has no defined result; count modulo the width.
    if (shift && !decimal) right = builder.CreateAnd(right, llvm::ConstantInt::get(i64Ty(), 63), "shift_count");
    return builder.CreateBinOp(decimal ? row.decimalOp : row.integerOp, left, right, row.resultName);
}

llvm::Value* LLVMGenerator::visitUnaryExpression(UnaryExpression const* e) {
    llvm::Value* value = visitExpression(e->operand.get());
    if (!value) return nullptr;
    std::string const& op = e->op.text;
    PrefixOperation operation = findPrefixOperation(op);
    auto refuse = [&] { reportKindMismatch(op, e->line ? e->line : e->op.line, {operandKindOf(value, e->operand.get())}); };
    // A value whose kind only the run time knows is negated or complemented by
    // the helpers of the two-operand operators: a number, or ஞவ-303 at run time.
    bool dynamic = mayHoldDynamicValue(e->operand.get(), value);

    // A dynamic value's truth is its own (பொய் is false), as in every condition.
    if (operation == PrefixOperation::Not) return builder.CreateNot(emitTruthOf(value, e->operand.get()), "nottmp");
    if (operation == PrefixOperation::Negate) {
        if (dynamic) return emitDynamicPrefix(TAMIL_NEGATE, value);
        if (isDecimalValue(value)) return builder.CreateFNeg(value, "negtmp");
        if (isIntegerValue(value)) return builder.CreateNeg(widenInteger(value), "negtmp");
        refuse();
    }
    if (operation == PrefixOperation::Complement) {
        if (dynamic) return emitDynamicPrefix(TAMIL_COMPLEMENT, value);
        if (isIntegerValue(value)) return builder.CreateNot(widenInteger(value), "bitwisenot");
        refuse();
    }
    // "கூட்டு", "+", "மிகை" and any other prefix leave the operand as it is.
    return value;
}

// The right operand runs only when the left one leaves the answer open.
llvm::Value* LLVMGenerator::visitLogicalExpression(LogicalExpression const* e) {
    std::string const& op = e->op.text;
    bool isAnd = isOneOf(op, {"மற்றும்", "&&"});
    bool isOr = isOneOf(op, {"அல்லது", "||"});
    llvm::Value* left = visitExpression(e->left.get());
    if (!left || (!isAnd && !isOr)) return nullptr;
    left = emitTruthOf(left, e->left.get());
    llvm::BasicBlock* leftEnd = builder.GetInsertBlock();
    llvm::Function* function = leftEnd->getParent();
    auto* rightBlock = llvm::BasicBlock::Create(context, isAnd ? "மற்றும்_வலது" : "அல்லது_வலது", function);
    auto* joinBlock = llvm::BasicBlock::Create(context, isAnd ? "மற்றும்_முடிவு" : "அல்லது_முடிவு");
    if (isAnd) builder.CreateCondBr(left, rightBlock, joinBlock);
    else builder.CreateCondBr(left, joinBlock, rightBlock);

    builder.SetInsertPoint(rightBlock);
    llvm::Value* right = visitExpression(e->right.get());
    if (right) right = emitTruthOf(right, e->right.get());
    ensureOpenBlock();
    llvm::BasicBlock* rightEnd = builder.GetInsertBlock();
    builder.CreateBr(joinBlock);
    function->getBasicBlockList().push_back(joinBlock);
    builder.SetInsertPoint(joinBlock);
    if (!right) return nullptr;
    llvm::PHINode* result = builder.CreatePHI(i1Ty(), 2, isAnd ? "andtmp" : "ortmp");
    result->addIncoming(builder.getInt1(!isAnd), leftEnd);
    result->addIncoming(right, rightEnd);
    return result;
}

llvm::Value* LLVMGenerator::visitTernaryExpression(TernaryExpression const* e) {
    llvm::Value* condition = visitExpression(e->condition.get());
    if (!condition) return nullptr;
    condition = emitTruthOf(condition, e->condition.get());
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* thenBlock = llvm::BasicBlock::Create(context, "தென்_கிளை", function);
    auto* elseBlock = llvm::BasicBlock::Create(context, "எல்ஸ்_கிளை");
    auto* joinBlock = llvm::BasicBlock::Create(context, "இணைவு_கிளை");
    builder.CreateCondBr(condition, thenBlock, elseBlock);

    // Each arm ends in the block the builder reached, which may differ from where it began.
    auto emitArm = [this, joinBlock](Expression const* arm) {
        llvm::Value* value = visitExpression(arm);
        if (!value) value = builder.getInt64(0);
        ensureOpenBlock();
        builder.CreateBr(joinBlock);
        return std::make_pair(value, builder.GetInsertBlock());
    };
    builder.SetInsertPoint(thenBlock);
    auto [thenValue, thenEnd] = emitArm(e->thenValue.get());
    function->getBasicBlockList().push_back(elseBlock);
    builder.SetInsertPoint(elseBlock);
    auto [elseValue, elseEnd] = emitArm(e->elseValue.get());

    // Arms of different types meet: integers at i64 (a truth value as 0 or
    // 1), an integer and a decimal at double, each converted at the end of
    // its own arm. Where either arm is a value known only at run time, both
    // meet as dynamic values, which carry their kinds; a text and a number
    // known as such have no common kind.
    if (thenValue->getType() != elseValue->getType()) {
        bool dynamic = mayHoldDynamicValue(e->thenValue.get(), thenValue) ||
                       mayHoldDynamicValue(e->elseValue.get(), elseValue);
        if (!dynamic && (isPointerValue(thenValue) || isPointerValue(elseValue))) {
            reportKindMismatch("எனில்", e->line,
                               {operandKindOf(thenValue, e->thenValue.get()), operandKindOf(elseValue, e->elseValue.get())});
        }
        bool integers = isIntegerValue(thenValue) && isIntegerValue(elseValue);
        auto unify = [this, integers, dynamic](llvm::Value* v, llvm::BasicBlock* armEnd) -> llvm::Value* {
            builder.SetInsertPoint(armEnd->getTerminator());
            if (dynamic) return isInt64Value(v) ? v : toDynamicValue(v);
            return integers ? widenInteger(v) : asDecimal(v);
        };
        thenValue = unify(thenValue, thenEnd);
        elseValue = unify(elseValue, elseEnd);
    }
    function->getBasicBlockList().push_back(joinBlock);
    builder.SetInsertPoint(joinBlock);
    llvm::PHINode* result = builder.CreatePHI(thenValue->getType(), 2, "தெர்னரி_முடிவு");
    result->addIncoming(thenValue, thenEnd);
    result->addIncoming(elseValue, elseEnd);
    return result;
}
