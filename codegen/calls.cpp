// The call room: built-in words through their table, and calls of program and module functions by name.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_expressions.h"


// A name the body around the call holds (a parameter, a variable, a loop
// variable) is called as the value it holds; else a built-in word wins over a
// structure, and a structure over a program function of the same name.
llvm::Value* LLVMGenerator::visitCallExpression(CallExpression const* e) {
    if (auto const* callee = as<VariableAccess>(e->callee.get())) {
        if (kinds.heldValueCalls.count(e)) return emitValueCall(visitVariableAccess(callee), e);
        if (BuiltinFunction const* builtin = findBuiltin(callee->name)) {
            if (builtin->emit) return emitBuiltinCall(*this, *builtin, *e);
            requireBuiltinArity(*this, *builtin, *e);
        }
        if (structDefs.count(callee->name)) return emitConstructorCall(e, callee->name);
        return emitUserFunctionCall(e, callee->name);
    }
    // A receiver call: the object is evaluated once, before its method is chosen.
    if (auto const* receiver = as<GetExpression>(e->callee.get())) {
        llvm::Value* object = visitExpression(receiver->object.get());
        // A structure's own method named like a list method (a bank account's
        // சேர்) is the structure's when the receiver is known to be one.
        std::string const& name = receiver->member.text;
        std::string structure = structOfExpression(receiver->object.get());
        bool structureMethod = !structure.empty() && !methodOwner(structure, name).empty();
        ListMethod const* method = structureMethod ? nullptr : findListMethod(name);
        if (method && object && method->emit && structure.empty() && mayBeInstanceWithMethod(receiver, name))
            return emitListOrStructureMethod(e, *method, object);
        if (method) return object && method->emit ? method->emit(*this, *e, object) : nullptr;
        return object ? emitMethodCall(e, receiver, object) : nullptr;
    }
    // Any other callee (a list element, a call's result) is called as a lambda value.
    llvm::Value* callee = visitExpression(e->callee.get());
    return callee ? emitValueCall(callee, e) : nullptr;
}

llvm::Value* LLVMGenerator::adaptArgument(llvm::Value* value, llvm::Type* parameter) {
    if (parameter->isIntegerTy(64) && (isPointerValue(value) || isDecimalValue(value))) return toDynamicValue(value);
    if (parameter->isIntegerTy() && isIntegerValue(value)) return builder.CreateSExtOrTrunc(widenInteger(value), parameter);
    if (parameter->isIntegerTy() && isDecimalValue(value)) return builder.CreateFPToSI(value, parameter);
    if (parameter->isPointerTy() && !isPointerValue(value)) return builder.CreateIntToPtr(asAddressWord(value), parameter);
    if (parameter->isFloatingPointTy() && isIntegerValue(value)) return builder.CreateFPCast(asDecimal(value), parameter);
    if (parameter->isFloatingPointTy() && isDecimalValue(value)) return builder.CreateFPCast(value, parameter);
    return value;
}

// A receiver of no known kind (a loop variable, an element) that some
// structure could answer: its block decides at run time between that
// structure's method and the list method. Both answers meet as dynamic values.
bool LLVMGenerator::mayBeInstanceWithMethod(GetExpression const* receiver, std::string const& name) {
    if (auto const* variable = as<VariableAccess>(receiver->object.get())) {
        auto recorded = varTypes.find(variable->name);
        if (recorded != varTypes.end() && (recorded->second == VarType::LIST || recorded->second == VarType::MAP))
            return false;
    }
    if (as<ListLiteral>(receiver->object.get())) return false;
    for (auto const& entry : structDefs)
        if (!methodOwner(entry.first, name).empty()) return true;
    return false;
}

llvm::Value* LLVMGenerator::emitListOrStructureMethod(CallExpression const* call, ListMethod const& method,
                                                      llvm::Value* object) {
    llvm::Value* info = emitBlockInfo(object);
    llvm::Value* kind = builder.CreateAnd(info, builder.getInt64((1 << kBlockKindBits) - 1));
    llvm::Value* identity = builder.CreateAShr(info, kBlockKindBits);
    llvm::Value* isInstance =
        builder.CreateAnd(builder.CreateICmpEQ(kind, builder.getInt64(static_cast<int64_t>(BlockKind::Other))),
                          builder.CreateICmpSGT(identity, builder.getInt64(0)), "is_instance");
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* instanceArm = llvm::BasicBlock::Create(context, "கட்டமைப்பு_முறை", function);
    auto* listArm = llvm::BasicBlock::Create(context, "பட்டியல்_முறை", function);
    auto* merge = llvm::BasicBlock::Create(context, "முறை_முடிவு", function);
    builder.CreateCondBr(isInstance, instanceArm, listArm);

    auto answer = [&](llvm::Value* value) -> std::pair<llvm::Value*, llvm::BasicBlock*> {
        value = value ? toDynamicValue(value) : builder.getInt64(0);
        llvm::BasicBlock* end = builder.GetInsertBlock();
        builder.CreateBr(merge);
        return {value, end};
    };
    builder.SetInsertPoint(instanceArm);
    auto fromInstance = answer(emitDynamicMethodCall(call, static_cast<GetExpression const*>(call->callee.get())->member.text, object));
    builder.SetInsertPoint(listArm);
    auto fromList = answer(method.emit(*this, *call, object));
    builder.SetInsertPoint(merge);
    llvm::PHINode* phi = builder.CreatePHI(i64Ty(), 2, "method_value");
    phi->addIncoming(fromInstance.first, fromInstance.second);
    phi->addIncoming(fromList.first, fromList.second);
    return phi;
}
