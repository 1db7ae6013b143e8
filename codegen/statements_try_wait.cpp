// The try/catch and wait room: catch blocks for run-time errors, and sleeping.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"

void LLVMGenerator::visitTryCatchStatement(TryCatchStatement const* s) {
    llvm::Function* function = insertFunction();
    llvm::Value* errorText = createVariableSlot(s->errorName, ptrTy());
    builder.CreateStore(makeGlobalText("", "empty_err"), errorText);

    llvm::BasicBlock* tryBlock = llvm::BasicBlock::Create(context, "try_block", function);
    llvm::BasicBlock* catchBlock = llvm::BasicBlock::Create(context, "catch_block", function);
    llvm::BasicBlock* after = llvm::BasicBlock::Create(context, "after_try_catch", function);
    builder.CreateBr(tryBlock);

    builder.SetInsertPoint(tryBlock);
    g_tryCatchStack.push_back({catchBlock, errorText});
    emitStatementsOf(s->tryBlock.get());
    g_tryCatchStack.pop_back();
    branchUnlessTerminated(after);

    builder.SetInsertPoint(catchBlock);
    // A nested try with the same catch name has rebound it; this handler
    // reads its own error text.
    namedValues[s->errorName] = errorText;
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
