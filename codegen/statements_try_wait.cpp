// The try/catch and wait room: catch blocks for run-time errors, and sleeping.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"
#include "parser/ast_statements.h"

void LLVMGenerator::visitTryCatchStatement(TryCatchStatement const* s) {
    llvm::Function* function = insertFunction();
    // The run-time error protocol writes the caught text into a pointer slot
    // of its own; the catch variable takes it on entry to the catch block,
    // as an assignment would, so that it may later hold any other value.
    llvm::Value* errorText = createEntryBlockAlloca(function, "caught." + s->errorName, ptrTy());
    builder.CreateStore(makeGlobalText("", "empty_err"), errorText);
    bool named = !s->errorName.empty();
    if (named) {
        createVariableSlot(s->errorName, ptrTy());
        varTypes[s->errorName] = variableHoldsDynamicValues(s->errorName) ? VarType::INFER : VarType::STRING;
        storeIntoVariable(s->errorName, makeGlobalText("", "empty_err"));
    }
    llvm::Value* variable = named ? namedValues[s->errorName] : nullptr;

    llvm::BasicBlock* tryBlock = llvm::BasicBlock::Create(context, "try_block", function);
    llvm::BasicBlock* catchBlock = llvm::BasicBlock::Create(context, "catch_block", function);
    llvm::BasicBlock* after = llvm::BasicBlock::Create(context, "after_try_catch", function);
    builder.CreateBr(tryBlock);

    builder.SetInsertPoint(tryBlock);
    tryCatchStack.push_back({catchBlock, errorText});
    emitStatementsOf(s->tryBlock.get());
    tryCatchStack.pop_back();
    branchUnlessTerminated(after);

    builder.SetInsertPoint(catchBlock);
    // A nested try with the same catch name has rebound it; this handler
    // sets its own variable.
    if (named) {
        namedValues[s->errorName] = variable;
        varTypes[s->errorName] = variableHoldsDynamicValues(s->errorName) ? VarType::INFER : VarType::STRING;
        storeIntoVariable(s->errorName, builder.CreateLoad(ptrTy(), errorText, s->errorName));
    }
    emitStatementsOf(s->catchBlock.get());
    branchUnlessTerminated(after);
    builder.SetInsertPoint(after);
}

void LLVMGenerator::visitWaitStatement(WaitStatement const* s) {
    llvm::Value* seconds = visitExpression(s->duration.get());
    if (!seconds || isPointerValue(seconds)) return;  // a text is no duration
    // The helper sleeps the whole time in pieces; a negative or not-a-number wait does not wait.
    builder.CreateCall(moduleFunction("__tamil_sleep_seconds"), {asDecimal(seconds)});
}
