// The registry room: the module's hash table of the blocks and values the program made.
//
// Open addressing with linear probing over pairs of words (address, info);
// address 0 marks a free pair, so the empty pair's info 0 doubles as "not
// found". The table is at most half full, which keeps every probe finite.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

namespace {
// Emits the functions that let the running program remember which 64-bit values are addresses of
// its own blocks and texts, and of what kind. Entering goes through put, which calls grow when
// room runs short; grow installs a larger table and enters the old pairs again through put. The
// find function only reads, and the count and text tests call it first so that they load from
// memory only at a registered address. Put, grow and find share three module globals for table,
// mask and use count, which start out null or zero and are set by the first entry.
constexpr int64_t kFirstTablePairs = 1024;
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio

struct RegistryGlobals {
    llvm::GlobalVariable* table;  // ptr to the pairs, null until the first entry
    llvm::GlobalVariable* mask;   // pairs - 1
    llvm::GlobalVariable* used;   // pairs in use
};

// A new global starts as null or 0, the state in which find reports absence and put makes the
// first table.
llvm::GlobalVariable* internalGlobal(llvm::Module& module, llvm::Type* type, std::string const& name) {
    return new llvm::GlobalVariable(module, type, false, llvm::GlobalValue::InternalLinkage,
                                    llvm::Constant::getNullValue(type), name);
}

// Put and find must both start from here, or an entered address would not be met again.
llvm::Value* firstProbe(HelperFunction& h, llvm::Value* address, llvm::Value* mask) {
    llvm::Value* mixed = h.b.CreateMul(address, h.b.getInt64(kHashFactor));
    // Block addresses tend to be multiples of 16, and the product keeps those low zero bits.
    // Masked directly with 1023 it could reach only 64 of 1024 pairs, so the better mixed bits
    // from 32 up are brought down first.
    return h.b.CreateAnd(h.b.CreateLShr(mixed, 32), mask, "probe");
}

// i64 (i64 address): the info word, 0 when the address was never entered.
void emitFind(llvm::Module& module, RegistryGlobals const& g) {
    auto& context = module.getContext();
    HelperFunction h(module, "__tamil_reg_find", signatureType(context, 'l', "l"));
    llvm::BasicBlock* start = h.block("start");
    llvm::BasicBlock* loop = h.block("loop");
    llvm::BasicBlock* found = h.block("found");
    llvm::BasicBlock* checkFree = h.block("chk_free");
    llvm::BasicBlock* step = h.block("step");
    llvm::BasicBlock* absent = h.block("absent");

    llvm::Value* table = h.b.CreateLoad(h.ptr(), g.table, "table");
    h.b.CreateCondBr(h.b.CreateIsNull(table), absent, start);

    h.b.SetInsertPoint(start);
    llvm::Value* mask = h.b.CreateLoad(h.b.getInt64Ty(), g.mask, "mask");
    llvm::Value* first = firstProbe(h, h.arg(0), mask);
    h.b.CreateBr(loop);

    h.b.SetInsertPoint(loop);
    llvm::PHINode* index = h.b.CreatePHI(h.b.getInt64Ty(), 2, "i");
    index->addIncoming(first, start);
    llvm::Value* pair = h.word(table, h.b.CreateShl(index, 1), "pair");
    llvm::Value* key = h.b.CreateLoad(h.b.getInt64Ty(), pair, "key");
    // A lookup of 0 matches the first free pair it meets, whose info word is 0, and so also
    // answers not found.
    h.b.CreateCondBr(h.b.CreateICmpEQ(key, h.arg(0)), found, checkFree);

    h.b.SetInsertPoint(found);
    h.b.CreateRet(h.b.CreateLoad(h.b.getInt64Ty(), h.word(pair, h.i64(1)), "info"));

    h.b.SetInsertPoint(checkFree);
    // Put uses the first free pair on the same path and nothing here removes entries, so a free
    // pair proves the address was never entered.
    h.b.CreateCondBr(h.b.CreateICmpEQ(key, h.i64(0)), absent, step);

    h.b.SetInsertPoint(step);
    // The pair count is a power of two, so the mask wraps the index: with 1024 pairs, 1023 + 1
    // becomes 0.
    llvm::Value* next = h.b.CreateAnd(h.b.CreateAdd(index, h.i64(1)), mask);
    index->addIncoming(next, step);
    h.b.CreateBr(loop);

    h.b.SetInsertPoint(absent);
    h.b.CreateRet(h.i64(0));
}

// void (i64 address, i64 info, i1 replace): enters the address; an entry that
// exists keeps its info unless `replace` is set.
void emitPut(llvm::Module& module, RegistryGlobals const& g) {
    auto& context = module.getContext();
    HelperFunction h(module, "__tamil_reg_put", signatureType(context, 'v', "llt"));
    llvm::BasicBlock* checkRoom = h.block("chk_room");
    llvm::BasicBlock* grow = h.block("grow");
    llvm::BasicBlock* start = h.block("start");
    llvm::BasicBlock* loop = h.block("loop");
    llvm::BasicBlock* existing = h.block("existing");
    llvm::BasicBlock* overwrite = h.block("overwrite");
    llvm::BasicBlock* checkFree = h.block("chk_free");
    llvm::BasicBlock* insert = h.block("insert");
    llvm::BasicBlock* step = h.block("step");
    llvm::BasicBlock* done = h.block("done");
    llvm::Value* address = h.arg(0);

    // Address 0 cannot be stored because it marks a free pair, so it is ignored.
    h.b.CreateCondBr(h.b.CreateICmpEQ(address, h.i64(0)), done, checkRoom);

    h.b.SetInsertPoint(checkRoom);
    llvm::Value* table = h.b.CreateLoad(h.ptr(), g.table, "table");
    llvm::Value* pairs = h.b.CreateAdd(h.b.CreateLoad(h.b.getInt64Ty(), g.mask), h.i64(1), "pairs");
    llvm::Value* used = h.b.CreateLoad(h.b.getInt64Ty(), g.used, "used");
    // Room is checked for one entry more, before it is known whether the address is new. With 1024
    // pairs and 511 used, 512 * 2 is not above 1024 and the table stays; with 512 used, 1026 is,
    // and it grows.
    llvm::Value* tooFull = h.b.CreateICmpUGT(h.b.CreateShl(h.b.CreateAdd(used, h.i64(1)), 1), pairs);
    h.b.CreateCondBr(h.b.CreateOr(h.b.CreateIsNull(table), tooFull), grow, start);

    h.b.SetInsertPoint(grow);
    h.b.CreateCall(h.callee("__tamil_reg_grow"));
    h.b.CreateBr(start);

    h.b.SetInsertPoint(start);
    // Table and mask are read again, since grow may have replaced both and freed the table loaded
    // above.
    llvm::Value* liveTable = h.b.CreateLoad(h.ptr(), g.table, "live_table");
    llvm::Value* mask = h.b.CreateLoad(h.b.getInt64Ty(), g.mask, "mask");
    llvm::Value* first = firstProbe(h, address, mask);
    h.b.CreateBr(loop);

    h.b.SetInsertPoint(loop);
    llvm::PHINode* index = h.b.CreatePHI(h.b.getInt64Ty(), 2, "i");
    index->addIncoming(first, start);
    llvm::Value* pair = h.word(liveTable, h.b.CreateShl(index, 1), "pair");
    llvm::Value* key = h.b.CreateLoad(h.b.getInt64Ty(), pair, "key");
    h.b.CreateCondBr(h.b.CreateICmpEQ(key, address), existing, checkFree);

    h.b.SetInsertPoint(existing);
    h.b.CreateCondBr(h.arg(2), overwrite, done);

    h.b.SetInsertPoint(overwrite);
    h.b.CreateStore(h.arg(1), h.word(pair, h.i64(1)));
    h.b.CreateBr(done);

    h.b.SetInsertPoint(checkFree);
    h.b.CreateCondBr(h.b.CreateICmpEQ(key, h.i64(0)), insert, step);

    h.b.SetInsertPoint(insert);
    h.b.CreateStore(address, pair);
    h.b.CreateStore(h.arg(1), h.word(pair, h.i64(1)));
    // Only a new address raises the count. It is read afresh because grow sets it to 0 and counts
    // again.
    llvm::Value* usedNow = h.b.CreateLoad(h.b.getInt64Ty(), g.used);
    h.b.CreateStore(h.b.CreateAdd(usedNow, h.i64(1)), g.used);
    h.b.CreateBr(done);

    h.b.SetInsertPoint(step);
    index->addIncoming(h.b.CreateAnd(h.b.CreateAdd(index, h.i64(1)), mask), step);
    h.b.CreateBr(loop);

    h.b.SetInsertPoint(done);
    h.b.CreateRetVoid();
}

// void (): a zeroed table of twice the pairs (the first one of 1024), the old entries moved over.
void emitGrow(llvm::Module& module, RegistryGlobals const& g) {
    auto& context = module.getContext();
    HelperFunction h(module, "__tamil_reg_grow", signatureType(context, 'v', ""));
    h.markCold();
    llvm::BasicBlock* entry = h.b.GetInsertBlock();
    llvm::BasicBlock* clearLoop = h.block("clear_loop");
    llvm::BasicBlock* clearBody = h.block("clear_body");
    llvm::BasicBlock* install = h.block("install");
    llvm::BasicBlock* moveLoop = h.block("move_loop");
    llvm::BasicBlock* moveBody = h.block("move_body");
    llvm::BasicBlock* moveOne = h.block("move_one");
    llvm::BasicBlock* moveStep = h.block("move_step");
    llvm::BasicBlock* release = h.block("release");
    llvm::BasicBlock* freeOld = h.block("free_old");
    llvm::BasicBlock* done = h.block("done");

    llvm::Value* oldTable = h.b.CreateLoad(h.ptr(), g.table, "old_table");
    llvm::Value* hadTable = h.b.CreateIsNotNull(oldTable);
    // Without an old table the count is 0, so the move loop below ends at once.
    llvm::Value* oldPairs = h.b.CreateSelect(
        hadTable, h.b.CreateAdd(h.b.CreateLoad(h.b.getInt64Ty(), g.mask), h.i64(1)), h.i64(0), "old_pairs");
    llvm::Value* newPairs = h.b.CreateSelect(hadTable, h.b.CreateShl(oldPairs, 1), h.i64(kFirstTablePairs), "pairs");
    llvm::Value* newWords = h.b.CreateShl(newPairs, 1, "words");
    // A pair is two words of 8 bytes: the first table of 1024 pairs has 2048 words and takes 16384
    // bytes.
    llvm::Value* newTable = h.b.CreateCall(h.callee("malloc"), {h.b.CreateShl(newWords, 3)}, "new_table");
    h.b.CreateBr(clearLoop);

    h.b.SetInsertPoint(clearLoop);
    llvm::PHINode* w = h.b.CreatePHI(h.b.getInt64Ty(), 2, "w");
    w->addIncoming(h.i64(0), entry);
    h.b.CreateCondBr(h.b.CreateICmpULT(w, newWords), clearBody, install);

    h.b.SetInsertPoint(clearBody);
    // malloc does not clear memory, and probing relies on a zero address word to recognise a free
    // pair.
    h.b.CreateStore(h.i64(0), h.word(newTable, w));
    w->addIncoming(h.b.CreateAdd(w, h.i64(1)), clearBody);
    h.b.CreateBr(clearLoop);

    h.b.SetInsertPoint(install);
    // The new table must be in the globals before the move, because put reads them. The use count
    // restarts at 0 because put counts each moved entry again.
    h.b.CreateStore(newTable, g.table);
    h.b.CreateStore(h.b.CreateSub(newPairs, h.i64(1)), g.mask);
    h.b.CreateStore(h.i64(0), g.used);
    h.b.CreateBr(moveLoop);

    h.b.SetInsertPoint(moveLoop);
    llvm::PHINode* j = h.b.CreatePHI(h.b.getInt64Ty(), 2, "j");
    j->addIncoming(h.i64(0), install);
    h.b.CreateCondBr(h.b.CreateICmpULT(j, oldPairs), moveBody, release);

    h.b.SetInsertPoint(moveBody);
    llvm::Value* pair = h.word(oldTable, h.b.CreateShl(j, 1), "pair");
    llvm::Value* key = h.b.CreateLoad(h.b.getInt64Ty(), pair, "key");
    h.b.CreateCondBr(h.b.CreateICmpNE(key, h.i64(0)), moveOne, moveStep);

    h.b.SetInsertPoint(moveOne);
    llvm::Value* info = h.b.CreateLoad(h.b.getInt64Ty(), h.word(pair, h.i64(1)), "info");
    // Pairs cannot be copied to their old index, since the start of the probe depends on the mask.
    // This call does not lead back into grow: 512 entries from 1024 pairs fill only a quarter of
    // the new 2048. The addresses are distinct, so the replace flag has no effect.
    h.b.CreateCall(h.callee("__tamil_reg_put"), {key, info, h.b.getTrue()});
    h.b.CreateBr(moveStep);

    h.b.SetInsertPoint(moveStep);
    j->addIncoming(h.b.CreateAdd(j, h.i64(1)), moveStep);
    h.b.CreateBr(moveLoop);

    h.b.SetInsertPoint(release);
    h.b.CreateCondBr(hadTable, freeOld, done);

    h.b.SetInsertPoint(freeOld);
    // The old table is freed last, as the move loop reads from it until the end.
    h.b.CreateCall(h.callee("free"), {oldTable});
    h.b.CreateBr(done);

    h.b.SetInsertPoint(done);
    h.b.CreateRetVoid();
}

// i64 (i64 value, i64 kind): the count word when the value is a registered
// block of that kind, otherwise 0; nothing else is ever read.
void emitCountHelper(llvm::Module& module) {
    auto& context = module.getContext();
    HelperFunction h(module, "__tamil_block_count", signatureType(context, 'l', "ll"));
    llvm::BasicBlock* read = h.block("read");
    llvm::BasicBlock* other = h.block("other");
    llvm::Value* info = h.b.CreateCall(h.callee("__tamil_reg_find"), {h.arg(0)}, "info");
    llvm::Value* kind = h.b.CreateAnd(info, h.i64((1 << kBlockKindBits) - 1), "kind");
    h.b.CreateCondBr(h.b.CreateICmpEQ(kind, h.arg(1)), read, other);
    h.b.SetInsertPoint(read);
    llvm::Value* block = h.b.CreateIntToPtr(h.arg(0), h.ptr());
    h.b.CreateRet(h.b.CreateLoad(h.b.getInt64Ty(), block, "count"));
    h.b.SetInsertPoint(other);
    h.b.CreateRet(h.i64(0));
}

// i1 (i64 value): a registered text whose first byte is printable (32 or more).
void emitIsText(llvm::Module& module) {
    auto& context = module.getContext();
    HelperFunction h(module, "__tamil_is_text", signatureType(context, 't', "l"));
    llvm::BasicBlock* read = h.block("read");
    llvm::BasicBlock* other = h.block("other");
    llvm::Value* info = h.b.CreateCall(h.callee("__tamil_reg_find"), {h.arg(0)}, "info");
    llvm::Value* kind = h.b.CreateAnd(info, h.i64((1 << kBlockKindBits) - 1), "kind");
    h.b.CreateCondBr(h.b.CreateICmpEQ(kind, h.i64(static_cast<int64_t>(BlockKind::Text))), read, other);
    h.b.SetInsertPoint(read);
    llvm::Value* first = h.b.CreateLoad(h.b.getInt8Ty(), h.b.CreateIntToPtr(h.arg(0), h.ptr()), "first");
    // This must agree with the check in emitPrintDynamic, so that a value reported as text here is
    // also printed as text. Unsigned comparison makes 'A' (65) and a byte of 224 pass, while a
    // newline (10) or the 0 of an empty text fails.
    h.b.CreateRet(h.b.CreateICmpUGE(first, h.b.getInt8(32)));
    h.b.SetInsertPoint(other);
    h.b.CreateRet(h.b.getFalse());
}
}  // namespace

void LLVMGenerator::emitRegistryHelpers() {
    RegistryGlobals globals{internalGlobal(*module, ptrTy(), "__tamil_reg_table"),
                            internalGlobal(*module, i64Ty(), "__tamil_reg_mask"),
                            internalGlobal(*module, i64Ty(), "__tamil_reg_used")};
    // put and grow call each other: both are declared before either body.
    llvm::Function::Create(signatureType(context, 'v', "llt"), llvm::GlobalValue::InternalLinkage,
                           "__tamil_reg_put", *module);
    llvm::Function::Create(signatureType(context, 'v', ""), llvm::GlobalValue::InternalLinkage,
                           "__tamil_reg_grow", *module);
    // Find is not declared ahead, so it is built before the count and text helpers that call it.
    emitFind(*module, globals);
    emitPut(*module, globals);
    emitGrow(*module, globals);
    emitCountHelper(*module);
    emitIsText(*module);
}
