// The list methods of receiver calls (`lst.சேர்(x)`, `lst.நீளம்()` ...), looked up before any structure method.
#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/list_operations.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace {
using namespace builtin_kinds;

Expression const* receiverNode(CallExpression const& call) {
    return static_cast<GetExpression const*>(call.callee.get())->object.get();
}

std::string methodName(CallExpression const& call) {
    return "." + static_cast<GetExpression const*>(call.callee.get())->member.text + "()";
}

// ஞவ-331 unless the call gives the method exactly its one argument.
void requireOneArgument(Emitter& g, CallExpression const& call) {
    if (call.arguments.size() == 1) return;
    g.பிழை(kArgumentCountMismatch, call.line, "'" + methodName(call) + "' 1 argument மட்டுமே ஏற்கும்.");
}

// ஞவ-331 for arguments given to a method that takes none (they would be dropped unseen).
void requireNoArgument(Emitter& g, CallExpression const& call) {
    if (call.arguments.empty()) return;
    g.பிழை(kArgumentCountMismatch, call.line, argumentCountDetail(methodName(call), "0", call.arguments.size()));
}

Expression const* onlyArgument(CallExpression const& call) {
    Expression const* argument = call.arguments[0].get();
    if (auto const* named = as<NamedArgumentExpression>(argument)) return named->value.get();
    return argument;
}

// The method's value is 0; the list may have moved into a larger block its variable now holds.
llvm::Value* append(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireOneArgument(g, call);
    requireKind(g, call, list, receiverNode(call), kLists);
    BuiltinEmitters::append(g, receiverNode(call), g.asPointer(list), onlyArgument(call));
    return g.builder.getInt64(0);
}

llvm::Value* length(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireNoArgument(g, call);
    return BuiltinEmitters::length(g, call, receiverNode(call), list);
}

llvm::Value* reverse(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireNoArgument(g, call);
    requireKind(g, call, list, receiverNode(call), kLists);
    return emitListReverse(g, g.asPointer(list));
}

llvm::Value* sort(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireNoArgument(g, call);
    requireKind(g, call, list, receiverNode(call), kLists);
    return emitListSort(g, g.asPointer(list));
}

llvm::Value* concat(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireOneArgument(g, call);
    requireKind(g, call, list, receiverNode(call), kLists);
    llvm::Value* second = g.visitExpression(onlyArgument(call));
    requireKind(g, call, second, onlyArgument(call), kLists);
    if (!second) return nullptr;
    return emitListConcat(g, g.asPointer(list), g.asPointer(second));
}

llvm::Value* pop(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireNoArgument(g, call);
    requireKind(g, call, list, receiverNode(call), kLists);
    return emitListPop(g, g.asPointer(list));
}

const ListMethod kRows[] = {
    {"சேர்", BuiltinResult::List, &append},
    {"நீளம்", BuiltinResult::Integer, &length},
    {"தலைகீழ்", BuiltinResult::List, &reverse},
    {"வரிசைப்படுத்து", BuiltinResult::List, &sort},
    {"இணை", BuiltinResult::List, &concat},
    {"கடைசி_நீக்கு", BuiltinResult::Dynamic, &pop},
    {"பாப்", BuiltinResult::Dynamic, &pop},
};
}  // namespace

ListMethodFamily listMethods() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
