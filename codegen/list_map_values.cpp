// The list and map room: literals, element and key reads, and the index store.
//
// Reads and writes ask the block registry first: only a block the program
// made is ever read or written, and only inside its count (elements) or its
// room (pairs). A write that does not fit ends with the coded out-of-range
// error, like a read; blocks never move, because a list's address may be
// held in many places at once.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/llvm_generator.h"

namespace {
using namespace irvam_layout;

// From this many integer constants on, a list literal copies them from one
// constant array; shorter literals store each element.
constexpr size_t kConstantImageMinimum = 16;

int64_t literalRoom(size_t entries, int64_t smallRoom) {
    auto n = static_cast<int64_t>(entries);
    return n <= smallRoom ? smallRoom : 2 * n;
}
}  // namespace

llvm::Value* LLVMGenerator::emitAllocateBlock(int64_t bytes, std::string const& name) {
    llvm::Function* allocator = webMode ? llvm::cast<llvm::Function>(
                                              module->getOrInsertFunction("irvam_malloc", ptrTy(), i64Ty()).getCallee())
                                        : moduleFunction("malloc");
    return builder.CreateCall(allocator, {builder.getInt64(bytes)}, name);
}

llvm::Value* LLVMGenerator::emitNewBlock(uint64_t tag, int64_t count, int64_t room, int64_t wordsPerEntry,
                                         BlockKind kind, std::string const& rawName, std::string const& valueName) {
    llvm::Value* raw = emitAllocateBlock((2 + room * wordsPerEntry) * kWordBytes, rawName);
    builder.CreateStore(builder.getInt64(tag), raw);
    llvm::Value* block = builder.CreateGEP(i64Ty(), raw, builder.getInt64(1), valueName);
    builder.CreateStore(builder.getInt64(count), block);
    emitRegisterBlock(block, kind, builder.getInt64(room));
    return block;
}

// An entry whose expression gives no value holds 0, never what the allocator left.
// Integer constants of a long literal come from one constant array copied
// into the block, so that the literal's code does not grow with its length;
// every other element (texts, which the registry must learn, decimals) is
// stored on its own after the copy.
llvm::Value* LLVMGenerator::visitListLiteral(ListLiteral const* e) {
    size_t n = e->elements.size();
    llvm::Value* list = emitNewBlock(kListTag, static_cast<int64_t>(n), literalRoom(n, kSmallListRoom), 1,
                                     BlockKind::List, "raw_list_mem", "list_mem");
    std::vector<llvm::Value*> elements;
    elements.reserve(n);
    for (auto const& node : e->elements) elements.push_back(visitExpression(node.get()));

    std::vector<uint64_t> image(n, 0);
    std::vector<bool> inImage(n, false);
    size_t constants = 0;
    for (size_t k = 0; k < n; ++k) {
        auto* integer = llvm::dyn_cast_or_null<llvm::ConstantInt>(elements[k]);
        if (!integer || integer->getType()->isIntegerTy(1)) continue;
        image[k] = static_cast<uint64_t>(integer->getSExtValue());
        inImage[k] = true;
        ++constants;
    }
    bool copied = constants >= kConstantImageMinimum;
    if (copied) emitConstantImage(list, image);
    for (size_t k = 0; k < n; ++k) {
        if (copied && inImage[k]) continue;
        llvm::Value* word = elements[k] ? toDynamicValue(elements[k]) : builder.getInt64(0);
        builder.CreateStore(word, builder.CreateGEP(i64Ty(), list, builder.getInt64(k + 1)));
    }
    return list;
}

// Copies the words into the elements of a new list block.
void LLVMGenerator::emitConstantImage(llvm::Value* list, std::vector<uint64_t> const& words) {
    llvm::Constant* data = llvm::ConstantDataArray::get(context, words);
    auto* image = new llvm::GlobalVariable(*module, data->getType(), true, llvm::GlobalValue::PrivateLinkage, data,
                                           "list_image");
    image->setAlignment(llvm::Align(kWordBytes));
    llvm::Value* first = builder.CreateGEP(i64Ty(), list, builder.getInt64(1), "list_elements");
    builder.CreateMemCpy(first, llvm::MaybeAlign(kWordBytes), image, llvm::MaybeAlign(kWordBytes),
                         static_cast<uint64_t>(words.size()) * kWordBytes);
}

llvm::Value* LLVMGenerator::visitMapLiteral(MapLiteral const* e) {
    size_t n = e->entries.size();
    llvm::Value* map = emitNewBlock(kMapTag, static_cast<int64_t>(n), literalRoom(n, kSmallMapRoom), 2,
                                    BlockKind::Map, "raw_map_mem", "map_mem");
    for (size_t k = 0; k < n; ++k) {
        auto const& [key, valueExpression] = e->entries[k];
        llvm::Value* keyWord = builder.CreatePtrToInt(makeGlobalText(key, "map_key"), i64Ty());
        builder.CreateStore(keyWord, builder.CreateGEP(i64Ty(), map, builder.getInt64(2 * k + 1)));
        llvm::Value* value = visitExpression(valueExpression.get());
        llvm::Value* word = value ? toDynamicValue(value) : builder.getInt64(0);
        builder.CreateStore(word, builder.CreateGEP(i64Ty(), map, builder.getInt64(2 * k + 2)));
    }
    return map;
}

llvm::Value* LLVMGenerator::visitIndexExpression(IndexExpression const* e) {
    llvm::Value* object = visitExpression(e->object.get());
    llvm::Value* index = visitExpression(e->index.get());
    if (!object || !index) return nullptr;
    if (isPointerValue(index)) return emitMapLookup(object, index);
    return emitElementRead(object, asAddressWord(index));
}

LLVMGenerator::MapKeySearch LLVMGenerator::emitMapKeySearch(llvm::Value* block, llvm::Value* count, llvm::Value* key,
                                                           std::string const& prefix) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* loop = llvm::BasicBlock::Create(context, prefix + "_loop", function);
    auto* check = llvm::BasicBlock::Create(context, prefix + "_chk", function);
    auto* step = llvm::BasicBlock::Create(context, prefix + "_step", function);
    auto* found = llvm::BasicBlock::Create(context, prefix + "_match", function);
    auto* missing = llvm::BasicBlock::Create(context, prefix + "_missing", function);
    llvm::AllocaInst* counter = createEntryBlockAlloca(function, prefix + "_i", i64Ty());
    builder.CreateStore(builder.getInt64(0), counter);
    builder.CreateBr(loop);

    builder.SetInsertPoint(loop);
    llvm::Value* i = builder.CreateLoad(i64Ty(), counter, "i");
    builder.CreateCondBr(builder.CreateICmpSLT(i, count), check, missing);

    builder.SetInsertPoint(check);
    llvm::Value* keyWord = builder.CreateAdd(builder.CreateShl(i, 1), builder.getInt64(1));
    llvm::Value* storedKey = builder.CreateLoad(i64Ty(), builder.CreateGEP(i64Ty(), block, keyWord));
    llvm::Value* order = builder.CreateCall(moduleFunction("strcmp"), {builder.CreateIntToPtr(storedKey, ptrTy()), key});
    builder.CreateCondBr(builder.CreateICmpEQ(order, builder.getInt32(0)), found, step);

    builder.SetInsertPoint(step);
    builder.CreateStore(builder.CreateAdd(i, builder.getInt64(1)), counter);
    builder.CreateBr(loop);
    return {found, missing, keyWord};
}

// The value under the first equal key; 0 for a missing key or a value that is no map.
llvm::Value* LLVMGenerator::emitMapLookup(llvm::Value* map, llvm::Value* key) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::Value* count = emitCheckedCount(map, BlockKind::Map);
    llvm::Value* block = asPointer(map);
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "map_res", i64Ty());
    builder.CreateStore(builder.getInt64(0), result);
    MapKeySearch search = emitMapKeySearch(block, count, key, "map");
    auto* after = llvm::BasicBlock::Create(context, "map_after", function);

    builder.SetInsertPoint(search.found);
    llvm::Value* valueWord = builder.CreateAdd(search.keyWord, builder.getInt64(1));
    builder.CreateStore(builder.CreateLoad(i64Ty(), builder.CreateGEP(i64Ty(), block, valueWord)), result);
    builder.CreateBr(after);

    builder.SetInsertPoint(search.missing);
    builder.CreateBr(after);

    builder.SetInsertPoint(after);
    return builder.CreateLoad(i64Ty(), result, "map_val");
}

namespace {
// The i1 "index outside 0 to count - 1": counts are never negative, so one
// unsigned comparison also catches every negative index.
llvm::Value* outOfRange(llvm::IRBuilder<>& builder, llvm::Value* index, llvm::Value* count) {
    return builder.CreateICmpUGE(index, count, "idx_oob");
}
}  // namespace

llvm::Value* LLVMGenerator::emitElementRead(llvm::Value* list, llvm::Value* index) {
    llvm::Value* count = emitCheckedCount(list, BlockKind::List);
    emitRuntimeCheck(outOfRange(builder, index, count), kIndexOutOfRange, "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு");
    llvm::Value* offset = builder.CreateAdd(index, builder.getInt64(1), "elem_offset");
    llvm::Value* element = builder.CreateGEP(i64Ty(), asPointer(list), offset, "elem_ptr");
    return builder.CreateLoad(i64Ty(), element, "elem_val");
}

// a[i] = v, which the parser hands over as a call of "_set_index_internal".
llvm::Value* LLVMGenerator::emitIndexStore(CallExpression const* call) {
    if (call->arguments.size() != 3) return builder.getInt64(0);
    llvm::Value* object = visitExpression(call->arguments[0].get());
    llvm::Value* index = visitExpression(call->arguments[1].get());
    llvm::Value* value = visitExpression(call->arguments[2].get());
    if (!object || !index || !value) return nullptr;
    llvm::Value* word = toDynamicValue(value);
    if (isPointerValue(index)) {
        emitMapStore(object, index, word);
    } else {
        emitElementStore(object, asAddressWord(index), word);
    }
    return word;
}

// Only an existing element is replaced: an index outside the count is refused,
// so that nothing is written outside the block or hidden beyond its count.
void LLVMGenerator::emitElementStore(llvm::Value* list, llvm::Value* index, llvm::Value* value) {
    llvm::Value* count = emitCheckedCount(list, BlockKind::List);
    emitRuntimeCheck(outOfRange(builder, index, count), kIndexOutOfRange, "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு");
    llvm::Value* offset = builder.CreateAdd(index, builder.getInt64(1), "elem_offset");
    builder.CreateStore(value, builder.CreateGEP(i64Ty(), asPointer(list), offset, "elem_ptr"));
}

// Replaces the value of the first equal key, or appends a pair while the
// map's room lasts; a value that is no map, or a full map, is refused.
void LLVMGenerator::emitMapStore(llvm::Value* map, llvm::Value* key, llvm::Value* value) {
    llvm::Value* info = emitBlockInfo(map);
    llvm::Value* kind = builder.CreateAnd(info, builder.getInt64((1 << kBlockKindBits) - 1), "kind");
    llvm::Value* notMap = builder.CreateICmpNE(kind, builder.getInt64(static_cast<int64_t>(BlockKind::Map)));
    emitRuntimeCheck(notMap, kIndexOutOfRange, "எல்லை_மீறிய_பிழை", "map_set_start");

    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::Value* block = asPointer(map);
    llvm::Value* room = builder.CreateLShr(info, kBlockKindBits, "map_room");
    llvm::Value* count = builder.CreateLoad(i64Ty(), block, "map_cnt");
    MapKeySearch search = emitMapKeySearch(block, count, key, "map_set");
    llvm::BasicBlock* append = search.missing;
    auto* after = llvm::BasicBlock::Create(context, "map_set_after", function);

    builder.SetInsertPoint(search.found);
    builder.CreateStore(value, builder.CreateGEP(i64Ty(), block, builder.CreateAdd(search.keyWord, builder.getInt64(1))));
    builder.CreateBr(after);

    builder.SetInsertPoint(append);
    emitRuntimeCheck(builder.CreateICmpSGE(count, room, "map_full"), kIndexOutOfRange, "எல்லை_மீறிய_பிழை",
                     "map_set_room");
    llvm::Value* newKeyWord = builder.CreateAdd(builder.CreateShl(count, 1), builder.getInt64(1));
    builder.CreateStore(toDynamicValue(key), builder.CreateGEP(i64Ty(), block, newKeyWord));
    builder.CreateStore(value, builder.CreateGEP(i64Ty(), block, builder.CreateAdd(newKeyWord, builder.getInt64(1))));
    builder.CreateStore(builder.CreateAdd(count, builder.getInt64(1)), block);
    builder.CreateBr(after);

    builder.SetInsertPoint(after);
}
