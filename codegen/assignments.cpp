// The assignments room: plain and compound assignment, constants, increments and member set.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "codegen/web_runtime_interface.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"

namespace {
const char* const kUndeclared = "அறிவிக்கப்படாத மாறி: ";

bool isDecrement(std::string const& op) { return op == "ஒன்றுகழி" || op == "--"; }
}  // namespace

// ---- Stores ----

// Brings a value to the slot's type, so that no store writes past a slot or
// leaves a bit pattern of another kind behind. A text variable given a number
// holds its digits (or the text a dynamic value points at), never a bogus address.
llvm::Value* LLVMGenerator::convertForStore(llvm::Value* value, llvm::Type* slotType, bool textSlot) {
    llvm::Type* type = value->getType();
    if (type == slotType) return value;
    if (textSlot && slotType->isPointerTy()) return emitValueAsText(value, nullptr);
    if (slotType->isIntegerTy()) {
        if (type->isIntegerTy(1)) return builder.CreateZExt(value, slotType);  // true counts as 1
        if (type->isIntegerTy()) return builder.CreateSExtOrTrunc(widenInteger(value), slotType);
        if (type->isFloatingPointTy()) {
            if (slotType->isIntegerTy(1)) return asTruth(value);
            return builder.CreateFPToSI(value, slotType);
        }
        if (slotType->isIntegerTy(1)) return asTruth(value);
        return builder.CreateSExtOrTrunc(toDynamicValue(value), slotType);
    }
    if (slotType->isFloatingPointTy()) {
        if (type->isFloatingPointTy()) return builder.CreateFPCast(value, slotType);
        if (type->isIntegerTy()) return builder.CreateFPCast(asDecimal(value), slotType);
        return builder.CreateBitCast(toDynamicValue(value), slotType);
    }
    // A pointer slot: texts, lists, maps, instances.
    if (isTruthValue(value)) return truthText(value);
    if (type->isFloatingPointTy()) {
        llvm::Value* wide = builder.CreateFPCast(value, doubleTy());
        return builder.CreateCall(moduleFunction("__tamil_double_text"), {wide});
    }
    return builder.CreateIntToPtr(builder.CreateSExtOrTrunc(value, i64Ty()), slotType);
}

// ---- Compound operations ----

// The same answers as the two-operand operators: a text joins only by
// adding, decimals divide with the zero check and have no bits, and a truth
// value counts as 0 or 1. A list or map takes no compound word: its variable
// would be left holding a text under the kind of a collection.
llvm::Value* LLVMGenerator::emitCompoundOperation(std::string const& op, llvm::Value* current,
                                                  llvm::Value* operand, CompoundSite const& site) {
    BinaryOperatorRow const* row = findCompoundOperator(op);
    if (!row) return operand;
    VariableAccess target(site.name);
    // A dynamic variable or operand: the operation decides by the values' kinds at run time.
    bool currentDynamic = isInt64Value(current) && nodeMayHoldDynamicValue(&target);
    bool operandDynamic = site.operand && isInt64Value(operand) &&
                          (nodeMayHoldDynamicValue(site.operand) || yieldsDynamicValue(site.operand));
    if (currentDynamic || operandDynamic) {
        if (llvm::Value* dynamic = emitDynamicBinary(*row, current, operand, currentDynamic, operandDynamic))
            return dynamic;
    }
    using builtin_kinds::ArgumentKind;
    ArgumentKind targetKind = operandKindOf(current, &target);
    ArgumentKind operandKind = operandKindOf(operand, site.operand);
    bool collection = false;
    for (ArgumentKind kind : {targetKind, operandKind})
        collection = collection || kind == ArgumentKind::List || kind == ArgumentKind::Map;
    bool pointer = isPointerValue(current) || isPointerValue(operand);
    if (joinsTexts(*row) && pointer && !collection) return emitJoin(current, operand, nullptr, nullptr);
    bool decimal = isDecimalValue(current) || isDecimalValue(operand);
    if (pointer || (decimal && row->group == OperatorGroup::Bitwise))
        reportKindMismatch(op, site.line, {targetKind, operandKind});
    return emitNumericOperation(*row, current, operand);
}

// ---- Assignment expression ----

llvm::Value* LLVMGenerator::visitAssignmentExpression(AssignmentExpression const* e) {
    std::string const& name = e->name;
    std::string const& op = e->op.text;
    bool compound = op != "=";
    if (namedValues.count(name) && (constants.count(name) || isConstantLike(name)))
        பிழை(kConstantReassigned, e->line, "மாறிலியை மீண்டும் மாற்ற முடியாது: " + name);
    if (compound && !namedValues.count(name)) பிழை(kUndeclaredVariable, e->line, kUndeclared + name);

    if (llvm::Value* grown = emitTextAppendAssignment(e)) return grown;
    KindGuess guess = guessValueKind(e->value.get());
    std::string structure = structureTypeOf(e->value.get());
    llvm::Value* value = visitExpression(e->value.get());
    if (!value) return nullptr;
    if (llvm::Value* adopted = adoptFirstText(e, value)) return adopted;

    if (!namedValues.count(name)) createVariableSlot(name, value->getType());
    if (compound) {
        llvm::Value* slot = namedValues[name];
        llvm::Value* current = builder.CreateLoad(variableSlotType(slot), slot, name);
        value = emitCompoundOperation(op, current, value, {name, e->value.get(), e->line});
    } else {
        if (guess.known) varTypes[name] = guess.kind;
        // Only an i64 slot carries dynamic values; other slots keep their conversions.
        if (variableHoldsDynamicValues(name) && variableSlotType(namedValues[name])->isIntegerTy(64))
            varTypes[name] = VarType::INFER;
        if (!structure.empty()) varStructTypes[name] = structure;
    }
    return storeIntoVariable(name, value);
}

// The variable's slot takes the value in the slot's own type; a text variable
// (recorded kind) takes numbers as their digits.
llvm::Value* LLVMGenerator::storeIntoVariable(std::string const& name, llvm::Value* value) {
    llvm::Value* slot = namedValues[name];
    auto kind = varTypes.find(name);
    bool textSlot = kind != varTypes.end() && kind->second == VarType::STRING;
    // A variable of mixed kinds keeps each value's kind in a dynamic value.
    llvm::Type* slotType = variableSlotType(slot);
    if (slotType->isIntegerTy(64) && !isInt64Value(value) && variableHoldsDynamicValues(name))
        value = toDynamicValue(value);
    llvm::Value* stored = convertForStore(value, variableSlotType(slot), textSlot);
    builder.CreateStore(stored, slot);
    return stored;
}

// ---- Compound assignment and increment statements ----

// The target's name, or empty when the target is no plain variable (then
// nothing is emitted); constants and undeclared names end compilation.
std::string LLVMGenerator::requireMutableVariable(Expression const* target, int line) {
    auto const* variable = as<VariableAccess>(target);
    if (!variable) return "";
    // Statement nodes carry no line of their own; the target's is the next best.
    if (line == 0) line = variable->line;
    if (constants.count(variable->name))
        பிழை(kConstantReassigned, line, "மாறிலியை மாற்ற முடியாது: " + variable->name);
    if (!namedValues.count(variable->name)) பிழை(kUndeclaredVariable, line, kUndeclared + variable->name);
    return variable->name;
}

void LLVMGenerator::visitCompoundAssignmentStatement(CompoundAssignmentStatement const* s) {
    std::string name = requireMutableVariable(s->target.get(), s->line);
    if (name.empty()) return;
    llvm::Value* slot = namedValues[name];
    llvm::Value* current = builder.CreateLoad(variableSlotType(slot), slot, name);
    llvm::Value* operand = visitExpression(s->value.get());
    if (!operand) return;
    storeIntoVariable(name, emitCompoundOperation(s->op.text, current, operand,
                                                  {name, s->value.get(), s->line ? s->line : s->op.line}));
}

void LLVMGenerator::visitIncrementStatement(IncrementStatement const* s) {
    std::string name = requireMutableVariable(s->target.get(), s->line);
    if (name.empty()) return;
    llvm::Value* slot = namedValues[name];
    llvm::Value* current = builder.CreateLoad(variableSlotType(slot), slot, name);
    llvm::Value* one = llvm::ConstantInt::get(i64Ty(), 1);
    CompoundSite site{name, nullptr, s->line ? s->line : s->op.line};
    storeIntoVariable(name, emitCompoundOperation(isDecrement(s->op.text) ? "-=" : "+=", current, one, site));
}

// ---- Member set ----

// A named UI state: texts set the text state, everything else the number state.
void LLVMGenerator::emitNamedStateSet(std::string const& stateName, llvm::Value* value) {
    llvm::Constant* nameText = makeGlobalText(stateName, "state_name_" + stateName);
    if (isPointerValue(value)) {
        builder.CreateCall(webRuntimeFunction(*this, "irvam_ui_set_named_str"), {nameText, value});
        return;
    }
    llvm::Value* number = value;
    if (isTruthValue(value)) number = builder.CreateZExt(value, i32Ty());
    else if (isDecimalValue(value)) number = builder.CreateFPToSI(value, i32Ty());
    else number = builder.CreateZExtOrTrunc(value, i32Ty());
    builder.CreateCall(webRuntimeFunction(*this, "irvam_ui_set_named_state"), {nameText, number});
}
