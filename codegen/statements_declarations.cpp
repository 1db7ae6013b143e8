// The declarations room: variable declarations, new variable slots and value-kind inference.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"

namespace {
// Top-level variables are module globals; the prefix keeps their names apart
// from the module's functions.
const char* const kTopLevelVariablePrefix = "var.";

// The result kind of a call when its row decides it, else INFER. A method
// some structure also defines is not the list method's alone.
VarType callResultKind(CallExpression const* call, bool structureMethod) {
    if (auto const* callee = as<VariableAccess>(call->callee.get())) {
        if (BuiltinFunction const* row = findBuiltin(callee->name)) return builtinResultVarType(row->result);
    } else if (auto const* method = as<GetExpression>(call->callee.get())) {
        ListMethod const* row = findListMethod(method->member.text);
        if (row && !structureMethod) return builtinResultVarType(row->result);
    }
    return VarType::INFER;
}
}  // namespace

// The rows that declarations and assignments share; the literal rows of
// numbers, decimals and truth values belong to declarations alone.
LLVMGenerator::KindGuess LLVMGenerator::guessValueKind(Expression const* value) {
    if (as<ListLiteral>(value)) return {true, VarType::LIST};
    if (as<MapLiteral>(value)) return {true, VarType::MAP};
    if (as<StringLiteral>(value)) return {true, VarType::STRING};
    // A dynamic value may hold any kind: none is recorded over it.
    if (yieldsDynamicValue(value)) return {true, VarType::INFER};
    if (auto const* call = as<CallExpression>(value)) {
        auto const* receiver = as<GetExpression>(call->callee.get());
        bool structureMethod = receiver && !methodSignaturesNamed(receiver->member.text).empty();
        VarType kind = callResultKind(call, structureMethod);
        if (kind == VarType::INFER) return programCallKind(call);
        return {true, kind};
    }
    if (auto const* variable = as<VariableAccess>(value)) {
        auto found = varTypes.find(variable->name);
        if (found != varTypes.end()) return {true, found->second};
    }
    return {false, VarType::INFER};
}

// A program function's or method's result kind, as its signature says.
LLVMGenerator::KindGuess LLVMGenerator::programCallKind(CallExpression const* call) {
    if (kinds.heldValueCalls.count(call)) return {false, VarType::INFER};
    if (auto const* callee = as<VariableAccess>(call->callee.get())) {
        if (structDefs.count(callee->name)) return {true, VarType::OBJECT};
        auto signature = kinds.functionSignatures.find(callee->name);
        if (signature != kinds.functionSignatures.end()) return {true, kindVarType(signature->second.result)};
    } else if (auto const* receiver = as<GetExpression>(call->callee.get())) {
        std::vector<Signature*> methods = methodSignaturesNamed(receiver->member.text);
        if (!methods.empty()) return {true, kindVarType(methods.front()->result)};
    }
    return {false, VarType::INFER};
}

VarType LLVMGenerator::declarationKind(Expression const* initializer) {
    if (!initializer) return VarType::INFER;
    if (as<DoubleLiteral>(initializer)) return VarType::DOUBLE;
    if (as<BooleanLiteral>(initializer)) return VarType::BOOL;
    if (as<NumberLiteral>(initializer)) return VarType::INT;
    KindGuess guess = guessValueKind(initializer);
    return guess.known ? guess.kind : VarType::INFER;
}

// A constructor call names the structure; a copied variable passes its own
// on; anything else says nothing (empty).
std::string LLVMGenerator::structureTypeOf(Expression const* value) {
    if (auto const* call = as<CallExpression>(value)) {
        auto const* callee = as<VariableAccess>(call->callee.get());
        return callee && structDefs.count(callee->name) ? callee->name : "";
    }
    if (auto const* variable = as<VariableAccess>(value)) {
        auto found = varStructTypes.find(variable->name);
        if (found != varStructTypes.end()) return found->second;
    }
    return "";
}

bool LLVMGenerator::isConstantLike(std::string const& name) {
    static const std::string word = "மாறிலி";
    static const std::string prefix = word + "_";
    return name == word || name.compare(0, prefix.size(), prefix) == 0;
}

llvm::Value* LLVMGenerator::createVariableSlot(std::string const& name, llvm::Type* type) {
    // A variable of mixed kinds keeps every value as a dynamic value word.
    if (variableHoldsDynamicValues(name)) type = i64Ty();
    llvm::Function* function = insertFunction();
    llvm::Value* slot = nullptr;
    if (isTopLevelFunction(function)) {
        slot = new llvm::GlobalVariable(*module, type, false, llvm::GlobalValue::InternalLinkage, zeroValue(type),
                                        kTopLevelVariablePrefix + name);
    } else {
        llvm::AllocaInst* local = createEntryBlockAlloca(function, name, type);
        // The zero is stored once on entry, before any code of the function.
        llvm::IRBuilder<> placer(local->getParent(), std::next(local->getIterator()));
        placer.CreateStore(zeroValue(type), local);
        slot = local;
    }
    namedValues[name] = slot;
    // The recorded kinds describe the name's old variable, which may belong
    // to another function; the new one starts without them.
    varTypes.erase(name);
    varStructTypes.erase(name);
    if (isConstantLike(name)) constants.insert(name);
    return slot;
}

void LLVMGenerator::visitVarDeclaration(VarDeclaration const* s) {
    Expression const* initializer = s->initializer.get();
    llvm::Value* initial = initializer ? visitExpression(initializer) : nullptr;
    llvm::Type* type = initial ? initial->getType() : getLLVMType(s->varType);
    if (!initial) initial = llvm::Constant::getNullValue(type);
    // Read before the new slot forgets what the name held (x = x).
    VarType kind = s->varType != VarType::INFER ? s->varType : declarationKind(initializer);
    std::string structure = structureTypeOf(initializer);

    createVariableSlot(s->name, type);
    varTypes[s->name] = variableHoldsDynamicValues(s->name) ? VarType::INFER : kind;
    storeIntoVariable(s->name, initial);
    if (!structure.empty()) varStructTypes[s->name] = structure;
}
