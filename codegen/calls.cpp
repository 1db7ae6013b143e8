// The call room: built-in words through their table, and calls of program and module functions by name.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"

namespace {
// Named arguments of a plain call are passed by position, like the others.
Expression const* argumentValue(std::unique_ptr<Expression> const& argument) {
    if (auto const* named = dynamic_cast<NamedArgumentExpression const*>(argument.get())) return named->value.get();
    return argument.get();
}
}  // namespace

// A built-in word wins over a program function of the same name.
llvm::Value* LLVMGenerator::visitCallExpression(CallExpression const* e) {
    if (auto const* callee = dynamic_cast<VariableAccess const*>(e->callee.get())) {
        if (BuiltinFunction const* builtin = findBuiltin(callee->name)) {
            requireBuiltinArity(*this, *builtin, *e);
            if (builtin->emit) return builtin->emit(*this, *e);
        }
        return emitUserFunctionCall(e, callee->name);
    }
    // A receiver call: the object is evaluated once, before its method is chosen.
    if (auto const* receiver = dynamic_cast<GetExpression const*>(e->callee.get())) {
        llvm::Value* object = visitExpression(receiver->object.get());
        if (ListMethod const* method = findListMethod(receiver->member.text)) {
            return object && method->emit ? method->emit(*this, *e, object) : nullptr;
        }
        return nullptr;  // structure methods are later work
    }
    return nullptr;
}

// "fn_" + name, else a function of exactly that name in the module (library,
// helper or runtime). Arguments are adapted to the parameter types; extra
// arguments of a variadic function pass unchanged.
llvm::Value* LLVMGenerator::emitUserFunctionCall(CallExpression const* call, std::string const& name) {
    llvm::Function* callee = moduleFunction("fn_" + name);
    if (!callee) callee = moduleFunction(name);
    if (!callee) பிழை(kNotCallable, call->line, "அழைக்க முடியாத செயல்: " + name);
    auto declared = functionParams.find(name);
    if (declared != functionParams.end() && declared->second.size() != call->arguments.size()) {
        பிழை(kArgumentCountMismatch, call->line,
             argumentCountDetail(name, std::to_string(declared->second.size()), call->arguments.size()));
    }

    llvm::FunctionType* type = callee->getFunctionType();
    std::vector<llvm::Value*> arguments;
    for (auto const& argument : call->arguments) {
        llvm::Value* value = visitExpression(argumentValue(argument));
        if (!value) return nullptr;
        if (arguments.size() < type->getNumParams()) {
            llvm::Type* parameter = type->getParamType(arguments.size());
            if (value->getType() != parameter) value = adaptArgument(value, parameter);
        }
        arguments.push_back(value);
    }
    if (arguments.size() < type->getNumParams()) return nullptr;  // too few for a function of the module
    if (type->getReturnType()->isVoidTy()) {
        builder.CreateCall(callee, arguments);
        return nullptr;
    }
    return builder.CreateCall(callee, arguments, "calltmp");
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
