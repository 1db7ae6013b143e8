// The run-time error room: coded error lines, the try/catch protocol and the checked division.
#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"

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


// Ends the current block with the error: printed and fatal outside try blocks,
// caught by the innermost catch block inside one.
void transferToErrorHandler(LLVMGenerator& g, RuntimeError const& error) {
    if (g_tryCatchStack.empty()) {
        g.builder.CreateCall(g.moduleFunction("puts"), {g.makeGlobalText(error.line, error.globalName)});
        g.builder.CreateCall(g.moduleFunction("exit"), {llvm::ConstantInt::get(g.i32Ty(), 1)});
        g.builder.CreateUnreachable();
    } else {
        auto [catchBlock, textSlot] = g_tryCatchStack.back();
        g.builder.CreateStore(g.makeGlobalText(caughtText(error.line), error.caughtGlobalName), textSlot);
        g.builder.CreateBr(catchBlock);
    }
}
}  // namespace

void LLVMGenerator::emitRuntimeError(RuntimeError const& error) {
    transferToErrorHandler(*this, error);
    ensureOpenBlock();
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
