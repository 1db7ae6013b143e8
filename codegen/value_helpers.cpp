// The value room: IR types, value kinds, constant texts and addresses as words.
#include <llvm/IR/Constants.h>

#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

llvm::PointerType* Emitter::ptrTy() { return llvm::PointerType::get(context, 0); }
llvm::IntegerType* Emitter::i64Ty() { return llvm::Type::getInt64Ty(context); }
llvm::IntegerType* Emitter::i32Ty() { return llvm::Type::getInt32Ty(context); }
llvm::IntegerType* Emitter::i8Ty() { return llvm::Type::getInt8Ty(context); }
llvm::IntegerType* Emitter::i1Ty() { return llvm::Type::getInt1Ty(context); }
llvm::Type* Emitter::doubleTy() { return llvm::Type::getDoubleTy(context); }

bool Emitter::isPointerValue(llvm::Value const* v) { return v->getType()->isPointerTy(); }
bool Emitter::isDecimalValue(llvm::Value const* v) { return v->getType()->isFloatingPointTy(); }
bool Emitter::isIntegerValue(llvm::Value const* v) { return v->getType()->isIntegerTy(); }
bool Emitter::isTruthValue(llvm::Value const* v) { return v->getType()->isIntegerTy(1); }
bool Emitter::isInt64Value(llvm::Value const* v) { return v->getType()->isIntegerTy(64); }

// Texts of one name and content share one constant: a print statement would
// otherwise add its format and line-feed texts to the module every time.
llvm::Constant* Emitter::makeGlobalText(std::string const& bytes, std::string const& irName) {
    llvm::Constant*& text = globalTexts[{irName, bytes}];
    if (!text) text = addGlobalText(*module, bytes, irName);
    return text;
}

llvm::Function* Emitter::moduleFunction(std::string const& name) { return module->getFunction(name); }

llvm::Value* Emitter::asPointer(llvm::Value* v) {
    if (isIntegerValue(v)) return builder.CreateIntToPtr(v, ptrTy());
    // A decimal where a list or text is expected is no block: its bits name
    // no registered address, so the run-time helpers refuse it.
    if (v->getType()->isDoubleTy()) return builder.CreateIntToPtr(builder.CreateBitCast(v, i64Ty()), ptrTy());
    return v;
}

llvm::Value* Emitter::asTruth(llvm::Value* v) {
    if (isTruthValue(v)) return v;
    if (isDecimalValue(v)) return builder.CreateFCmpONE(v, llvm::ConstantFP::get(v->getType(), 0.0));
    if (isPointerValue(v)) return builder.CreateIsNotNull(v);
    return builder.CreateICmpNE(v, llvm::Constant::getNullValue(v->getType()));
}

llvm::Value* Emitter::truthText(llvm::Value* truth) {
    // The run-time helpers' own two texts: a truth value kept as a dynamic
    // value is told from every other text by its address.
    llvm::Value* word = builder.CreateCall(moduleFunction("__tamil_truth_value"), {builder.CreateZExt(truth, i64Ty())});
    return builder.CreateIntToPtr(word, ptrTy(), "truth_text");
}

llvm::Value* LLVMGenerator::asAddressWord(llvm::Value* v) {
    if (isPointerValue(v) && webMode) {
        // The runtime's address tag (runtime.h), which the module it is linked
        // with defines: WebAssembly's, or none where addresses are 64 bits wide.
        llvm::Value* tag = builder.CreateLoad(i64Ty(), module->getOrInsertGlobal("__tamil_address_tag", i64Ty()), "address_tag");
        llvm::Value* address = builder.CreatePtrToInt(v, i64Ty());
        llvm::Value* tagged = builder.CreateOr(address, tag);
        return builder.CreateSelect(builder.CreateIsNull(v), address, tagged, "address_word");
    }
    if (isPointerValue(v)) return builder.CreatePtrToInt(v, i64Ty());
    if (isDecimalValue(v)) {
        if (!v->getType()->isDoubleTy()) v = builder.CreateFPExt(v, doubleTy());
        return builder.CreateBitCast(v, i64Ty());
    }
    return widenInteger(v);
}

void LLVMGenerator::emitRegisterBlock(llvm::Value* value, BlockKind kind, llvm::Value* room) {
    llvm::Value* address = asAddressWord(value);
    llvm::Value* info = builder.CreateOr(builder.CreateShl(room, kBlockKindBits),
                                         llvm::ConstantInt::get(i64Ty(), static_cast<int64_t>(kind)));
    builder.CreateCall(moduleFunction("__tamil_reg_put"), {address, info, builder.getInt64(1)});
}

llvm::Value* LLVMGenerator::emitBlockInfo(llvm::Value* value) {
    return builder.CreateCall(moduleFunction("__tamil_reg_find"), {asAddressWord(value)}, "block_info");
}

// A list or map where it lives now: a block that moved is followed; any other value is itself.
llvm::Value* LLVMGenerator::emitCurrentBlock(llvm::Value* value) {
    llvm::Value* address = builder.CreateCall(moduleFunction("__tamil_current_address"), {asAddressWord(value)}, "current");
    return builder.CreateIntToPtr(address, ptrTy());
}

llvm::Value* LLVMGenerator::emitCheckedCount(llvm::Value* value, BlockKind kind) {
    llvm::Value* wanted = llvm::ConstantInt::get(i64Ty(), static_cast<int64_t>(kind));
    return builder.CreateCall(moduleFunction("__tamil_block_count"), {asAddressWord(value), wanted}, "checked_count");
}

void LLVMGenerator::ensureOpenBlock() {
    llvm::BasicBlock* block = builder.GetInsertBlock();
    if (!block || !block->getTerminator()) return;
    llvm::Function* function = block->getParent();
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "தாவலுக்குப்_பின்", function));
}
