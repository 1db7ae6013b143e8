// The text and list helpers room. Their full bodies are later work; until then
// each one is safe and minimal: it hands back what it was given (or an empty,
// registered list, or 0) and writes nothing.
#include <llvm/IR/Constants.h>

#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

namespace {
// A helper whose result is its argument number `passed`.
void emitPassThrough(llvm::Module& module, const char* name, char result, const char* params, unsigned passed) {
    HelperFunction h(module, name, signatureType(module.getContext(), result, params));
    h.markCold();
    h.b.CreateRet(h.arg(passed));
}

void emitReturnZero(llvm::Module& module, const char* name, const char* params) {
    HelperFunction h(module, name, signatureType(module.getContext(), 'l', params));
    h.markCold();
    h.b.CreateRet(h.i64(0));
}

// ptr (ptr text, ptr separator): an empty list with the room of a split result.
void emitEmptySplit(llvm::Module& module) {
    using namespace irvam_layout;
    HelperFunction h(module, "__tamil_str_split", signatureType(module.getContext(), 'p', "pp"));
    h.markCold();
    llvm::Value* raw = h.b.CreateCall(h.callee("malloc"), {h.i64((kSmallListRoom + 2) * kWordBytes)}, "split_list_raw");
    h.b.CreateStore(h.b.getInt64(kListTag), raw);
    llvm::Value* list = h.word(raw, h.i64(1), "split_list_mem");
    h.b.CreateStore(h.i64(0), list);
    llvm::Value* info = h.i64(kSmallListRoom << kBlockKindBits | static_cast<int64_t>(BlockKind::List));
    llvm::Value* address = h.b.CreatePtrToInt(list, h.b.getInt64Ty());
    h.b.CreateCall(h.callee("__tamil_reg_put"), {address, info, h.b.getTrue()});
    h.b.CreateRet(list);
}
}  // namespace

void LLVMGenerator::emitStringHelpers() {
    emitPassThrough(*module, "__tamil_str_replace", 'p', "ppp", 0);
    emitEmptySplit(*module);
    emitPassThrough(*module, "__tamil_utf8_substr", 'p', "pll", 0);
}

void LLVMGenerator::emitListHelpers() {
    emitPassThrough(*module, "__tamil_list_reverse", 'p', "p", 0);
    emitPassThrough(*module, "__tamil_list_sort", 'p', "p", 0);
    emitPassThrough(*module, "__tamil_list_concat", 'p', "pp", 0);
    emitReturnZero(*module, "__tamil_list_pop", "p");
}
