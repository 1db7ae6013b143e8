// The call room: built-in words through their table, and calls of program and module functions by name.
#include <set>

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
        if (method && object && structure.empty() && mayBeInstanceWithMethod(receiver, name))
            return emitListOrStructureMethod(e, *method, object);
        if (method) return object ? emitListMethod(*this, *method, *e, object) : nullptr;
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

// The argument counts (the receiver not counted) that the structures' methods of that name take.
std::set<size_t> LLVMGenerator::methodArgumentCounts(std::string const& method) {
    std::set<size_t> counts;
    for (auto const& entry : structDefs) {
        std::string owner = methodOwner(entry.first, method);
        if (!owner.empty()) counts.insert(moduleFunction("fn_" + owner + "_" + method)->arg_size() - 1);
    }
    return counts;
}

bool LLVMGenerator::methodTakes(std::string const& structure, std::string const& method, size_t given) {
    std::string owner = methodOwner(structure, method);
    return !owner.empty() && moduleFunction("fn_" + owner + "_" + method)->arg_size() == given + 1;
}

// Only the candidates that take the call's argument count are built: ஞவ-331
// when none does. Where both do, the value's own kind chooses when the
// program runs: an instance whose structure has such a method runs it, any
// other value the list method (which refuses what is no list). Where one
// does, it alone is built and refuses at run time a value of the other kind.
llvm::Value* LLVMGenerator::emitListOrStructureMethod(CallExpression const* call, ListMethod const& method,
                                                      llvm::Value* object) {
    std::string const& name = static_cast<GetExpression const*>(call->callee.get())->member.text;
    size_t given = call->arguments.size();
    bool listTakes = given == method.arguments;
    std::set<size_t> counts = methodArgumentCounts(name);
    bool structureTakes = counts.count(given) > 0;
    if (!listTakes && !structureTakes) {
        counts.insert(method.arguments);
        std::string accepted;
        for (size_t count : counts) accepted += (accepted.empty() ? "" : " அல்லது ") + std::to_string(count);
        பிழை(kArgumentCountMismatch, call->line, argumentCountDetail(name, accepted, given));
    }
    auto asDynamic = [&](llvm::Value* value) { return value ? toDynamicValue(value) : builder.getInt64(0); };
    if (!structureTakes) return asDynamic(emitListMethod(*this, method, *call, object));
    if (!listTakes) return asDynamic(emitDynamicMethodCall(call, name, object));

    llvm::Value* identity =
        builder.CreateCall(moduleFunction("__tamil_instance_identity"), {asAddressWord(object)}, "instance_identity");
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* instanceArm = llvm::BasicBlock::Create(context, "கட்டமைப்பு_முறை", function);
    auto* listArm = llvm::BasicBlock::Create(context, "பட்டியல்_முறை", function);
    auto* merge = llvm::BasicBlock::Create(context, "முறை_முடிவு", function);
    llvm::SwitchInst* choice = builder.CreateSwitch(identity, listArm);
    for (auto const& entry : structDefs)
        if (methodTakes(entry.first, name, given))
            choice->addCase(builder.getInt64(structIdentity(entry.first)), instanceArm);
    auto answer = [&](llvm::Value* value) -> std::pair<llvm::Value*, llvm::BasicBlock*> {
        value = asDynamic(value);
        llvm::BasicBlock* end = builder.GetInsertBlock();
        builder.CreateBr(merge);
        return {value, end};
    };
    builder.SetInsertPoint(instanceArm);
    auto fromInstance = answer(emitDynamicMethodCall(call, name, object));
    builder.SetInsertPoint(listArm);
    CallExpression const* outerChoice = callChosenAtRunTime;
    callChosenAtRunTime = call;
    llvm::Value* listValue = emitListMethod(*this, method, *call, object);
    callChosenAtRunTime = outerChoice;
    auto fromList = answer(listValue);
    builder.SetInsertPoint(merge);
    llvm::PHINode* phi = builder.CreatePHI(i64Ty(), 2, "method_value");
    phi->addIncoming(fromInstance.first, fromInstance.second);
    phi->addIncoming(fromList.first, fromList.second);
    return phi;
}
