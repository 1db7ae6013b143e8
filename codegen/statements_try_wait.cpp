// The try/catch and wait room: catch blocks for run-time errors, and sleeping.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"

namespace {
// usleep takes a 32-bit count; longer waits are held at its largest value.
constexpr int64_t kLongestWaitMicroseconds = 2147483647;
constexpr int64_t kMicrosecondsPerSecond = 1000000;
}  // namespace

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

// Seconds to microseconds for usleep, held between 0 and the largest count
// (negative and not-a-number waits do not wait).
llvm::Value* LLVMGenerator::emitWaitMicroseconds(llvm::Value* seconds) {
    if (isDecimalValue(seconds)) {
        llvm::Type* type = seconds->getType();
        llvm::Value* micro = builder.CreateFMul(seconds, llvm::ConstantFP::get(type, kMicrosecondsPerSecond));
        llvm::Value* longest = llvm::ConstantFP::get(type, kLongestWaitMicroseconds);
        llvm::Value* positive = builder.CreateFCmpOGT(micro, llvm::ConstantFP::get(type, 0.0));
        llvm::Value* tooLong = builder.CreateFCmpOGE(micro, longest);
        llvm::Value* held = builder.CreateSelect(tooLong, longest,
                                                 builder.CreateSelect(positive, micro, llvm::ConstantFP::get(type, 0.0)));
        return builder.CreateFPToSI(held, i32Ty());
    }
    llvm::Value* whole = builder.CreateSExtOrTrunc(seconds, i64Ty());
    llvm::Value* zero = llvm::ConstantInt::get(i64Ty(), 0);
    llvm::Value* longestSeconds = llvm::ConstantInt::get(i64Ty(), kLongestWaitMicroseconds / kMicrosecondsPerSecond + 1);
    whole = builder.CreateSelect(builder.CreateICmpSLT(whole, zero), zero, whole);
    whole = builder.CreateSelect(builder.CreateICmpSGT(whole, longestSeconds), longestSeconds, whole);
    llvm::Value* micro = builder.CreateMul(whole, llvm::ConstantInt::get(i64Ty(), kMicrosecondsPerSecond));
    llvm::Value* longest = llvm::ConstantInt::get(i64Ty(), kLongestWaitMicroseconds);
    micro = builder.CreateSelect(builder.CreateICmpSGT(micro, longest), longest, micro);
    return builder.CreateTrunc(micro, i32Ty());
}

void LLVMGenerator::visitWaitStatement(WaitStatement const* s) {
    llvm::Value* seconds = visitExpression(s->duration.get());
    if (!seconds || isPointerValue(seconds)) return;  // a text is no duration
    builder.CreateCall(moduleFunction("usleep"), {emitWaitMicroseconds(seconds)});
}
