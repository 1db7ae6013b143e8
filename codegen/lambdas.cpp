// The lambdas room: lambdas as functions, calls of lambda values, colour literals and the database expressions.
#include <set>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_expressions.h"

const RuntimeError kNotCallableValue = {"🚨 ஞவ-332: இந்த மதிப்பை இத்தனை உள்ளீடுகளுடன் அழைக்க முடியாது (Not a Function)!",
                                        "err_not_callable", "err_not_callable_msg"};

namespace {
// Every name a lambda body reads, nested lambdas included.
void namesRead(Expression const* e, std::set<std::string>& names) {
    if (!e) return;
    if (auto const* n = as<VariableAccess>(e)) names.insert(n->name);
    else if (auto const* n = as<GroupingExpression>(e)) namesRead(n->inner.get(), names);
    else if (auto const* n = as<BinaryExpression>(e)) namesRead(n->left.get(), names), namesRead(n->right.get(), names);
    else if (auto const* n = as<LogicalExpression>(e)) namesRead(n->left.get(), names), namesRead(n->right.get(), names);
    else if (auto const* n = as<UnaryExpression>(e)) namesRead(n->operand.get(), names);
    else if (auto const* n = as<TernaryExpression>(e)) {
        namesRead(n->condition.get(), names);
        namesRead(n->thenValue.get(), names);
        namesRead(n->elseValue.get(), names);
    } else if (auto const* n = as<CallExpression>(e)) {
        namesRead(n->callee.get(), names);
        for (auto const& a : n->arguments) namesRead(a.get(), names);
    } else if (auto const* n = as<NamedArgumentExpression>(e)) namesRead(n->value.get(), names);
    else if (auto const* n = as<GetExpression>(e)) namesRead(n->object.get(), names);
    else if (auto const* n = as<IndexExpression>(e)) namesRead(n->object.get(), names), namesRead(n->index.get(), names);
    else if (auto const* n = as<ListLiteral>(e)) {
        for (auto const& v : n->elements) namesRead(v.get(), names);
    } else if (auto const* n = as<MapLiteral>(e)) {
        for (auto const& entry : n->entries) namesRead(entry.second.get(), names);
    } else if (auto const* n = as<LambdaExpression>(e)) namesRead(n->body.get(), names);
    else if (auto const* n = as<AssignmentExpression>(e)) names.insert(n->name), namesRead(n->value.get(), names);
    else if (auto const* n = as<SetMemberExpression>(e)) namesRead(n->object.get(), names), namesRead(n->value.get(), names);
}

// The registry room of a lambda: negative, so that it never reads as a
// structure's identity, and telling how many arguments the lambda takes.
int64_t lambdaRoom(size_t parameters) { return -1 - static_cast<int64_t>(parameters); }
}  // namespace

// A lambda becomes an internal function i64(ptr, i64, ...) of dynamic values,
// and its value is a closure block: the function's address, then a copy of
// each variable of the function around it that the body reads, taken when the
// lambda is made. Each evaluation makes a block of its own, so lambdas made in
// a loop keep the values of their own pass. The hidden first argument is the
// block.
llvm::Value* LLVMGenerator::visitLambdaExpression(LambdaExpression const* e) {
    std::string name = "lambda_" + std::to_string(lambdaCount++);
    std::vector<llvm::Type*> params(e->params.size() + 1, i64Ty());
    params[0] = ptrTy();
    auto* type = llvm::FunctionType::get(i64Ty(), params, false);
    llvm::Function* function = llvm::Function::Create(type, llvm::GlobalValue::InternalLinkage, name, *module);

    std::set<std::string> read;
    namesRead(e->body.get(), read);
    for (Token const& p : e->params) read.erase(p.text);
    std::vector<std::pair<std::string, llvm::Type*>> captured;
    for (std::string const& variable : read) {
        auto slot = namedValues.find(variable);
        if (slot == namedValues.end() || llvm::isa<llvm::GlobalVariable>(slot->second)) continue;
        captured.emplace_back(variable, variableSlotType(slot->second));
    }
    llvm::Value* closure = emitAllocateBlock(static_cast<int64_t>((1 + captured.size()) * irvam_layout::kWordBytes), name + ".closure");
    builder.CreateStore(function, closure);
    for (size_t i = 0; i < captured.size(); ++i) {
        auto const& [variable, slotType] = captured[i];
        llvm::Value* word = builder.CreateGEP(i64Ty(), closure, builder.getInt64(static_cast<int64_t>(i + 1)));
        builder.CreateStore(builder.CreateLoad(slotType, namedValues[variable], variable), word);
    }

    // The body is emitted in a function of its own; the code around it resumes afterwards.
    auto emitBody = [&] {
        SavedEmissionState saved(*this);
        currentFunction = function;
        currentFunctionName = name;
        errorPassingFunctions.insert(function);
        // The body's run-time errors end the program or reach a try block of the
        // lambda's own, never a catch block of the function that made it.
        tryCatchStack.clear();
        loopStack.clear();
        builder.SetInsertPoint(llvm::BasicBlock::Create(context, "lambda_entry", function));
        function->getArg(0)->setName("closure");
        for (size_t i = 0; i < captured.size(); ++i) {
            auto const& [variable, slotType] = captured[i];
            llvm::AllocaInst* slot = createEntryBlockAlloca(function, variable, slotType);
            llvm::Value* word = builder.CreateGEP(i64Ty(), function->getArg(0), builder.getInt64(static_cast<int64_t>(i + 1)));
            builder.CreateStore(builder.CreateLoad(slotType, word, variable), slot);
            namedValues[variable] = slot;
        }
        for (size_t i = 0; i < e->params.size(); ++i) {
            std::string const& param = e->params[i].text;
            llvm::Argument* argument = function->getArg(static_cast<unsigned>(i + 1));
            argument->setName(param);
            llvm::AllocaInst* slot = createEntryBlockAlloca(function, param, i64Ty());
            builder.CreateStore(argument, slot);
            namedValues[param] = slot;
            varTypes[param] = VarType::INFER;
        }
        llvm::Value* result = visitExpression(e->body.get());
        ensureOpenBlock();
        builder.CreateRet(result ? toDynamicValue(result) : builder.getInt64(0));
    };
    emitBody();
    emitRegisterBlock(closure, BlockKind::Other, builder.getInt64(lambdaRoom(e->params.size())));
    return closure;
}

// Calls a value that should be a lambda taking as many arguments as given:
// anything else is the coded run-time error, never a jump to a bad address.
llvm::Value* LLVMGenerator::emitValueCall(llvm::Value* callee, CallExpression const* call) {
    std::vector<llvm::Value*> arguments(1, nullptr);
    for (auto const& argument : call->arguments) {
        Expression const* node = argument.get();
        if (auto const* named = as<NamedArgumentExpression>(node)) node = named->value.get();
        llvm::Value* value = visitExpression(node);
        arguments.push_back(value ? toDynamicValue(value) : builder.getInt64(0));
    }
    // The room is negative: shifted as a bit pattern, as the registry packs it.
    auto room = static_cast<uint64_t>(lambdaRoom(arguments.size() - 1));
    auto expected = static_cast<int64_t>((room << kBlockKindBits) | static_cast<uint64_t>(BlockKind::Other));
    llvm::Value* info = emitBlockInfo(callee);
    emitRuntimeCheck(builder.CreateICmpNE(info, builder.getInt64(expected)), kNotCallableValue, "அழைப்பு_பிழை",
                     "அழைப்பு_சரி");
    std::vector<llvm::Type*> params(arguments.size(), i64Ty());
    params[0] = ptrTy();
    auto* type = llvm::FunctionType::get(i64Ty(), params, false);
    llvm::Value* closure = isPointerValue(callee) ? callee : builder.CreateIntToPtr(asAddressWord(callee), ptrTy());
    arguments[0] = closure;
    llvm::Value* target = builder.CreateLoad(ptrTy(), closure, "lambda_fn");
    llvm::Value* result = builder.CreateCall(type, target, arguments, "lambda_res");
    emitPendingErrorCheck();
    return result;
}

llvm::Value* LLVMGenerator::visitColorExpression(ColorExpression const* e) {
    return e->isHex ? makeGlobalText(e->hexValue, "color_hex") : makeGlobalText(e->colorName, "color_str");
}

void LLVMGenerator::refuseRealtimeDatabase(int line) {
    பிழை(kNotYetProvided, line, "நிகழ்நேர தரவுத்தளம் வலைப் பயன்பாடுகளில் மட்டுமே இயங்கும்; கணினித் திரை நிரலில் பயன்படுத்த முடியாது.");
}

// Database work happens in the web runtime; a console program is refused.
llvm::Value* LLVMGenerator::visitRTDBInsertExpression(RTDBInsertExpression const* e) {
    if (!webMode) refuseRealtimeDatabase(e->line);
    return builder.getInt32(0);
}

llvm::Value* LLVMGenerator::visitRTDBUpdateExpression(RTDBUpdateExpression const* e) {
    if (!webMode) refuseRealtimeDatabase(e->line);
    return builder.getInt32(0);
}

llvm::Value* LLVMGenerator::visitRTDBDeleteExpression(RTDBDeleteExpression const* e) {
    if (!webMode) refuseRealtimeDatabase(e->line);
    return builder.getInt32(0);
}

