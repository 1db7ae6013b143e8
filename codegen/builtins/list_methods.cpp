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

// The cast is unchecked, so the call's callee must be a GetExpression. The node serves kind checks
// and append's variable lookup; the receiver's value already arrives as `list` and is not
// evaluated again here.
Expression const* receiverNode(CallExpression const& call) {
    return static_cast<GetExpression const*>(call.callee.get())->object.get();
}

// For a member named நீளம் this gives ".நீளம்()", the form shown in argument count errors.
std::string methodName(CallExpression const& call) {
    return "." + static_cast<GetExpression const*>(call.callee.get())->member.text + "()";
}

// Reads arguments[0] without a bounds check, so it relies on requireArgumentCount having run for a
// row that takes one argument. A named argument is unwrapped whatever its name, because ListMethod
// rows hold no parameter names.
Expression const* onlyArgument(CallExpression const& call) {
    Expression const* argument = call.arguments[0].get();
    if (auto const* named = as<NamedArgumentExpression>(argument)) return named->value.get();
    return argument;
}

// The method's value is 0; the list may have moved into a larger block its variable now holds.
llvm::Value* append(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireKind(g, call, list, receiverNode(call), kLists);
    // The receiver node goes along with its value so that the shared step can store a moved block
    // back through it.
    BuiltinEmitters::append(g, receiverNode(call), g.asPointer(list), onlyArgument(call));
    return g.builder.getInt64(0);
}

// No kLists check here: the shared step also measures maps and texts, and does its own kind check.
llvm::Value* length(Emitter& g, CallExpression const& call, llvm::Value* list) {
    return BuiltinEmitters::length(g, call.line, calledName(call), receiverNode(call), list);
}

llvm::Value* reverse(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireKind(g, call, list, receiverNode(call), kLists);
    return emitListReverse(g, g.asPointer(list));
}

llvm::Value* sort(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireKind(g, call, list, receiverNode(call), kLists);
    return emitListSort(g, g.asPointer(list));
}

llvm::Value* concat(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireKind(g, call, list, receiverNode(call), kLists);
    llvm::Value* second = g.visitExpression(onlyArgument(call));
    requireKind(g, call, second, onlyArgument(call), kLists);
    // An argument that gives no value makes the whole call valueless, and no join is emitted.
    if (!second) return nullptr;
    return emitListConcat(g, g.asPointer(list), g.asPointer(second));
}

// An empty list stops with kPopOfEmptyList at run time, checked inside emitListPop.
llvm::Value* pop(Emitter& g, CallExpression const& call, llvm::Value* list) {
    requireKind(g, call, list, receiverNode(call), kLists);
    return emitListPop(g, g.asPointer(list));
}

// The count in a row must match its emitter: those that call onlyArgument need 1. Here சேர் gives
// an Integer, while the name call of the same word gives the List.
const ListMethod kRows[] = {
    {"சேர்", BuiltinResult::Integer, 1, &append},
    {"நீளம்", BuiltinResult::Integer, 0, &length},
    {"தலைகீழ்", BuiltinResult::List, 0, &reverse},
    {"வரிசைப்படுத்து", BuiltinResult::List, 0, &sort},
    {"இணை", BuiltinResult::List, 1, &concat},
    {"கடைசி_நீக்கு", BuiltinResult::Dynamic, 0, &pop},
    {"பாப்", BuiltinResult::Dynamic, 0, &pop},
};
}  // namespace

ListMethodFamily listMethods() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

namespace {
// ஞவ-331 unless the call gives the method its argument count (a dropped
// argument would go unseen).
void requireArgumentCount(Emitter& g, ListMethod const& method, CallExpression const& call) {
    if (call.arguments.size() == method.arguments) return;
    std::string name = methodName(call);
    if (method.arguments == 1) g.பிழை(kArgumentCountMismatch, call.line, "'" + name + "' 1 argument மட்டுமே ஏற்கும்.");
    // For `lst.நீளம்(5)` the detail is built from ".நீளம்()", accepted "0" and given 1.
    g.பிழை(kArgumentCountMismatch, call.line,
           argumentCountDetail(name, std::to_string(method.arguments), call.arguments.size()));
}
}  // namespace

llvm::Value* emitListMethod(Emitter& g, ListMethod const& method, CallExpression const& call, llvm::Value* list) {
    // Must come before the emitter, which may index the first argument directly.
    requireArgumentCount(g, method, call);
    return method.emit(g, call, list);
}
