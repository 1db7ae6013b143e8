// The file and folder built-ins: write, append, read, delete, exists, size, rename, copy, folders and the working folder.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/text_arguments.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"
#include "runtime/runtime.h"

namespace {
// The paths and texts of one call, evaluated in order; empty when any gives no value.
std::vector<llvm::Value*> pathArguments(Emitter& g, CallExpression const& call, size_t count) {
    std::vector<llvm::Value*> values;
    for (size_t k = 0; k < count; ++k) {
        llvm::Value* value = textArgument(g, call, k);
        if (!value) return {};
        values.push_back(value);
    }
    return values;
}

llvm::Value* helperCall(Emitter& g, const char* helper, std::vector<llvm::Value*> const& arguments,
                        const char* name) {
    return g.builder.CreateCall(g.moduleFunction(helper), arguments, name);
}

// A helper's 1 or 0 as a truth value.
llvm::Value* truthOf(Emitter& g, llvm::Value* word) { return g.builder.CreateICmpNE(word, g.builder.getInt64(0)); }

// A POSIX call's success: its result is 0.
llvm::Value* succeeded(Emitter& g, llvm::Value* result) {
    return g.builder.CreateICmpEQ(result, g.builder.getInt32(0));
}

// 0 when every byte was written and the file closed cleanly, -1 otherwise.
// The text written is the value as printing shows it (a list as its elements).
llvm::Value* emitWrite(Emitter& g, CallExpression const& call, bool append) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.builder.getInt64(TAMIL_FILE_FAILED);
    llvm::Value* content = g.visitExpression(argumentNode(call, 1));
    if (!content) return g.builder.getInt64(TAMIL_FILE_FAILED);
    std::vector<llvm::Value*> arguments{paths[0], builtin_kinds::textFormOf(g, content, argumentNode(call, 1)),
                                        g.builder.getInt64(append ? 1 : 0)};
    return helperCall(g, "__tamil_file_write", arguments, "f_wr_res");
}

llvm::Value* writeCall(Emitter& g, CallExpression const& call) { return emitWrite(g, call, false); }
llvm::Value* appendCall(Emitter& g, CallExpression const& call) { return emitWrite(g, call, true); }

// The whole file as a text; the empty text for a missing file, a folder or any failure.
llvm::Value* readCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.makeGlobalText("", "f_empty");
    return helperCall(g, "__tamil_file_read", paths, "file_content");
}

llvm::Value* deleteCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.builder.getFalse();
    return succeeded(g, g.builder.CreateCall(g.moduleFunction("remove"), paths));
}

llvm::Value* existsCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.builder.getFalse();
    return truthOf(g, helperCall(g, "__tamil_file_exists", paths, "file_exists"));
}

llvm::Value* sizeCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.builder.getInt64(-1);
    return helperCall(g, "__tamil_file_size", paths, "file_sz");
}

llvm::Value* renameCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 2);
    if (paths.empty()) return g.builder.getFalse();
    return succeeded(g, g.builder.CreateCall(g.moduleFunction("rename"), paths));
}

llvm::Value* copyCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 2);
    if (paths.empty()) return g.builder.getFalse();
    return truthOf(g, helperCall(g, "__tamil_file_copy", paths, "cp_res"));
}

// Mode 0755: the owner may do everything, others read and search.
const int32_t kFolderMode = 0755;

llvm::Value* makeFolderCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.builder.getFalse();
    return succeeded(g, g.builder.CreateCall(g.moduleFunction("mkdir"), {paths[0], g.builder.getInt32(kFolderMode)}));
}

// Only an empty folder goes.
llvm::Value* removeFolderCall(Emitter& g, CallExpression const& call) {
    auto paths = pathArguments(g, call, 1);
    if (paths.empty()) return g.builder.getFalse();
    return succeeded(g, g.builder.CreateCall(g.moduleFunction("rmdir"), paths));
}

llvm::Value* workingFolderCall(Emitter& g, CallExpression const&) {
    return helperCall(g, "__tamil_current_folder", {}, "cwd");
}

constexpr int kAny = BuiltinArity::kAny;

// Each reads the arguments it names and no more: later ones are not evaluated.
const BuiltinFunction kRows[] = {
    {"கோப்பு_எழுது", {}, {2, kAny}, BuiltinResult::Integer, &writeCall, {"பாதை|path", "உரை|text|content"}},
    {"கோப்பு_சேர்", {}, {2, kAny}, BuiltinResult::Integer, &appendCall, {"பாதை|path", "உரை|text|content"}},
    {"கோப்பு_படி", {}, {1, kAny}, BuiltinResult::Text, &readCall, {"பாதை|path"}},
    {"கோப்பு_அழி", {}, {1, kAny}, BuiltinResult::Truth, &deleteCall, {"பாதை|path"}},
    {"கோப்பு_உள்ளதா", {}, {1, kAny}, BuiltinResult::Truth, &existsCall, {"பாதை|path"}},
    {"கோப்பு_அளவு", {}, {1, kAny}, BuiltinResult::Integer, &sizeCall, {"பாதை|path"}},
    {"கோப்பு_பெயர்மாற்று", {}, {2, kAny}, BuiltinResult::Truth, &renameCall, {"பழைய_பாதை|old|from", "புதிய_பாதை|new|to"}},
    {"கோப்பு_நகல்", {}, {2, kAny}, BuiltinResult::Truth, &copyCall, {"மூலம்|source|from", "இலக்கு|destination|to"}},
    {"கோப்பகம்_உருவாக்கு", {}, {1, kAny}, BuiltinResult::Truth, &makeFolderCall, {"பாதை|path"}},
    {"கோப்பகம்_நீக்கு", {}, {1, kAny}, BuiltinResult::Truth, &removeFolderCall, {"பாதை|path"}},
    {"தற்போதைய_பாதை", {}, {0, kAny}, BuiltinResult::Text, &workingFolderCall},
};
}  // namespace

BuiltinFamily fileBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
