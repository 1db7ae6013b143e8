// The text built-ins: case changes, trimming, any value as text, search, substring, replacement and splitting.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/text_arguments.h"
#include "codegen/builtins/value_conversions.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "codegen/web_runtime_interface.h"
#include "parser/ast_expressions.h"

Expression const* argumentNode(CallExpression const& call, size_t k) {
    Expression const* given = call.arguments[k].get();
    if (auto const* named = as<NamedArgumentExpression>(given)) return named->value.get();
    return given;
}

namespace {
// An argument read as a text, with what it was before: a text made only for
// this call is given back once the call has its result.
struct TextOperand {
    llvm::Value* text = nullptr;
    llvm::Value* original = nullptr;
    Expression const* node = nullptr;
    explicit operator bool() const { return text != nullptr; }
};

TextOperand textOperand(Emitter& g, CallExpression const& call, size_t k) {
    TextOperand operand;
    operand.node = argumentNode(call, k);
    operand.original = g.visitExpression(operand.node);
    llvm::Value* value = operand.original;
    builtin_kinds::requireKind(g, call, value, operand.node, builtin_kinds::kScalars);
    if (!value || Emitter::isPointerValue(value)) operand.text = value;
    else operand.text = BuiltinEmitters::valueAsText(g, value, operand.node);
    return operand;
}

void release(Emitter& g, TextOperand const& operand) {
    g.releaseOperandText(operand.text, operand.original, operand.node);
}
}  // namespace

llvm::Value* textArgument(Emitter& g, CallExpression const& call, size_t k) {
    return textOperand(g, call, k).text;
}

// A literal number is formatted; any other 64-bit value asks the registry
// whether it is a text, a boxed decimal, a list or a number, as joining does.
llvm::Value* BuiltinEmitters::valueAsText(Emitter& g, llvm::Value* value, Expression const* node) {
    // The web runtime tells a truth from a text by the helpers' own two texts.
    if (Emitter::isTruthValue(value)) return g.webMode ? g.truthText(value) : g.truthWordText(value);
    return g.emitValueAsText(value, node);
}

namespace {
// A loop over the bytes of a text: its counter slot lives in the entry block,
// its blocks in the current function.
struct ByteLoop {
    llvm::BasicBlock* test;
    llvm::BasicBlock* body;
    llvm::BasicBlock* done;
};

ByteLoop byteLoopBlocks(Emitter& g, const char* test, const char* body, const char* done) {
    llvm::Function* function = g.builder.GetInsertBlock()->getParent();
    return {llvm::BasicBlock::Create(g.context, test, function), llvm::BasicBlock::Create(g.context, body, function),
            llvm::BasicBlock::Create(g.context, done, function)};
}

llvm::AllocaInst* counterSlot(Emitter& g, const char* name) {
    return g.createEntryBlockAlloca(g.builder.GetInsertBlock()->getParent(), name, g.i64Ty());
}

llvm::Value* byteAt(Emitter& g, llvm::Value* text, llvm::Value* index) {
    return g.builder.CreateLoad(g.i8Ty(), g.builder.CreateGEP(g.i8Ty(), text, index));
}

// Room for a new text: a block of the program's own in console mode, which is
// given back when nothing holds the text any more.
llvm::Function* newText(Emitter& g) { return g.moduleFunction(g.webMode ? "malloc" : "__tamil_new_text"); }

// A new text or list; out of memory is the coded run-time error, not a write through null.
llvm::Value* checkedResult(Emitter& g, llvm::Value* result) {
    g.emitRuntimeCheck(g.builder.CreateIsNull(result), kTextOutOfMemory, "நினைவகப்_பிழை", "உரை_சரி");
    return result;
}

struct CaseNames {
    const char* function;
    const char* test;
    const char* body;
    const char* done;
    const char* counter;
};
const CaseNames kUpper = {"toupper", "up_loop", "up_body", "up_done", "up_i"};
const CaseNames kLower = {"tolower", "low_loop", "low_body", "low_done", "low_i"};

// Byte by byte through the C library: the bytes of Tamil letters (128 and
// above) come back unchanged, so only the Latin letters change case.
llvm::Value* emitCaseChange(Emitter& g, CallExpression const& call, CaseNames const& names) {
    TextOperand operand = textOperand(g, call, 0);
    if (!operand) return nullptr;
    llvm::Value* text = operand.text;
    auto& b = g.builder;
    llvm::Value* length = b.CreateCall(g.moduleFunction("strlen"), {text});
    llvm::Value* buffer = checkedResult(g, b.CreateCall(newText(g), {b.CreateAdd(length, b.getInt64(1))}));
    llvm::AllocaInst* counter = counterSlot(g, names.counter);
    ByteLoop loop = byteLoopBlocks(g, names.test, names.body, names.done);
    b.CreateStore(b.getInt64(0), counter);
    b.CreateBr(loop.test);

    b.SetInsertPoint(loop.test);
    llvm::Value* i = b.CreateLoad(g.i64Ty(), counter);
    b.CreateCondBr(b.CreateICmpSLT(i, length), loop.body, loop.done);

    b.SetInsertPoint(loop.body);
    llvm::Value* byte = b.CreateZExt(byteAt(g, text, i), g.i32Ty());
    llvm::Value* changed = b.CreateCall(g.moduleFunction(names.function), {byte});
    b.CreateStore(b.CreateTrunc(changed, g.i8Ty()), b.CreateGEP(g.i8Ty(), buffer, i));
    b.CreateStore(b.CreateAdd(i, b.getInt64(1)), counter);
    b.CreateBr(loop.test);

    b.SetInsertPoint(loop.done);
    b.CreateStore(b.getInt8(0), b.CreateGEP(g.i8Ty(), buffer, length));
    release(g, operand);
    return buffer;
}

llvm::Value* upperCall(Emitter& g, CallExpression const& call) { return emitCaseChange(g, call, kUpper); }
llvm::Value* lowerCall(Emitter& g, CallExpression const& call) { return emitCaseChange(g, call, kLower); }

// Bytes 1 to 32 are blank: the space and the ASCII control characters. A
// byte of 128 and above (a non-breaking space's, a Tamil letter's) never is.
llvm::Value* isBlank(Emitter& g, llvm::Value* byte) {
    return g.builder.CreateICmpULE(byte, g.builder.getInt8(32));
}

// Moves the start forward over blanks, then the end back, never past each other.
llvm::Value* trimCall(Emitter& g, CallExpression const& call) {
    TextOperand operand = textOperand(g, call, 0);
    if (!operand) return nullptr;
    llvm::Value* text = operand.text;
    auto& b = g.builder;
    llvm::Function* function = b.GetInsertBlock()->getParent();
    llvm::Value* length = b.CreateCall(g.moduleFunction("strlen"), {text});
    llvm::AllocaInst* startSlot = counterSlot(g, "trim_start");
    llvm::AllocaInst* endSlot = counterSlot(g, "trim_end");
    b.CreateStore(b.getInt64(0), startSlot);
    b.CreateStore(length, endSlot);

    ByteLoop front = byteLoopBlocks(g, "s_loop", "s_body", "s_done");
    auto* frontCheck = llvm::BasicBlock::Create(g.context, "s_chk", function, front.body);
    b.CreateBr(front.test);
    b.SetInsertPoint(front.test);
    llvm::Value* start = b.CreateLoad(g.i64Ty(), startSlot);
    b.CreateCondBr(b.CreateICmpSLT(start, length), frontCheck, front.done);
    b.SetInsertPoint(frontCheck);
    b.CreateCondBr(isBlank(g, byteAt(g, text, start)), front.body, front.done);
    b.SetInsertPoint(front.body);
    b.CreateStore(b.CreateAdd(start, b.getInt64(1)), startSlot);
    b.CreateBr(front.test);

    b.SetInsertPoint(front.done);
    ByteLoop back = byteLoopBlocks(g, "e_loop", "e_body", "e_done");
    auto* backCheck = llvm::BasicBlock::Create(g.context, "e_chk", function, back.body);
    b.CreateBr(back.test);
    b.SetInsertPoint(back.test);
    llvm::Value* end = b.CreateLoad(g.i64Ty(), endSlot);
    llvm::Value* first = b.CreateLoad(g.i64Ty(), startSlot);
    b.CreateCondBr(b.CreateICmpSGT(end, first), backCheck, back.done);
    b.SetInsertPoint(backCheck);
    llvm::Value* last = b.CreateSub(end, b.getInt64(1));
    b.CreateCondBr(isBlank(g, byteAt(g, text, last)), back.body, back.done);
    b.SetInsertPoint(back.body);
    b.CreateStore(last, endSlot);
    b.CreateBr(back.test);

    b.SetInsertPoint(back.done);
    llvm::Value* from = b.CreateLoad(g.i64Ty(), startSlot);
    llvm::Value* kept = b.CreateSub(b.CreateLoad(g.i64Ty(), endSlot), from);
    llvm::Value* buffer = checkedResult(g, b.CreateCall(newText(g), {b.CreateAdd(kept, b.getInt64(1))}));
    b.CreateCall(g.moduleFunction("strncpy"), {buffer, b.CreateGEP(g.i8Ty(), text, from), kept});
    b.CreateStore(b.getInt8(0), b.CreateGEP(g.i8Ty(), buffer, kept));
    release(g, operand);
    return buffer;
}

llvm::Value* toTextCall(Emitter& g, CallExpression const& call) {
    if (call.arguments.empty()) return g.makeGlobalText("", "str_empty");
    Expression const* node = argumentNode(call, 0);
    llvm::Value* value = g.visitExpression(node);
    if (!value) return g.makeGlobalText("", "str_empty");
    return builtin_kinds::textFormOf(g, value, node);
}

// The byte offset of the first occurrence, or -1.
llvm::Value* searchCall(Emitter& g, CallExpression const& call) {
    llvm::Value* notFound = g.builder.getInt64(-1);
    if (call.arguments.size() < 2) return notFound;
    TextOperand text = textOperand(g, call, 0);
    TextOperand part = textOperand(g, call, 1);
    if (!text || !part) return notFound;
    auto& b = g.builder;
    llvm::Value* found = b.CreateCall(g.moduleFunction("strstr"), {text.text, part.text});
    llvm::Value* offset = b.CreateSub(b.CreatePtrToInt(found, g.i64Ty()), b.CreatePtrToInt(text.text, g.i64Ty()));
    llvm::Value* result = b.CreateSelect(b.CreateIsNull(found), notFound, offset);
    release(g, text);
    release(g, part);
    return result;
}

// An integer argument as i64 (a decimal cut to its whole part); `fallback` when absent or valueless.
llvm::Value* countArgument(Emitter& g, CallExpression const& call, size_t k, int64_t fallback) {
    if (call.arguments.size() <= k) return g.builder.getInt64(fallback);
    llvm::Value* value = g.visitExpression(argumentNode(call, k));
    if (!value) return g.builder.getInt64(fallback);
    builtin_kinds::requireKind(g, call, value, argumentNode(call, k), builtin_kinds::kScalars);
    return builtin_values::integerOf(g, value);
}

const int64_t kWholeRest = 1000000000;

// Start and length count code points in console mode, so a Tamil letter of
// three bytes counts once; the web runtime counts as it likes.
llvm::Value* substringCall(Emitter& g, CallExpression const& call) {
    if (call.arguments.empty()) return g.makeGlobalText("", "empty_sub");
    TextOperand operand = textOperand(g, call, 0);
    if (!operand) return g.makeGlobalText("", "empty_sub");
    llvm::Value* text = operand.text;
    auto& b = g.builder;
    llvm::Value* start = countArgument(g, call, 1, 0);
    llvm::Value* length = countArgument(g, call, 2, kWholeRest);
    start = b.CreateSelect(b.CreateICmpSLT(start, b.getInt64(0)), b.getInt64(0), start);
    if (g.webMode) {
        llvm::Function* sub = webRuntimeFunction(g, "irvam_ui_str_sub");
        return b.CreateCall(sub, {text, b.CreateTrunc(start, g.i32Ty()), b.CreateTrunc(length, g.i32Ty())});
    }
    llvm::Value* part = checkedResult(g, b.CreateCall(g.moduleFunction("__tamil_utf8_substr"), {text, start, length}, "sub_res"));
    release(g, operand);
    return part;
}

llvm::Value* replaceCall(Emitter& g, CallExpression const& call) {
    if (call.arguments.size() < 3) return g.makeGlobalText("", "rep_empty");
    TextOperand text = textOperand(g, call, 0);
    TextOperand old = textOperand(g, call, 1);
    TextOperand replacement = textOperand(g, call, 2);
    if (!text || !old || !replacement) return g.makeGlobalText("", "rep_empty");
    llvm::Value* replaced = checkedResult(g, g.builder.CreateCall(g.moduleFunction("__tamil_str_replace"),
                                                                  {text.text, old.text, replacement.text}, "rep_res"));
    for (TextOperand const* operand : {&text, &old, &replacement}) release(g, *operand);
    return replaced;
}

// Without a separator the text splits at spaces. Without a text it is the
// split of the empty text (one empty piece): a list, as every other call of
// it gives, so that its length and loops work.
llvm::Value* splitCall(Emitter& g, CallExpression const& call) {
    llvm::Value* text = call.arguments.empty() ? g.makeGlobalText("", "spl_empty") : textArgument(g, call, 0);
    if (!text) text = g.makeGlobalText("", "spl_empty");
    llvm::Value* separator = call.arguments.size() > 1 ? textArgument(g, call, 1) : nullptr;
    if (!separator) separator = g.makeGlobalText(" ", "spl_spc");
    return checkedResult(g, g.builder.CreateCall(g.moduleFunction("__tamil_str_split"), {text, separator}, "spl_list"));
}

constexpr int kAny = BuiltinArity::kAny;

// Arguments beyond those read are not evaluated. Where fewer give a value
// (none for to-text, search, substring, replace, split) the call takes fewer.
const BuiltinFunction kRows[] = {
    {"பெரியஎ", {}, {1, kAny}, BuiltinResult::Text, &upperCall, {"உரை|text|s"}},
    {"சிறியஎ", {}, {1, kAny}, BuiltinResult::Text, &lowerCall, {"உரை|text|s"}},
    {"சுத்தம்", {}, {1, kAny}, BuiltinResult::Text, &trimCall, {"உரை|text|s"}},
    {"சரம்", {}, {0, kAny}, BuiltinResult::Text, &toTextCall, {"மதிப்பு|value|x"}},
    {"தேடு", {}, {0, kAny}, BuiltinResult::Integer, &searchCall, {"உரை|text|s", "பகுதி|part"}},
    {"பகுதி", {}, {0, kAny}, BuiltinResult::Text, &substringCall, {"உரை|text|s", "தொடக்கம்|start", "நீளம்|length"}},
    {"மாற்று", {}, {0, kAny}, BuiltinResult::Text, &replaceCall, {"உரை|text|s", "பழையது|old", "புதியது|new"}},
    {"பிரி", {}, {0, kAny}, BuiltinResult::List, &splitCall, {"உரை|text|s", "பிரிப்பான்|separator|sep"}},
};
}  // namespace

BuiltinFamily textBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
