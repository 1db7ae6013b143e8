// The control-flow room: if, while, for-each, switch, break, continue and return.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"

namespace {
llvm::BasicBlock* newBlock(llvm::LLVMContext& context, char const* name, llvm::Function* function = nullptr) {
    return llvm::BasicBlock::Create(context, name, function);
}

void appendBlock(llvm::Function* function, llvm::BasicBlock* block) { block->insertInto(function); }

// A call of the range word (or an alias of it), with the argument count it takes.
CallExpression const* asRange(LLVMGenerator& generator, Expression const* iterable) {
    auto const* call = as<CallExpression>(iterable);
    if (!call) return nullptr;
    auto const* callee = generator.kinds.heldValueCalls.count(call) ? nullptr : as<VariableAccess>(call->callee.get());
    BuiltinFunction const* builtin = callee ? findBuiltin(callee->name) : nullptr;
    if (!builtin || builtin->word != kRangeWord) return nullptr;
    requireBuiltinArity(generator, *builtin, *call);
    return call;
}
}  // namespace

// ---- Shared helpers ----

llvm::Function* LLVMGenerator::insertFunction() { return builder.GetInsertBlock()->getParent(); }

void LLVMGenerator::branchUnlessTerminated(llvm::BasicBlock* target) {
    if (!builder.GetInsertBlock()->getTerminator()) builder.CreateBr(target);
}

void LLVMGenerator::emitStatementsOf(BlockStatement const* block) {
    if (!block) return;
    for (auto const& statement : block->statements) visitStatement(statement.get());
}

// ---- If and while ----

void LLVMGenerator::visitIfStatement(IfStatement const* s) {
    visitConditional(s, [this](Statement const* branch) { visitStatement(branch); });
}

void LLVMGenerator::visitConditional(IfStatement const* s, std::function<void(Statement const*)> const& branch) {
    ensureOpenBlock();
    llvm::Value* condition = visitExpression(s->condition.get());
    if (!condition) return;
    llvm::Value* truth = emitTruthOf(condition, s->condition.get());
    llvm::Function* function = insertFunction();
    llvm::BasicBlock* thenBlock = newBlock(context, "எனில்_கிளை", function);
    // Without an else branch the false edge goes straight on: no empty block to compile.
    llvm::BasicBlock* elseBlock = s->elseBranch ? newBlock(context, "இல்லையெனில்_கிளை") : nullptr;
    llvm::BasicBlock* endBlock = newBlock(context, "முடிவு_கிளை");
    builder.CreateCondBr(truth, thenBlock, elseBlock ? elseBlock : endBlock);

    builder.SetInsertPoint(thenBlock);
    branch(s->thenBranch.get());
    branchUnlessTerminated(endBlock);

    if (elseBlock) {
        appendBlock(function, elseBlock);
        builder.SetInsertPoint(elseBlock);
        branch(s->elseBranch.get());
        branchUnlessTerminated(endBlock);
    }

    appendBlock(function, endBlock);
    builder.SetInsertPoint(endBlock);
}

void LLVMGenerator::visitWhileStatement(WhileStatement const* s) {
    llvm::Function* function = insertFunction();
    llvm::BasicBlock* conditionBlock = newBlock(context, "சுற்று_நிபந்தனை", function);
    llvm::BasicBlock* bodyBlock = newBlock(context, "சுற்று_உடல்");
    llvm::BasicBlock* endBlock = newBlock(context, "சுற்று_முடிவு");
    builder.CreateBr(conditionBlock);
    builder.SetInsertPoint(conditionBlock);
    llvm::Value* condition = visitExpression(s->condition.get());
    if (!condition) return;
    llvm::Value* truth = emitTruthOf(condition, s->condition.get());
    appendBlock(function, bodyBlock);
    appendBlock(function, endBlock);
    builder.CreateCondBr(truth, bodyBlock, endBlock);

    builder.SetInsertPoint(bodyBlock);
    loopStack.push_back({conditionBlock, endBlock});
    emitStatementsOf(s->body.get());
    loopStack.pop_back();
    branchUnlessTerminated(conditionBlock);
    builder.SetInsertPoint(endBlock);
}

// ---- For-each ----

LLVMGenerator::SavedBinding LLVMGenerator::bindLoopVariable(std::string const& name, llvm::AllocaInst* slot,
                                                            VarType kind) {
    SavedBinding saved{name, nullptr, false, VarType::INFER};
    if (auto found = namedValues.find(name); found != namedValues.end()) saved.slot = found->second;
    if (auto found = varTypes.find(name); found != varTypes.end()) {
        saved.hadKind = true;
        saved.kind = found->second;
    }
    namedValues[name] = slot;
    varTypes[name] = kind;
    return saved;
}

void LLVMGenerator::restoreBinding(SavedBinding const& saved) {
    if (saved.slot) namedValues[saved.name] = saved.slot;
    else namedValues.erase(saved.name);
    if (saved.hadKind) varTypes[saved.name] = saved.kind;
    else varTypes.erase(saved.name);
}

// Emits the body into the current block (already made the body block) and
// the step block's jump target; `step` is appended by the caller afterwards.
void LLVMGenerator::emitLoopBody(ForStatement const* s, llvm::BasicBlock* step, llvm::BasicBlock* end) {
    loopStack.push_back({step, end});
    emitStatementsOf(s->body.get());
    loopStack.pop_back();
    branchUnlessTerminated(step);
}

// A bound that may be a dynamic value (an element, an untyped variable): a
// boxed decimal counts by its whole part, any other block (a text, a list) is
// a run-time error that try/catch can catch.
llvm::Value* LLVMGenerator::emitDynamicRangeBound(llvm::Value* value) {
    llvm::Value* kind = builder.CreateCall(moduleFunction("__tamil_kind_of"), {value}, "bound_kind");
    auto isKind = [&](int64_t k) { return builder.CreateICmpEQ(kind, builder.getInt64(k)); };
    llvm::Value* decimal = isKind(static_cast<int64_t>(BlockKind::Decimal));
    llvm::Value* number = builder.CreateOr(isKind(static_cast<int64_t>(BlockKind::None)), decimal);
    emitRuntimeCheck(builder.CreateNot(number), kRangeBoundNotNumber, "வரம்பு_வகைப்_பிழை", "வரம்பு_எண்");
    llvm::Value* whole = builder.CreateFPToSI(builder.CreateCall(moduleFunction("__tamil_unbox_decimal"), {value}), i64Ty());
    return builder.CreateSelect(decimal, whole, value, "bound");
}

void LLVMGenerator::emitRangeLoop(ForStatement const* s, CallExpression const* range) {
    // A bound as a 64-bit integer: a decimal by its whole part, a truth value as 0 or 1.
    auto bound = [&](Expression const* node) -> llvm::Value* {
        llvm::Value* value = visitExpression(node);
        if (!value) return nullptr;
        if (isDecimalValue(value)) return builder.CreateFPToSI(value, i64Ty());
        if (isPointerValue(value)) reportKindMismatch(kRangeWord, range->line, {operandKindOf(value, node)});
        if (mayHoldDynamicValue(node, value)) return emitDynamicRangeBound(value);
        return widenInteger(value);
    };
    size_t count = range->arguments.size();
    llvm::Value* start = llvm::ConstantInt::get(i64Ty(), 0);
    if (count == 2 && !(start = bound(range->arguments[0].get()))) return;
    llvm::Value* limit = bound(range->arguments[count - 1].get());
    if (!limit) return;

    std::string const& name = s->variable.text;
    llvm::Function* function = insertFunction();
    llvm::AllocaInst* slot = createEntryBlockAlloca(function, name, i64Ty());
    builder.CreateStore(start, slot);
    SavedBinding saved = bindLoopVariable(name, slot, VarType::INT);

    llvm::BasicBlock* conditionBlock = newBlock(context, "மடக்கு_நிபந்தனை", function);
    llvm::BasicBlock* bodyBlock = newBlock(context, "மடக்கு_உடல்");
    llvm::BasicBlock* stepBlock = newBlock(context, "மடக்கு_படி");
    llvm::BasicBlock* endBlock = newBlock(context, "மடக்கு_முடிவு");
    builder.CreateBr(conditionBlock);

    builder.SetInsertPoint(conditionBlock);
    llvm::Value* current = builder.CreateLoad(i64Ty(), slot, name);
    llvm::Value* inRange = builder.CreateICmpSLT(current, limit, "cmp_loop");
    appendBlock(function, bodyBlock);
    appendBlock(function, endBlock);
    builder.CreateCondBr(inRange, bodyBlock, endBlock);

    builder.SetInsertPoint(bodyBlock);
    emitLoopBody(s, stepBlock, endBlock);

    appendBlock(function, stepBlock);
    builder.SetInsertPoint(stepBlock);
    llvm::Value* next = builder.CreateAdd(builder.CreateLoad(i64Ty(), slot, name),
                                          llvm::ConstantInt::get(i64Ty(), 1), "next_loop_val");
    builder.CreateStore(next, slot);
    builder.CreateBr(conditionBlock);

    builder.SetInsertPoint(endBlock);
    restoreBinding(saved);
}

// LIST or MAP when the iterable is surely one before the program runs: only
// a literal is. A variable's recorded kind may be stale (a map variable later
// given a list), so its entries are told apart at run time.
VarType LLVMGenerator::staticCollectionKind(Expression const* iterable) {
    if (as<ListLiteral>(iterable)) return VarType::LIST;
    if (as<MapLiteral>(iterable)) return VarType::MAP;
    return VarType::INFER;
}

// A key of a known map is a text variable, so that it indexes the map; an
// entry of unknown origin stays a dynamic value, and a key among those
// leaves its map entered as the text it is.
void LLVMGenerator::storeCollectionEntry(llvm::Value* entry, llvm::AllocaInst* slot, VarType staticKind,
                                         llvm::Value* isMap) {
    if (staticKind == VarType::MAP) {
        builder.CreateStore(builder.CreateIntToPtr(entry, ptrTy()), slot);
        return;
    }
    builder.CreateStore(entry, slot);
    if (staticKind == VarType::LIST) return;
    llvm::Function* function = insertFunction();
    llvm::BasicBlock* keyBlock = newBlock(context, "map_key_reg", function);
    llvm::BasicBlock* rest = newBlock(context, "மடக்கு_உடல்_தொடர்", function);
    builder.CreateCondBr(isMap, keyBlock, rest);
    builder.SetInsertPoint(keyBlock);
    toDynamicValue(builder.CreateIntToPtr(entry, ptrTy()));
    builder.CreateBr(rest);
    builder.SetInsertPoint(rest);
}

// The block a collection loop reads from: the one it started with until the
// body grows the collection into another block, whose old storage is given
// back; then the new one. A block's info word lies two words before it.
llvm::Value* LLVMGenerator::emitLoopBlock(llvm::Value* collection, llvm::AllocaInst* baseSlot) {
    llvm::Value* base = builder.CreateLoad(ptrTy(), baseSlot, "loop_block");
    llvm::Value* info = builder.CreateLoad(i64Ty(), builder.CreateGEP(i64Ty(), base, builder.getInt64(-2)), "loop_info");
    llvm::Value* kindMask = builder.getInt64((1 << kBlockKindBits) - 1);
    llvm::Value* moved = builder.CreateICmpEQ(builder.CreateAnd(info, kindMask),
                                              builder.getInt64(static_cast<int64_t>(BlockKind::Moved)), "loop_moved");
    llvm::Function* function = insertFunction();
    llvm::BasicBlock* before = builder.GetInsertBlock();
    llvm::BasicBlock* follow = newBlock(context, "loop_block_moved", function);
    llvm::BasicBlock* read = newBlock(context, "loop_block_read", function);
    builder.CreateCondBr(moved, follow, read);
    builder.SetInsertPoint(follow);
    llvm::Value* current = emitCurrentBlock(collection);
    builder.CreateStore(current, baseSlot);
    builder.CreateBr(read);
    builder.SetInsertPoint(read);
    llvm::PHINode* block = builder.CreatePHI(ptrTy(), 2, "loop_block_now");
    block->addIncoming(base, before);
    block->addIncoming(current, follow);
    return block;
}

// Lists give their elements, maps their keys (every pair, stepping two words
// at a time); anything that is neither gives no iteration and is never read.
void LLVMGenerator::emitCollectionLoop(ForStatement const* s) {
    llvm::Value* collection = visitExpression(s->iterable.get());
    if (!collection) return;
    if (isDecimalValue(collection)) {
        int line = s->line ? s->line : s->iterable->line;
        பிழை(kTypeMismatch, line, "தசம எண்ணின் மேல் மடக்க முடியாது");
    }
    VarType staticKind = staticCollectionKind(s->iterable.get());
    bool knownMap = staticKind == VarType::MAP;
    refuseTextAsList(collection, containerKind(s->iterable.get()), s->line ? s->line : s->iterable->line);

    llvm::Value* zero = llvm::ConstantInt::get(i64Ty(), 0);
    llvm::Value* one = llvm::ConstantInt::get(i64Ty(), 1);
    llvm::Value* listCount = emitCheckedCount(collection, BlockKind::List);
    llvm::Value* pairCount = emitCheckedCount(collection, BlockKind::Map);
    llvm::Value* count = builder.CreateAdd(listCount, pairCount, "col_len");
    llvm::Value* isMap = builder.CreateICmpSGT(pairCount, zero, "is_map");
    llvm::Value* wordsPerEntry = builder.CreateSelect(isMap, llvm::ConstantInt::get(i64Ty(), 2), one);
    std::string const& name = s->variable.text;
    llvm::Function* function = insertFunction();
    llvm::AllocaInst* index = createEntryBlockAlloca(function, "loop_idx", i64Ty());
    llvm::AllocaInst* baseSlot = createEntryBlockAlloca(function, "loop_base", ptrTy());
    builder.CreateStore(emitCurrentBlock(collection), baseSlot);
    llvm::AllocaInst* slot = createEntryBlockAlloca(function, name, knownMap ? static_cast<llvm::Type*>(ptrTy()) : i64Ty());
    builder.CreateStore(zero, index);
    SavedBinding saved = bindLoopVariable(name, slot, knownMap ? VarType::STRING : VarType::INFER);

    llvm::BasicBlock* conditionBlock = newBlock(context, "மடக்கு_நிபந்தனை", function);
    llvm::BasicBlock* bodyBlock = newBlock(context, "மடக்கு_உடல்");
    llvm::BasicBlock* stepBlock = newBlock(context, "மடக்கு_படி");
    llvm::BasicBlock* endBlock = newBlock(context, "மடக்கு_முடிவு");
    builder.CreateBr(conditionBlock);

    builder.SetInsertPoint(conditionBlock);
    llvm::Value* position = builder.CreateLoad(i64Ty(), index);
    llvm::Value* more = builder.CreateICmpSLT(position, count, "cmp_col_loop");
    appendBlock(function, bodyBlock);
    appendBlock(function, endBlock);
    builder.CreateCondBr(more, bodyBlock, endBlock);

    builder.SetInsertPoint(bodyBlock);
    // Element i lies i + 1 words after the count word; the key of pair i 2i + 1.
    llvm::Value* offset = builder.CreateAdd(builder.CreateMul(position, wordsPerEntry), one);
    llvm::Value* base = emitLoopBlock(collection, baseSlot);
    llvm::Value* entry = builder.CreateLoad(i64Ty(), builder.CreateGEP(i64Ty(), base, offset));
    storeCollectionEntry(entry, slot, staticKind, isMap);
    emitLoopBody(s, stepBlock, endBlock);

    appendBlock(function, stepBlock);
    builder.SetInsertPoint(stepBlock);
    llvm::Value* next = builder.CreateAdd(builder.CreateLoad(i64Ty(), index), one, "next_col_idx");
    builder.CreateStore(next, index);
    builder.CreateBr(conditionBlock);

    builder.SetInsertPoint(endBlock);
    restoreBinding(saved);
}

void LLVMGenerator::visitForStatement(ForStatement const* s) {
    if (CallExpression const* range = asRange(*this, s->iterable.get())) return emitRangeLoop(s, range);
    emitCollectionLoop(s);
}

// ---- Switch ----

// The i1 "sw_cmp" of a case; kinds that cannot be equal give false.
llvm::Value* LLVMGenerator::emitCaseMatch(llvm::Value* subject, llvm::Value* caseValue) {
    if (isPointerValue(subject) && isPointerValue(caseValue)) {
        llvm::Value* order = builder.CreateCall(moduleFunction("strcmp"), {subject, caseValue});
        return builder.CreateICmpEQ(order, llvm::ConstantInt::get(i32Ty(), 0), "sw_cmp");
    }
    if (isDecimalValue(subject) || isDecimalValue(caseValue)) {
        if (isPointerValue(subject) || isPointerValue(caseValue)) return builder.getFalse();
        // A 64-bit side may be a boxed decimal (an element): unboxing gives its value, or the integer's.
        auto decimal = [this](llvm::Value* v) {
            if (!isInt64Value(v)) return asDecimal(v);
            return static_cast<llvm::Value*>(builder.CreateCall(moduleFunction("__tamil_unbox_decimal"), {v}));
        };
        return builder.CreateFCmpOEQ(decimal(subject), decimal(caseValue), "sw_cmp");
    }
    if (isIntegerValue(subject) && isIntegerValue(caseValue)) {
        if (subject->getType() != caseValue->getType()) {
            subject = widenInteger(subject);
            caseValue = widenInteger(caseValue);
        }
        return builder.CreateICmpEQ(subject, caseValue, "sw_cmp");
    }
    // A text against a number: a 64-bit number may be a dynamic value holding a text.
    return emitDynamicEquality("சமம்", toDynamicValue(subject), toDynamicValue(caseValue));
}

void LLVMGenerator::visitSwitchStatement(SwitchStatement const* s) {
    llvm::Value* subject = visitExpression(s->subject.get());
    if (!subject) return;
    llvm::Function* function = insertFunction();
    llvm::BasicBlock* endBlock = newBlock(context, "தேர்வு_முடிவு");
    llvm::BasicBlock* defaultBlock = newBlock(context, "இயல்பு_கிளை");
    llvm::BasicBlock* testBlock = newBlock(context, "கேஸ்_சோதனை", function);
    builder.CreateBr(testBlock);
    loopStack.push_back({endBlock, endBlock});

    for (size_t i = 0; i < s->cases.size(); ++i) {
        CaseBlock const& arm = s->cases[i];
        builder.SetInsertPoint(testBlock);
        llvm::Value* caseValue = visitExpression(arm.value.get());
        if (!caseValue) continue;  // an arm without a value never matches
        llvm::Value* match = emitCaseMatch(subject, caseValue);
        llvm::BasicBlock* bodyBlock = newBlock(context, "கேஸ்_உடல்", function);
        bool last = i + 1 == s->cases.size();
        llvm::BasicBlock* nextBlock = last ? defaultBlock : newBlock(context, "அடுத்த_கேஸ்", function);
        builder.CreateCondBr(match, bodyBlock, nextBlock);
        builder.SetInsertPoint(bodyBlock);
        emitStatementsOf(arm.body.get());
        branchUnlessTerminated(endBlock);
        testBlock = nextBlock;
    }
    if (testBlock != defaultBlock) {
        builder.SetInsertPoint(testBlock);
        branchUnlessTerminated(defaultBlock);
    }

    appendBlock(function, defaultBlock);
    builder.SetInsertPoint(defaultBlock);
    emitStatementsOf(s->defaultBlock.get());
    branchUnlessTerminated(endBlock);
    appendBlock(function, endBlock);
    builder.SetInsertPoint(endBlock);
    loopStack.pop_back();
}

// ---- Jumps ----

void LLVMGenerator::visitBreakStatement(BreakStatement const*) {
    if (loopStack.empty()) return;
    builder.CreateBr(loopStack.back().second);
}

void LLVMGenerator::visitContinueStatement(ContinueStatement const*) {
    if (loopStack.empty()) return;
    builder.CreateBr(loopStack.back().first);
}

// Fits a returned value to the function's result type; a 64-bit result is a
// dynamic value, so texts and decimals travel as their words.
llvm::Value* LLVMGenerator::adaptReturnValue(llvm::Value* value, llvm::Type* resultType) {
    llvm::Type* type = value->getType();
    if (type == resultType) return value;
    if (resultType->isIntegerTy()) {
        if (type->isIntegerTy()) return builder.CreateSExtOrTrunc(widenInteger(value), resultType);
        if (type->isFloatingPointTy() && !resultType->isIntegerTy(64)) return builder.CreateFPToSI(value, resultType);
        return builder.CreateSExtOrTrunc(toDynamicValue(value), resultType);
    }
    return convertForStore(value, resultType);
}

void LLVMGenerator::visitReturnStatement(ReturnStatement const* s) {
    // The result type of the function that is really being emitted into.
    llvm::Type* resultType = insertFunction()->getReturnType();
    llvm::Value* value = s->value ? visitExpression(s->value.get()) : nullptr;
    if (resultType->isVoidTy()) {
        builder.CreateRetVoid();
        return;
    }
    // A result of mixed kinds leaves as a dynamic value, so that a truth value
    // or a decimal is still one where the call's value is used.
    if (value && dynamicResultFunctions.count(insertFunction())) value = toDynamicValue(value);
    builder.CreateRet(value ? adaptReturnValue(value, resultType) : llvm::Constant::getNullValue(resultType));
}
