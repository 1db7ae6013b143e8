// The list and map room: literals, element and key reads, and the index store.
//
// Reads and writes ask the block's header first: only a block the program
// made is ever read or written, and only inside its count (elements) or its
// room (pairs). A write at an element outside the count ends with the coded
// out-of-range error, like a read. A full block grows by moving to a larger
// one and leaving its new address behind: a variable that appended takes the
// new address at once, every other holder (another variable, a caller, an
// element, a field) is led there on its next access.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/llvm_generator.h"
#include "parser/ast_expressions.h"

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

// Every block comes from the run-time helpers, which put its kind in a header
// before it; the kind is entered later (emitRegisterBlock) where it is not known yet.
llvm::Value* LLVMGenerator::emitAllocateBlock(int64_t bytes, std::string const& name) {
    return builder.CreateCall(moduleFunction("__tamil_new_value"), {builder.getInt64(bytes), builder.getInt64(0)}, name);
}

// The helpers also write the tag one word before the value.
llvm::Value* LLVMGenerator::emitNewBlock(int64_t count, int64_t room, int64_t wordsPerEntry, BlockKind kind,
                                         std::string const& valueName) {
    int64_t info = room << kBlockKindBits | static_cast<int64_t>(kind);
    llvm::Value* block = builder.CreateCall(moduleFunction("__tamil_new_value"),
                                            {builder.getInt64((1 + room * wordsPerEntry) * kWordBytes), builder.getInt64(info)},
                                            valueName);
    emitRuntimeCheck(builder.CreateIsNull(block), kTextOutOfMemory, "நினைவகப்_பிழை", "block_ok");
    builder.CreateStore(builder.getInt64(count), block);
    return block;
}

// An entry whose expression gives no value holds 0, never what the allocator left.
// Integer constants of a long literal come from one constant array copied
// into the block, so that the literal's code does not grow with its length;
// every other element (texts, which the registry must learn, decimals) is
// stored on its own after the copy.
llvm::Value* LLVMGenerator::visitListLiteral(ListLiteral const* e) {
    size_t n = e->elements.size();
    llvm::Value* list =
        emitNewBlock(static_cast<int64_t>(n), literalRoom(n, kSmallListRoom), 1, BlockKind::List, "list_mem");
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
    llvm::Value* map = emitNewBlock(static_cast<int64_t>(n), literalRoom(n, kSmallMapRoom), 2, BlockKind::Map, "map_mem");
    for (size_t k = 0; k < n; ++k) {
        auto const& [key, valueExpression] = e->entries[k];
        llvm::Value* keyWord = asAddressWord(makeGlobalText(key, "map_key"));
        builder.CreateStore(keyWord, builder.CreateGEP(i64Ty(), map, builder.getInt64(2 * k + 1)));
        llvm::Value* value = visitExpression(valueExpression.get());
        llvm::Value* word = value ? toDynamicValue(value) : builder.getInt64(0);
        builder.CreateStore(word, builder.CreateGEP(i64Ty(), map, builder.getInt64(2 * k + 2)));
    }
    return map;
}

namespace {
const char* const kNotIndexable = "தசம எண்ணை அட்டவணையிட முடியாது (குறியீடு அல்லது சாவி)";

}  // namespace

// A list, a map or, where only the run time knows, whatever the value is.
VarType LLVMGenerator::containerKind(Expression const* node) {
    while (auto const* group = as<GroupingExpression>(node)) node = group->inner.get();
    if (as<ListLiteral>(node)) return VarType::LIST;
    if (as<MapLiteral>(node)) return VarType::MAP;
    if (!as<VariableAccess>(node) && !as<CallExpression>(node)) return VarType::INFER;
    KindGuess guess = guessValueKind(node);
    return guess.known ? guess.kind : VarType::INFER;
}

// A text indexed or walked as a list: the coded error at the line, never an
// empty list. A web application has no registry to ask.
void LLVMGenerator::refuseTextAsList(llvm::Value* container, VarType kind, int line) {
    if (webMode || kind == VarType::LIST || kind == VarType::MAP) return;
    llvm::Value* isPointer = builder.getInt64(isPointerValue(container) ? 1 : 0);
    emitRuntimeCheckText(builder.CreateCall(moduleFunction("__tamil_text_not_list"),
                                            {asAddressWord(container), isPointer, builder.getInt64(line)}, "not_list"));
}

// The container's kind decides: a list is read by position, a map by its key's
// text (a number written as a literal too), anything else at run time.
llvm::Value* LLVMGenerator::visitIndexExpression(IndexExpression const* e) {
    llvm::Value* object = visitExpression(e->object.get());
    llvm::Value* index = visitExpression(e->index.get());
    if (!object || !index) return nullptr;
    if (isDecimalValue(object)) பிழை(kTypeMismatch, e->line, kNotIndexable);
    VarType container = containerKind(e->object.get());
    refuseTextAsList(object, container, e->line);
    if (isPointerValue(index)) return emitMapLookup(object, index);
    if (isInt64Value(index) && container == VarType::MAP)
        return emitMapLookup(object, builder.CreateCall(moduleFunction("__tamil_value_text"), {index}));
    if (isInt64Value(index) && container != VarType::LIST) return emitKeyOrElementRead(object, index);
    return emitElementRead(object, asAddressWord(index));
}

llvm::Value* LLVMGenerator::emitIsMap(llvm::Value* value) {
    llvm::Value* kind = builder.CreateCall(moduleFunction("__tamil_kind_of"), {asAddressWord(value)}, "kind");
    return builder.CreateICmpEQ(kind, builder.getInt64(static_cast<int64_t>(BlockKind::Map)), "is_map");
}

// An i64 index may be a text taken out of a list, a map or the argument
// list: on a map it is a key (by its text), on anything else a position.
llvm::Value* LLVMGenerator::emitKeyOrElementRead(llvm::Value* object, llvm::Value* index) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* byKey = llvm::BasicBlock::Create(context, "key_read", function);
    auto* byPosition = llvm::BasicBlock::Create(context, "position_read", function);
    auto* merge = llvm::BasicBlock::Create(context, "index_read_end", function);
    builder.CreateCondBr(emitIsMap(object), byKey, byPosition);

    builder.SetInsertPoint(byKey);
    llvm::Value* keyed = emitMapLookup(object, builder.CreateCall(moduleFunction("__tamil_value_text"), {index}));
    llvm::BasicBlock* keyEnd = builder.GetInsertBlock();
    builder.CreateBr(merge);

    builder.SetInsertPoint(byPosition);
    llvm::Value* element = emitElementRead(object, index);
    llvm::BasicBlock* positionEnd = builder.GetInsertBlock();
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* value = builder.CreatePHI(i64Ty(), 2, "index_value");
    value->addIncoming(keyed, keyEnd);
    value->addIncoming(element, positionEnd);
    return value;
}

// The value under the first equal key; 0 for a missing key or a value that is no map.
llvm::Value* LLVMGenerator::emitMapLookup(llvm::Value* map, llvm::Value* key) {
    return builder.CreateCall(moduleFunction("__tamil_map_get"), {asAddressWord(map), key}, "map_val");
}

namespace {
// The i1 "index outside 0 to count - 1": counts are never negative, so one
// unsigned comparison also catches every negative index.
llvm::Value* outOfRange(llvm::IRBuilder<>& builder, llvm::Value* index, llvm::Value* count) {
    return builder.CreateICmpUGE(index, count, "idx_oob");
}
}  // namespace

// The list where it lives now (a list that moved is followed), or an empty
// list when the value holds none: its count 0 refuses every index.
llvm::Value* LLVMGenerator::emitCurrentList(llvm::Value* value) {
    llvm::Value* wanted = builder.getInt64(static_cast<int64_t>(BlockKind::List));
    return builder.CreateCall(moduleFunction("__tamil_block_at"), {asAddressWord(value), wanted}, "current_list");
}

llvm::Value* LLVMGenerator::emitElementRead(llvm::Value* list, llvm::Value* index) {
    list = emitCurrentList(list);
    llvm::Value* count = builder.CreateLoad(i64Ty(), list, "count");
    emitRuntimeCheck(outOfRange(builder, index, count), kIndexOutOfRange, "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு");
    llvm::Value* offset = builder.CreateAdd(index, builder.getInt64(1), "elem_offset");
    llvm::Value* element = builder.CreateGEP(i64Ty(), list, offset, "elem_ptr");
    return builder.CreateLoad(i64Ty(), element, "elem_val");
}

// a[i] = v, which the parser hands over as a call of "_set_index_internal".
llvm::Value* LLVMGenerator::emitIndexStore(CallExpression const* call) {
    if (call->arguments.size() != 3) return builder.getInt64(0);
    llvm::Value* object = visitExpression(call->arguments[0].get());
    llvm::Value* index = visitExpression(call->arguments[1].get());
    llvm::Value* value = visitExpression(call->arguments[2].get());
    if (!object || !index || !value) return nullptr;
    if (isDecimalValue(object)) பிழை(kTypeMismatch, call->line ? call->line : call->arguments[0]->line, kNotIndexable);
    llvm::Value* word = toDynamicValue(value);
    VarType container = containerKind(call->arguments[0].get());
    refuseTextAsList(object, container, call->line ? call->line : call->arguments[0]->line);
    if (isPointerValue(index)) {
        emitMapStore(object, index, word, call->arguments[0].get());
    } else if (isInt64Value(index) && container == VarType::MAP) {
        emitMapStore(object, builder.CreateCall(moduleFunction("__tamil_value_text"), {index}), word,
                     call->arguments[0].get());
    } else if (isInt64Value(index) && container != VarType::LIST) {
        emitKeyOrElementStore(object, index, word, call->arguments[0].get());
    } else {
        emitElementStore(object, asAddressWord(index), word);
    }
    return word;
}

void LLVMGenerator::emitKeyOrElementStore(llvm::Value* object, llvm::Value* index, llvm::Value* value,
                                          Expression const* holder) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* byKey = llvm::BasicBlock::Create(context, "key_store", function);
    auto* byPosition = llvm::BasicBlock::Create(context, "position_store", function);
    auto* merge = llvm::BasicBlock::Create(context, "index_store_end", function);
    builder.CreateCondBr(emitIsMap(object), byKey, byPosition);

    builder.SetInsertPoint(byKey);
    emitMapStore(object, builder.CreateCall(moduleFunction("__tamil_value_text"), {index}), value, holder);
    builder.CreateBr(merge);

    builder.SetInsertPoint(byPosition);
    emitElementStore(object, index, value);
    builder.CreateBr(merge);
    builder.SetInsertPoint(merge);
}

// Only an existing element is replaced: an index outside the count is refused,
// so that nothing is written outside the block or hidden beyond its count.
void LLVMGenerator::emitElementStore(llvm::Value* list, llvm::Value* index, llvm::Value* value) {
    list = emitCurrentList(list);
    llvm::Value* count = builder.CreateLoad(i64Ty(), list, "count");
    emitRuntimeCheck(outOfRange(builder, index, count), kIndexOutOfRange, "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு");
    llvm::Value* offset = builder.CreateAdd(index, builder.getInt64(1), "elem_offset");
    builder.CreateStore(value, builder.CreateGEP(i64Ty(), list, offset, "elem_ptr"));
}

// Replaces the value of the first equal key, or appends a pair (moving to a
// larger map when a full one may move); a value that is no map, or a full
// map that may not move, is refused.
void LLVMGenerator::emitMapStore(llvm::Value* map, llvm::Value* key, llvm::Value* value, Expression const* holder) {
    llvm::Value* mayMove = builder.getInt64(mayMoveBlockOf(holder) ? 1 : 0);
    llvm::Value* stored =
        builder.CreateCall(moduleFunction("__tamil_map_store"), {asAddressWord(map), key, value, mayMove}, "map_now");
    emitRuntimeCheck(builder.CreateICmpEQ(stored, builder.getInt64(0)), kIndexOutOfRange, "எல்லை_மீறிய_பிழை",
                     "map_set_after");
    keepMovedBlock(holder, stored);
}

// A variable whose slot can hold an address (a pointer or a dynamic value).
bool LLVMGenerator::mayMoveBlockOf(Expression const* holder) {
    auto const* variable = as<VariableAccess>(holder);
    if (!variable) return false;
    auto slot = namedValues.find(variable->name);
    if (slot == namedValues.end() || !slot->second) return false;
    llvm::Type* slotType = variableSlotType(slot->second);
    return slotType->isPointerTy() || slotType->isIntegerTy(64);
}

// Stored as the block it is, never as its text: the variable's recorded kind may be stale.
void LLVMGenerator::keepMovedBlock(Expression const* holder, llvm::Value* block) {
    if (!mayMoveBlockOf(holder)) return;
    llvm::Value* slot = namedValues[static_cast<VariableAccess const*>(holder)->name];
    bool pointerSlot = variableSlotType(slot)->isPointerTy();
    builder.CreateStore(pointerSlot ? asPointer(block) : asAddressWord(block), slot);
}
