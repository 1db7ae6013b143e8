// The operator room: two-operand, prefix, logical and conditional expressions on numbers.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"

namespace {
bool isOneOf(std::string const& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

// Operations with no IR form for their operands are still emitted, unfolded,
// so that module verification reports them instead of the builder guessing.
llvm::Value* emitUnchecked(llvm::IRBuilder<>& builder, llvm::Instruction::BinaryOps op, llvm::Value* left,
                           llvm::Value* right, const char* name) {
    return builder.Insert(llvm::BinaryOperator::Create(op, left, right), name);
}

bool bothIntegers(llvm::Value const* a, llvm::Value const* b) {
    return a->getType()->isIntegerTy() && a->getType() == b->getType();
}
bool bothDecimals(llvm::Value const* a, llvm::Value const* b) {
    return a->getType()->isFloatingPointTy() && a->getType() == b->getType();
}
}  // namespace

llvm::Value* LLVMGenerator::visitBinaryExpression(BinaryExpression const* e) {
    llvm::Value* left = visitExpression(e->left.get());
    llvm::Value* right = visitExpression(e->right.get());
    BinaryOperatorRow const* row = findBinaryOperator(e->op.text);
    if (!left || !right || !row) return nullptr;

    bool text = isTextOperation(*row, e, left, right);
    if (text && joinsTexts(*row)) return emitJoin(left, right, e->left.get(), e->right.get());
    if (llvm::Value* dynamic = emitDynamicOperation(*row, e, left, right)) return dynamic;
    if (row->group == OperatorGroup::Join) return nullptr;
    if (text && row->group == OperatorGroup::Comparison) {
        if (webMode || (isPointerValue(left) && isPointerValue(right))) return emitTextComparison(*row, left, right);
        bool mixed = (isPointerValue(left) && isInt64Value(right)) || (isInt64Value(left) && isPointerValue(right));
        if (mixed) return emitDynamicComparison(*row, left, right);
    }
    if (!text && isInt64Value(left) && isInt64Value(right) && isEqualityRow(*row))
        return emitDynamicComparison(*row, left, right);
    return emitNumericOperation(*row, left, right);
}

bool LLVMGenerator::isTextOperation(BinaryOperatorRow const& row, BinaryExpression const* e, llvm::Value* left,
                                    llvm::Value* right) {
    if (isPointerValue(left) || isPointerValue(right)) return true;
    if (!joinsTexts(row)) return false;
    if (dynamic_cast<StringLiteral const*>(e->left.get()) || dynamic_cast<StringLiteral const*>(e->right.get()))
        return true;
    auto recordedText = [this](VariableAccess const* variable) {
        auto found = varTypes.find(variable->name);
        return found != varTypes.end() && found->second == VarType::STRING;
    };
    if (auto const* variable = dynamic_cast<VariableAccess const*>(e->left.get())) return recordedText(variable);
    if (auto const* variable = dynamic_cast<VariableAccess const*>(e->right.get())) return recordedText(variable);
    return false;
}

llvm::Value* LLVMGenerator::emitNumericOperation(BinaryOperatorRow const& row, llvm::Value* left,
                                                 llvm::Value* right) {
    bool decimal = isDecimalValue(left) || isDecimalValue(right);
    if (!decimal && left->getType() != right->getType()) {
        // Mixed widths meet at i64: pointers by address, integers with their sign.
        auto widen = [this](llvm::Value* v) {
            return isPointerValue(v) ? builder.CreatePtrToInt(v, i64Ty()) : builder.CreateSExtOrTrunc(v, i64Ty());
        };
        left = widen(left);
        right = widen(right);
    }
    if (decimal) {
        auto toDouble = [this](llvm::Value* v, const char* name) -> llvm::Value* {
            if (isDecimalValue(v)) return v->getType()->isDoubleTy() ? v : builder.CreateFPExt(v, doubleTy());
            if (isIntegerValue(v)) return builder.CreateSIToFP(v, doubleTy(), name);
            return builder.Insert(llvm::CastInst::Create(llvm::Instruction::SIToFP, v, doubleTy()), name);
        };
        left = toDouble(left, "castL");
        right = toDouble(right, "castR");
    }

    switch (row.group) {
        case OperatorGroup::Comparison:
            return decimal ? builder.CreateFCmp(row.decimalPredicate, left, right, row.resultName)
                           : builder.CreateICmp(row.integerPredicate, left, right, row.resultName);
        case OperatorGroup::Division:
            if (bothIntegers(left, right) || bothDecimals(left, right))
                return emitCheckedDivision(left, right, row.integerOp == llvm::Instruction::SRem);
            return emitUnchecked(builder, row.integerOp, left, right, row.resultName);
        default: break;
    }
    llvm::Instruction::BinaryOps op = decimal ? row.decimalOp : row.integerOp;
    bool fits = op != llvm::Instruction::BinaryOpsEnd &&
                (decimal ? bothDecimals(left, right) : bothIntegers(left, right));
    if (!fits) return emitUnchecked(builder, decimal ? row.integerOp : op, left, right, row.resultName);
    return builder.CreateBinOp(op, left, right, row.resultName);
}

llvm::Value* LLVMGenerator::visitUnaryExpression(UnaryExpression const* e) {
    llvm::Value* value = visitExpression(e->operand.get());
    if (!value) return nullptr;
    std::string const& op = e->op.text;
    TokenType kind = e->op.type;

    if (op == "இல்லை") {
        if (isTruthValue(value)) return builder.CreateNot(value, "nottmp");
        if (isDecimalValue(value)) return builder.CreateFCmpOEQ(value, llvm::ConstantFP::get(value->getType(), 0.0), "boolcast");
        return builder.CreateICmpEQ(value, llvm::Constant::getNullValue(value->getType()), "boolcast");
    }
    if (isOneOf(op, {"கழி", "-"}) || kind == TokenType::NEGATIVE_WORD) {
        if (isDecimalValue(value)) return builder.CreateFNeg(value, "negtmp");
        if (isIntegerValue(value)) return builder.CreateNeg(value, "negtmp");
        return emitUnchecked(builder, llvm::Instruction::Sub, llvm::Constant::getNullValue(value->getType()), value,
                             "negtmp");
    }
    if (isOneOf(op, {"எதிர்இருமை", "~"}) || kind == TokenType::BITWISE_NOT) {
        if (isIntegerValue(value)) return builder.CreateNot(value, "bitwisenot");
        return emitUnchecked(builder, llvm::Instruction::Xor, value, value, "bitwisenot");
    }
    // "கூட்டு", "+", "மிகை" and any other prefix leave the operand as it is.
    return value;
}

// Both operands always run, the left first: there is no short circuit.
llvm::Value* LLVMGenerator::visitLogicalExpression(LogicalExpression const* e) {
    llvm::Value* left = visitExpression(e->left.get());
    llvm::Value* right = visitExpression(e->right.get());
    if (!left || !right) return nullptr;
    std::string const& op = e->op.text;
    bool isAnd = isOneOf(op, {"மற்றும்", "&&"});
    bool isOr = isOneOf(op, {"அல்லது", "||"});
    if (!isAnd && !isOr) return nullptr;
    left = asTruth(left);
    right = asTruth(right);
    return isAnd ? builder.CreateAnd(left, right, "andtmp") : builder.CreateOr(left, right, "ortmp");
}

llvm::Value* LLVMGenerator::visitTernaryExpression(TernaryExpression const* e) {
    llvm::Value* condition = visitExpression(e->condition.get());
    if (!condition) return nullptr;
    condition = asTruth(condition);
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

    // Arms of different types meet: integers at i64 with their sign, an
    // integer and a decimal at double, anything else as dynamic values; each
    // converted at the end of its own arm.
    if (thenValue->getType() != elseValue->getType()) {
        bool integers = isIntegerValue(thenValue) && isIntegerValue(elseValue);
        bool numbers = !isPointerValue(thenValue) && !isPointerValue(elseValue);
        auto unify = [this, integers, numbers](llvm::Value* v, llvm::BasicBlock* armEnd) -> llvm::Value* {
            builder.SetInsertPoint(armEnd->getTerminator());
            if (integers) return builder.CreateSExtOrTrunc(v, i64Ty());
            if (!numbers) return toDynamicValue(v);
            if (isDecimalValue(v)) return builder.CreateFPCast(v, doubleTy());
            return builder.CreateSIToFP(v, doubleTy());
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
