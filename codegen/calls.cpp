// The call room: built-in words through their table, and calls of program and module functions by name.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"


// A built-in word wins over a structure, and a structure over a program function of the same name.
llvm::Value* LLVMGenerator::visitCallExpression(CallExpression const* e) {
    if (auto const* callee = dynamic_cast<VariableAccess const*>(e->callee.get())) {
        if (BuiltinFunction const* builtin = findBuiltin(callee->name)) {
            requireBuiltinArity(*this, *builtin, *e);
            if (builtin->emit) return builtin->emit(*this, *e);
        }
        if (structDefs.count(callee->name)) return emitConstructorCall(e, callee->name);
        return emitUserFunctionCall(e, callee->name);
    }
    // A receiver call: the object is evaluated once, before its method is chosen.
    if (auto const* receiver = dynamic_cast<GetExpression const*>(e->callee.get())) {
        llvm::Value* object = visitExpression(receiver->object.get());
        if (ListMethod const* method = findListMethod(receiver->member.text)) {
            return object && method->emit ? method->emit(*this, *e, object) : nullptr;
        }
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
