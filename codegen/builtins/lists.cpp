// The list and map name calls: append, remove, length, checked read and write, reverse, sort, join and pop.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/list_operations.h"
#include "codegen/builtins/value_conversions.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "codegen/web_runtime_interface.h"
#include "parser/ast_expressions.h"

const RuntimeError kPopOfEmptyList = {"🚨 ஞவ-314: பட்டியலில்லாத உறுப்பை நீக்க முயற்சி (Item Not Found)!",
                                      "err_pop_empty", "err_pop_empty_msg"};

namespace {
using namespace builtin_kinds;

const char* const kLengthOfNumber = "'நீளம்' உரை, பட்டியல் அல்லது அகராதியின் நீளத்தையே தரும்; எண்ணுக்கு நீளம் இல்லை";

// A named argument counts by its place, like the others.
Expression const* argument(CallExpression const& call, size_t k) {
    Expression const* given = call.arguments[k].get();
    if (auto const* named = as<NamedArgumentExpression>(given)) return named->value.get();
    return given;
}

// Argument k evaluated as a list (pointer coercion); null when it gives no value.
// Anything but a list is the wrong-kind error, never a block read as one.
llvm::Value* listArgument(Emitter& g, CallExpression const& call, size_t k) {
    llvm::Value* value = g.visitExpression(argument(call, k));
    requireKind(g, call, value, argument(call, k), kLists);
    return value ? g.asPointer(value) : nullptr;
}

// Argument k as an element number (a decimal cut to its whole part); null when it gives no value.
llvm::Value* indexArgument(Emitter& g, CallExpression const& call, size_t k) {
    llvm::Value* index = g.visitExpression(argument(call, k));
    requireKind(g, call, index, argument(call, k), kNumbers);
    return index ? builtin_values::integerOf(g, index) : nullptr;
}

llvm::Value* appendCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    if (!list) return nullptr;
    return BuiltinEmitters::append(g, argument(call, 0), list, argument(call, 1));
}

llvm::Value* removeCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    llvm::Value* index = indexArgument(g, call, 1);
    if (!list || !index) return nullptr;
    return emitListRemove(g, list, index);
}

llvm::Value* lengthCall(Emitter& g, CallExpression const& call) {
    llvm::Value* value = g.visitExpression(argument(call, 0));
    if (!value) return g.builder.getInt64(0);
    llvm::Value* length = BuiltinEmitters::length(g, call.line, calledName(call), argument(call, 0), value);
    // A text made only to be measured (a join, a case change) is not needed any more.
    g.releaseTemporaryText(value, argument(call, 0));
    return length;
}

llvm::Value* readCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    llvm::Value* index = indexArgument(g, call, 1);
    if (!list || !index) return nullptr;
    return BuiltinEmitters::checkedRead(g, list, index);
}

llvm::Value* writeCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    llvm::Value* index = indexArgument(g, call, 1);
    llvm::Value* value = g.visitExpression(argument(call, 2));
    if (!list || !index || !value) return nullptr;
    llvm::Value* word = g.toDynamicValue(value);
    BuiltinEmitters::checkedWrite(g, list, index, word);
    return word;
}

llvm::Value* reverseCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    return list ? emitListReverse(g, list) : nullptr;
}

llvm::Value* sortCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    return list ? emitListSort(g, list) : nullptr;
}

llvm::Value* concatCall(Emitter& g, CallExpression const& call) {
    llvm::Value* first = listArgument(g, call, 0);
    llvm::Value* second = listArgument(g, call, 1);
    return first && second ? emitListConcat(g, first, second) : nullptr;
}

llvm::Value* popCall(Emitter& g, CallExpression const& call) {
    llvm::Value* list = listArgument(g, call, 0);
    return list ? emitListPop(g, list) : nullptr;
}

const BuiltinFunction kRows[] = {
    {"நீக்கு", {}, {2, 2}, BuiltinResult::Integer, &removeCall, {"பட்டியல்|list", "இடம்|index"}},
    {"நீளம்", {}, {1, 1}, BuiltinResult::Integer, &lengthCall, {"மதிப்பு|value|x"}},
    {"எடு", {}, {2, 2}, BuiltinResult::Dynamic, &readCall, {"பட்டியல்|list", "இடம்|index"}},
    {"வை", {}, {3, 3}, BuiltinResult::Dynamic, &writeCall, {"பட்டியல்|list", "இடம்|index", "மதிப்பு|value"}},
    {"தலைகீழ்", {}, {1, 1}, BuiltinResult::List, &reverseCall, {"பட்டியல்|list"}},
    {"வரிசைப்படுத்து", {}, {1, 1}, BuiltinResult::List, &sortCall, {"பட்டியல்|list"}},
    {"இணை", {}, {2, 2}, BuiltinResult::List, &concatCall, {"முதல்|first", "இரண்டாம்|second"}},
    {"கடைசி_நீக்கு", {}, {1, 1}, BuiltinResult::Dynamic, &popCall, {"பட்டியல்|list"}},
    {"சேர்", {"பட்டியல்_சேர்"}, {2, 2}, BuiltinResult::List, &appendCall, {"பட்டியல்|list", "மதிப்பு|value"}},
    {"அமை", {"பட்டியல்_அமை"}, {3, 3}, BuiltinResult::Dynamic, &writeCall, {"பட்டியல்|list", "இடம்|index", "மதிப்பு|value"}},
};
}  // namespace

BuiltinFamily listBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

// ---- The steps both call forms share (list_operations.h) ----

llvm::Value* emitListRemove(Emitter& g, llvm::Value* list, llvm::Value* index) {
    g.builder.CreateCall(g.moduleFunction("__tamil_list_remove"), {list, index});
    return g.builder.getInt64(0);
}

llvm::Value* emitListReverse(Emitter& g, llvm::Value* list) {
    return g.builder.CreateCall(g.moduleFunction("__tamil_list_reverse"), {list});
}

llvm::Value* emitListSort(Emitter& g, llvm::Value* list) {
    return g.builder.CreateCall(g.moduleFunction("__tamil_list_sort"), {list});
}

llvm::Value* emitListConcat(Emitter& g, llvm::Value* first, llvm::Value* second) {
    llvm::Value* joined = g.builder.CreateCall(g.moduleFunction("__tamil_list_concat"), {first, second}, "joined_list");
    g.emitRuntimeCheck(g.builder.CreateIsNull(joined), kTextOutOfMemory, "நினைவகப்_பிழை", "இணைப்பு_சரி");
    return joined;
}

// An empty list (or a value that is no list) has nothing to take: the coded
// run-time error, never a 0 that looks like a taken element.
llvm::Value* emitListPop(Emitter& g, llvm::Value* list) {
    llvm::Value* count = g.emitCheckedCount(list, BlockKind::List);
    g.emitRuntimeCheck(g.builder.CreateICmpSLE(count, g.builder.getInt64(0), "pop_empty"), kPopOfEmptyList,
                       "வெற்றுப்_பட்டியல்_பிழை", "pop_ok");
    return g.builder.CreateCall(g.moduleFunction("__tamil_list_pop"), {list}, "popped");
}

// ---- The steps that reach the generator's own helpers ----

// A full list moves to a larger block; a variable that holds it takes the new
// address at once, and every other holder (an element, a field, a caller's
// variable) is led there by the old block.
llvm::Value* BuiltinEmitters::append(Emitter& g, Expression const* listNode, llvm::Value* list,
                                     Expression const* valueNode) {
    llvm::Value* value = g.visitExpression(valueNode);
    llvm::Value* word = value ? g.toDynamicValue(value) : g.builder.getInt64(0);
    llvm::Value* mayMove = g.builder.getInt64(g.mayMoveBlockOf(listNode) ? 1 : 0);
    llvm::Value* grown = g.builder.CreateCall(g.moduleFunction("__tamil_list_append"), {list, word, mayMove}, "list_now");
    g.emitRuntimeCheck(g.builder.CreateIsNull(grown), kIndexOutOfRange, "எல்லை_மீறிய_பிழை", "append_ok");
    g.keepMovedBlock(listNode, grown);
    return grown;
}

llvm::Value* BuiltinEmitters::checkedRead(Emitter& g, llvm::Value* list, llvm::Value* index) {
    return g.emitElementRead(list, index);
}

void BuiltinEmitters::checkedWrite(Emitter& g, llvm::Value* list, llvm::Value* index, llvm::Value* value) {
    g.emitElementStore(list, index, value);
}

// Decided at run time by the registry, whatever kind the generator recorded
// (a function's result, an element or a loop variable may hold a list): a
// list counts its elements, a map its pairs, a text its bytes. A decimal or
// truth value has no length at all.
llvm::Value* BuiltinEmitters::length(Emitter& g, int line, std::string const& name, Expression const* node,
                                     llvm::Value* value) {
    if (Emitter::isDecimalValue(value) || (Emitter::isIntegerValue(value) && !Emitter::isInt64Value(value)))
        g.பிழை(kTypeMismatch, line, kLengthOfNumber);
    requireKind(g, line, name, value, node, kMeasurable);
    llvm::Value* isPointer = g.builder.getInt64(Emitter::isPointerValue(value) ? 1 : 0);
    return g.builder.CreateCall(g.moduleFunction("__tamil_length"), {g.asAddressWord(value), isPointer}, "list_len");
}
