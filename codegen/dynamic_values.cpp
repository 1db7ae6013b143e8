// The dynamic-value room: where a value's kind is known only at run time, the operation decides by it.
//
// Kinds are read from the table the kind inference leaves (kind_inference.cpp):
// a variable, parameter, result or field of one static kind keeps plain
// typed code; everything else carries the dynamic value word, and each
// operation on one calls the run-time half (runtime/dynamic.c), which tests
// the word's kind: integer, decimal, text, truth value, list, map, instance,
// lambda or time value. A kind an operation cannot take is the coded error ஞவ-303.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "parser/ast_expressions.h"
#include "runtime/runtime.h"

llvm::Value* LLVMGenerator::toDynamicValue(llvm::Value* v) {
    if (isTruthValue(v)) return builder.CreateCall(moduleFunction("__tamil_truth_value"), {builder.CreateZExt(v, i64Ty())});
    if (isPointerValue(v)) return builder.CreateCall(moduleFunction("__tamil_dynamic_from_pointer"), {v});
    // A decimal keeps its kind in a registered cell: its bare bits would read back as an integer.
    if (isDecimalValue(v)) return builder.CreateCall(moduleFunction("__tamil_box_decimal"), {builder.CreateFPCast(v, doubleTy())});
    return asAddressWord(v);
}

// A condition's truth. A dynamic value (an element, an untyped variable) may be
// a boxed decimal, whose cell address is never 0: the registry tells.
llvm::Value* LLVMGenerator::emitTruthOf(llvm::Value* v, Expression const* node) {
    if (!isInt64Value(v) || !(nodeMayHoldDynamicValue(node) || yieldsDynamicValue(node))) return asTruth(v);
    llvm::Value* truth = builder.CreateCall(moduleFunction("__tamil_truth"), {v}, "dynamic_truth");
    return builder.CreateICmpNE(truth, builder.getInt64(0));
}

bool LLVMGenerator::recordedCollection(Expression const* node) {
    auto const* variable = as<VariableAccess>(node);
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
    if (auto const* group = as<GroupingExpression>(node)) return nodeMayHoldDynamicValue(group->inner.get());
    if (as<IndexExpression>(node)) return true;
    // Arithmetic on a dynamic value gives one (a boxed decimal, a joined text),
    // as the operator table says of each operator.
    if (auto const* binary = as<BinaryExpression>(node)) {
        BinaryOperatorRow const* row = findBinaryOperator(binary->op.text);
        return (!row || runTimeResult(*row) == RunTimeResult::Dynamic) &&
               (nodeMayHoldDynamicValue(binary->left.get()) || nodeMayHoldDynamicValue(binary->right.get()));
    }
    if (auto const* prefix = as<UnaryExpression>(node))
        return runTimeResult(findPrefixOperation(prefix->op.text)) == RunTimeResult::Dynamic &&
               nodeMayHoldDynamicValue(prefix->operand.get());
    // A conditional value whose arms differ in kind, as kind inference found.
    if (auto const* conditional = as<TernaryExpression>(node))
        return kinds.dynamicConditionals.count(conditional) > 0 || nodeMayHoldDynamicValue(conditional->thenValue.get()) ||
               nodeMayHoldDynamicValue(conditional->elseValue.get());
    auto const* variable = as<VariableAccess>(node);
    if (!variable) return false;
    auto found = varTypes.find(variable->name);
    return found != varTypes.end() && found->second == VarType::INFER;
}

namespace {
// The helper's operation number for a row (runtime.h, tamil_arithmetic):
// TAMIL_ADD for the joining rows, -1 for rows it does not do (comparisons).
int64_t arithmeticOperation(BinaryOperatorRow const& row) {
    if (joinsTexts(row)) return TAMIL_ADD;
    switch (row.integerOp) {
        case llvm::Instruction::Sub: return TAMIL_SUBTRACT;
        case llvm::Instruction::Mul: return TAMIL_MULTIPLY;
        case llvm::Instruction::SDiv: return TAMIL_DIVIDE;
        case llvm::Instruction::SRem: return TAMIL_REMAINDER;
        case llvm::Instruction::And: return TAMIL_BIT_AND;
        case llvm::Instruction::Or: return TAMIL_BIT_OR;
        case llvm::Instruction::Xor: return TAMIL_BIT_XOR;
        case llvm::Instruction::Shl: return TAMIL_SHIFT_LEFT;
        case llvm::Instruction::AShr: return TAMIL_SHIFT_RIGHT;
        default: return -1;
    }
}
}  // namespace

// Texts (outside a join), lists and maps found only at run time, and decimals
// in bit operations: a coded error, never their addresses.
void LLVMGenerator::emitOperandsFitCheck(int64_t operation, llvm::Value* left, llvm::Value* right, int64_t sides) {
    llvm::Value* fits = builder.CreateCall(moduleFunction("__tamil_arithmetic_fits"),
                                           {left, right, builder.getInt64(operation), builder.getInt64(sides)},
                                           "operands_fit");
    emitRuntimeCheck(builder.CreateICmpEQ(fits, builder.getInt64(0)), kOperandsNotNumbers, "வகைப்_பிழை", "வகை_சரி");
}

// A prefix negation or complement of a value that may be a dynamic one: the
// same helpers as the two-operand operators, on the right operand alone.
llvm::Value* LLVMGenerator::emitDynamicPrefix(int64_t operation, llvm::Value* operand) {
    llvm::Value* none = builder.getInt64(0);
    emitOperandsFitCheck(operation, none, operand, TAMIL_RIGHT_DYNAMIC);
    return builder.CreateCall(moduleFunction("__tamil_arithmetic"),
                              {builder.getInt64(operation), none, operand, builder.getInt64(TAMIL_RIGHT_DYNAMIC)},
                              operation == TAMIL_NEGATE ? "negtmp" : "bitwisenot");
}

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
    if (!comparison && arithmetic < 0) return nullptr;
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
    emitOperandsFitCheck(arithmetic, left, right, sides);
    if (arithmetic != TAMIL_ADD) {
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

bool LLVMGenerator::yieldsDynamicValue(Expression const* node) {
    while (auto const* group = as<GroupingExpression>(node)) node = group->inner.get();
    if (auto const* read = as<GetExpression>(node)) {
        auto choice = kinds.memberChoices.find(read);
        if (choice != kinds.memberChoices.end()) return choice->second == ValueKind::Dynamic;
        auto kind = kinds.fieldKinds.find(read->member.text);
        return kind != kinds.fieldKinds.end() && kind->second == ValueKind::Dynamic;
    }
    // Arithmetic on a dynamic value gives one.
    if (auto const* binary = as<BinaryExpression>(node)) {
        BinaryOperatorRow const* row = findBinaryOperator(binary->op.text);
        return row && runTimeResult(*row) == RunTimeResult::Dynamic &&
               (yieldsDynamicValue(binary->left.get()) || yieldsDynamicValue(binary->right.get()));
    }
    auto const* call = as<CallExpression>(node);
    if (!call) return false;
    if (auto const* callee = as<VariableAccess>(call->callee.get())) {
        if (kinds.heldValueCalls.count(call)) return true;  // a lambda held in the body's own name
        if (BuiltinFunction const* row = findBuiltin(callee->name)) {
            // As kind inference found; a call it did not read (a widget's property) as its row says.
            auto found = kinds.builtinCallKinds.find(call);
            if (found != kinds.builtinCallKinds.end()) return found->second == ValueKind::Dynamic;
            return row->result == BuiltinResult::Dynamic;
        }
        if (structDefs.count(callee->name)) return false;
        auto signature = kinds.functionSignatures.find(callee->name);
        if (signature != kinds.functionSignatures.end()) return signature->second.result == ValueKind::Dynamic;
        return namedValues.count(callee->name) > 0;  // a lambda held in a variable
    }
    if (auto const* receiver = as<GetExpression>(call->callee.get())) {
        std::string const& name = receiver->member.text;
        std::string structure = structOfExpression(receiver->object.get());
        ListMethod const* row = findListMethod(name);
        if (row && (structure.empty() || methodOwner(structure, name).empty())) {
            // Either a list's or some structure's answer: they meet as a dynamic value.
            if (mayBeInstanceWithMethod(receiver, name)) return true;
            return builtinResultKind(row->result, {ValueKind::List}) == ValueKind::Dynamic;
        }
        std::vector<Signature*> methods = methodSignaturesNamed(receiver->member.text);
        if (methods.empty()) return kinds.fieldKinds.count(receiver->member.text) > 0;  // a lambda held in a field
        for (Signature const* s : methods)
            if (s->result != methods.front()->result || s->result == ValueKind::Dynamic) return true;
        return false;
    }
    return true;  // a list element or any other value called as a lambda
}

llvm::Value* LLVMGenerator::emitWithDynamicOperands(BinaryExpression const* e) {
    auto* node = const_cast<BinaryExpression*>(e);
    bool spillLeft = yieldsDynamicValue(e->left.get()) || yieldsDynamicValue(e->right.get());
    bool spillRight = yieldsDynamicValue(e->right.get());
    // A left side read again later must not run twice or after the right side.
    spillLeft = spillLeft && !as<VariableAccess>(e->left.get()) && !as<NumberLiteral>(e->left.get()) &&
                !as<StringLiteral>(e->left.get()) && !as<DoubleLiteral>(e->left.get());
    std::unique_ptr<Expression> originals[2];
    std::unique_ptr<Expression>* sides[2] = {&node->left, &node->right};
    bool spill[2] = {spillLeft, spillRight};
    // Names of their own for each operation: a nested one must not take its
    // enclosing operation's slots (the blank keeps them out of the program's names).
    std::string number = std::to_string(hiddenOperandCount++);
    std::string names[2] = {" இடது_மதிப்பு_" + number, " வலது_மதிப்பு_" + number};
    for (int i = 0; i < 2; ++i) {
        if (!spill[i]) continue;
        bool dynamic = yieldsDynamicValue(sides[i]->get());
        VarType kind = dynamic ? VarType::INFER : declarationKind(sides[i]->get());
        llvm::Value* value = visitExpression(sides[i]->get());
        if (!value) {
            for (int j = 0; j < i; ++j)
                if (spill[j]) *sides[j] = std::move(originals[j]), namedValues.erase(names[j]), varTypes.erase(names[j]);
            return nullptr;
        }
        llvm::AllocaInst* slot = createEntryBlockAlloca(insertFunction(), names[i], value->getType());
        builder.CreateStore(value, slot);
        namedValues[names[i]] = slot;
        varTypes[names[i]] = kind;
        originals[i] = std::move(*sides[i]);
        *sides[i] = std::make_unique<VariableAccess>(names[i]);
    }
    llvm::Value* result = visitBinaryExpression(e);
    for (int i = 0; i < 2; ++i) {
        if (!spill[i]) continue;
        *sides[i] = std::move(originals[i]);
        namedValues.erase(names[i]);
        varTypes.erase(names[i]);
    }
    return result;
}
