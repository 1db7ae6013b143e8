// The run-time error room: coded error lines, the try/catch protocol and the checked division.
#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>

#include "codegen/error_passing.h"
#include "codegen/llvm_generator.h"
#include "codegen/web_runtime_interface.h"

const RuntimeError kDivisionByZero = {"🚨 ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!", "err_div0", "err_div0_msg"};
const RuntimeError kStackExhausted = {"🚨 ஞவ-381: அடுக்கு மீறல் பிழை (Stack Overflow).", "err_stack", "err_stack_msg"};
const RuntimeError kIndexOutOfRange = {"🚨 ஞவ-305: பட்டியலின் எல்லை மீறிய குறியீடு!", "err_oob", "err_oob_msg"};
const RuntimeError kOperandsNotNumbers = {"🚨 ஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!",
                                          "err_operands", "err_operands_msg"};
const RuntimeError kRangeBoundNotNumber = {"🚨 ஞவ-303: 'வரம்பு' ஒரு எண்ணை எதிர்பார்க்கிறது (Type Mismatch)!",
                                           "err_range_bound", "err_range_bound_msg"};
const RuntimeError kNotATimeValue = {"🚨 ஞவ-303: நேர மதிப்பு அல்லாதவற்றுக்கு நேரப் பண்புகள் இல்லை (Type Mismatch)!",
                                     "err_not_time", "err_not_time_msg"};

namespace {
const std::string kPictographAndBlank = "🚨 ";

std::string caughtText(std::string const& line) {
    if (line.compare(0, kPictographAndBlank.size(), kPictographAndBlank) == 0)
        return line.substr(kPictographAndBlank.size());
    return line;
}


llvm::GlobalVariable* pendingError(LLVMGenerator& g) {
    if (llvm::GlobalVariable* existing = g.module->getGlobalVariable(kPendingErrorName, true)) return existing;
    return new llvm::GlobalVariable(*g.module, g.ptrTy(), false, llvm::GlobalValue::InternalLinkage,
                                    llvm::ConstantPointerNull::get(g.ptrTy()), kPendingErrorName);
}

// The error's line and the end of the program: a page shows the line as an
// error on its console, where the browser's tools show errors.
void endProgram(LLVMGenerator& g, llvm::Value* caught, RuntimeError const* printed) {
    if (g.webMode) {
        if (printed) caught = g.makeGlobalText(caughtText(printed->line), printed->caughtGlobalName);
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_web_report_error"), {caught});
    } else if (printed) {
        g.builder.CreateCall(g.moduleFunction("puts"), {g.makeGlobalText(printed->line, printed->globalName)});
    } else {
        g.builder.CreateCall(g.moduleFunction("printf"), {g.makeGlobalText(kPictographAndBlank + "%s\n", "err_line_fmt"), caught});
    }
    g.builder.CreateCall(g.moduleFunction("exit"), {llvm::ConstantInt::get(g.i32Ty(), 1)});
    g.builder.CreateUnreachable();
}

// Ends the current block with the error's caught text: caught by the
// innermost catch block of this function; handed to the caller from a program
// function; otherwise printed (after `printed`, the line outside try blocks) and fatal.
void transferCaughtText(LLVMGenerator& g, llvm::Value* caught, RuntimeError const* printed) {
    if (!g.tryCatchStack.empty()) {
        auto [catchBlock, textSlot] = g.tryCatchStack.back();
        g.builder.CreateStore(caught, textSlot);
        g.builder.CreateBr(catchBlock);
        return;
    }
    if (g.errorPassingFunctions.count(g.currentFunction)) {
        g.builder.CreateStore(caught, pendingError(g));
        llvm::Type* result = g.currentFunction->getReturnType();
        if (result->isVoidTy()) g.builder.CreateRetVoid();
        else g.builder.CreateRet(llvm::Constant::getNullValue(result));
        return;
    }
    endProgram(g, caught, printed);
}

void transferToErrorHandler(LLVMGenerator& g, RuntimeError const& error) {
    bool caughtHere = !g.tryCatchStack.empty() || g.errorPassingFunctions.count(g.currentFunction);
    llvm::Value* caught = caughtHere ? g.makeGlobalText(caughtText(error.line), error.caughtGlobalName) : nullptr;
    transferCaughtText(g, caught, &error);
}
}  // namespace

void LLVMGenerator::emitRuntimeError(RuntimeError const& error) {
    transferToErrorHandler(*this, error);
    ensureOpenBlock();
}

// A page's stack is the module's own (no signal tells that it ran out): each
// program function compares the stack pointer with the limit the runtime keeps
// (runtime/web/stack.c) and ends the program with ஞவ-381 below it.
// A console program counts the program functions entered and not yet left:
// past the limit it ends with ஞவ-381, at the same depth whether it runs in
// the tool or as an executable (their code and frames differ, and so would
// the depth at which one stack runs out). This reads the count before the
// call and compares it; passCallDepthInRegisters (codegen/call_depth.cpp)
// then carries it from call to call, given the reads.
llvm::Value* LLVMGenerator::emitCallDepthCheck() {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::Value* counter = module->getOrInsertGlobal("__tamil_call_depth", i64Ty());
    llvm::LoadInst* depth = builder.CreateLoad(i64Ty(), counter, "call_depth");
    callDepthReads.push_back(depth);
    auto* exhausted = llvm::BasicBlock::Create(context, "அழைப்பு_ஆழம்_மீறல்", function);
    auto* room = llvm::BasicBlock::Create(context, "அழைப்புக்கு_இடம்", function);
    builder.CreateCondBr(builder.CreateICmpSGE(depth, builder.getInt64(kCallDepthLimit)), exhausted, room);
    builder.SetInsertPoint(exhausted);
    endProgram(*this, nullptr, &kStackExhausted);
    builder.SetInsertPoint(room);
    return depth;
}

llvm::Value* LLVMGenerator::emitFunctionStackCheck() {
    if (!webMode) return emitCallDepthCheck();
    // A slot of the function's own frame lies at its stack pointer (a frame
    // without slots is not on the module's stack at all).
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::Value* mark = createEntryBlockAlloca(function, "அடுக்கு_குறி", i8Ty());
    llvm::Value* pointer = builder.CreatePtrToInt(mark, i64Ty(), "stack_pointer");
    llvm::Value* limit = builder.CreateLoad(i64Ty(), module->getOrInsertGlobal("__tamil_stack_limit", i64Ty()), "stack_limit");
    auto* exhausted = llvm::BasicBlock::Create(context, "அடுக்கு_மீறல்", function);
    auto* room = llvm::BasicBlock::Create(context, "அடுக்கில்_இடம்", function);
    builder.CreateCondBr(builder.CreateICmpULT(pointer, limit), exhausted, room);
    builder.SetInsertPoint(exhausted);
    endProgram(*this, nullptr, &kStackExhausted);
    builder.SetInsertPoint(room);
    return nullptr;
}

void LLVMGenerator::emitRuntimeCheckText(llvm::Value* caught) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* errorBlock = llvm::BasicBlock::Create(context, "வகைப்_பிழை", function);
    auto* goodBlock = llvm::BasicBlock::Create(context, "வகை_சரி", function);
    builder.CreateCondBr(builder.CreateIsNotNull(caught), errorBlock, goodBlock);
    builder.SetInsertPoint(errorBlock);
    transferCaughtText(*this, caught, nullptr);
    builder.SetInsertPoint(goodBlock);
}

void LLVMGenerator::emitPendingErrorCheck() {
    llvm::Value* pending = builder.CreateLoad(ptrTy(), pendingError(*this), "pending_error");
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* errorBlock = llvm::BasicBlock::Create(context, "அழைப்பில்_பிழை", function);
    auto* goodBlock = llvm::BasicBlock::Create(context, "அழைப்பு_முடிந்தது", function);
    builder.CreateCondBr(builder.CreateIsNotNull(pending), errorBlock, goodBlock);
    builder.SetInsertPoint(errorBlock);
    builder.CreateStore(llvm::ConstantPointerNull::get(ptrTy()), pendingError(*this));
    transferCaughtText(*this, pending, nullptr);
    builder.SetInsertPoint(goodBlock);
}

void LLVMGenerator::emitRuntimeCheck(llvm::Value* failed, RuntimeError const& error,
                                     std::string const& errorBlockName, std::string const& goodBlockName) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* errorBlock = llvm::BasicBlock::Create(context, errorBlockName, function);
    auto* goodBlock = llvm::BasicBlock::Create(context, goodBlockName, function);
    builder.CreateCondBr(failed, errorBlock, goodBlock);
    builder.SetInsertPoint(errorBlock);
    transferToErrorHandler(*this, error);
    builder.SetInsertPoint(goodBlock);
}

llvm::Value* LLVMGenerator::emitCheckedDivision(llvm::Value* left, llvm::Value* right, bool remainder) {
    llvm::Type* type = right->getType();
    bool decimal = type->isFloatingPointTy();
    const char* name = remainder ? "remtmp" : "divtmp";
    auto* constant = llvm::dyn_cast<llvm::Constant>(right);
    // A divisor written as a non-zero constant needs no run-time check.
    if (!constant || constant->isNullValue()) {
        llvm::Value* zero = decimal ? builder.CreateFCmpOEQ(right, llvm::ConstantFP::get(type, 0.0), "fzerochk")
                                    : builder.CreateICmpEQ(right, llvm::ConstantInt::get(type, 0), "izerochk");
        emitRuntimeCheck(zero, kDivisionByZero, "பூஜ்ஜிய_பிழை", "பாதுகாப்பான_வகுத்தல்");
    }
    if (decimal) return remainder ? builder.CreateFRem(left, right, name) : builder.CreateFDiv(left, right, name);

    // sdiv and srem of the smallest integer by -1 are undefined: the quotient
    // wraps to the number itself and the remainder is 0, as for any other
    // divisor -1.
    if (constant && constant->isAllOnesValue())
        return remainder ? llvm::ConstantInt::get(type, 0) : builder.CreateNeg(left, name);
    if (constant) return remainder ? builder.CreateSRem(left, right, name) : builder.CreateSDiv(left, right, name);
    llvm::Value* minusOne = builder.CreateICmpEQ(right, llvm::ConstantInt::getSigned(type, -1), "minus_one");
    llvm::Value* safeDivisor = builder.CreateSelect(minusOne, llvm::ConstantInt::get(type, 1), right);
    if (remainder) {
        llvm::Value* result = builder.CreateSRem(left, safeDivisor);
        return builder.CreateSelect(minusOne, llvm::ConstantInt::get(type, 0), result, name);
    }
    llvm::Value* quotient = builder.CreateSDiv(left, safeDivisor);
    llvm::Value* negated = builder.CreateNeg(left);
    return builder.CreateSelect(minusOne, negated, quotient, name);
}
