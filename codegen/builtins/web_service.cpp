// The web-service built-ins: clipboard, local storage, JSON values, HTTP requests and the arithmetic evaluator.
#include <array>
#include <optional>
#include <vector>

#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/web_builtins.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace {
// The result is a constant fixed while the code is generated: 1 says that the runtime call was
// emitted, not that it succeeded when the program ran.
llvm::Value* done(Emitter& g, bool emitted) { return g.builder.getInt32(emitted ? 1 : 0); }

// The argument's expression goes along with its value because asRuntimeText needs it to tell a
// known number, such as a literal, from a 64-bit value that must be looked up at run time. Null
// means that the argument is missing or yields no value, and each caller picks its own answer for
// that.
llvm::Value* textArgument(Emitter& g, CallExpression const& call, size_t k) {
    llvm::Value* value = evaluateArgument(g, call, k);
    return value ? asRuntimeText(g, value, argumentAt(call, k)) : nullptr;
}

// ---- Clipboard and local storage ----

llvm::Value* emitCopyToClipboard(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* text = textArgument(g, call, 0);
    if (text) g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_copy_to_clipboard"), {text});
    return done(g, text != nullptr);
}

llvm::Value* emitStorageSet(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    // Counting first means that a lone key is not even evaluated. Past this point both arguments
    // are evaluated before either is tested, so code for one may be emitted although the store
    // itself is skipped.
    if (call.arguments.size() < 2) return done(g, false);
    llvm::Value* key = textArgument(g, call, 0);
    llvm::Value* value = textArgument(g, call, 1);
    if (!key || !value) return done(g, false);
    g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_local_storage_set"), {key, value});
    return done(g, true);
}

llvm::Value* emitStorageGet(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* key = textArgument(g, call, 0);
    if (!key) return g.makeGlobalText("", "empty_storage");
    // The fallback is evaluated before the lookup, so its side effects happen even when the key
    // turns out to be stored. Without a key it is never reached.
    llvm::Value* fallback = textArgument(g, call, 1);
    if (!fallback) fallback = g.makeGlobalText("", "def_empty");
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_local_storage_get"), {key, fallback}, "storage_val");
}

llvm::Value* emitStorageRemove(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* key = textArgument(g, call, 0);
    if (key) g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_local_storage_remove"), {key});
    return done(g, key != nullptr);
}

llvm::Value* emitStorageHas(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* key = textArgument(g, call, 0);
    if (!key) return done(g, false);
    // Unlike the other storage calls that answer with done, this one hands back the runtime's own
    // result, so the answer is known only when the program runs.
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_local_storage_has"), {key}, "storage_has");
}

// Clearing takes nothing: arguments given anyway are not evaluated.
llvm::Value* emitStorageClear(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_local_storage_clear"), {});
    return done(g, true);
}

llvm::Value* emitJsonValue(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* json = textArgument(g, call, 0);
    llvm::Value* path = textArgument(g, call, 1);
    // Both parts are needed; with either one missing the result is still a text, an empty one, so
    // code using it can treat it like a found value.
    if (!json || !path) return g.makeGlobalText("", "json_empty");
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_json_get"), {json, path}, "json_extracted");
}

// ---- HTTP requests ----

enum class RequestRole { Url, Method, Headers, Auth, Body, Timeout, ResponseKey, StatusKey, Query, Count };

struct RoleNames {
    RequestRole role;
    std::vector<const char*> names;
};

// The first row whose names hold an argument's name gives its role.
const RoleNames kRoleNames[] = {
    {RequestRole::Url, {"இணைய_முகவரி", "முகவரி", "url"}},
    {RequestRole::Method, {"முறை", "method"}},
    {RequestRole::Headers, {"தலைப்புகள்", "headers"}},
    {RequestRole::Auth, {"அங்கீகார_சாவி", "token", "auth"}},
    {RequestRole::Body, {"வடிகட்டி", "உள்ளடக்கம்", "தரவு", "body", "payload"}},
    {RequestRole::Timeout, {"காலாவதி_நேரம்", "timeout"}},
    {RequestRole::ResponseKey, {"காட்சி_சாவி", "பதில்_உரை", "பதில்_சாவி", "key"}},
    {RequestRole::StatusKey, {"நிலை_சாவி", "பதில்_நிலை", "status_key"}},
    {RequestRole::Query, {"அளபுருக்கள்", "அளவுருக்கள்", "params", "query"}},
};

// The match is exact, and an unknown name gives no role rather than an error; readRequestArguments
// then drops the value.
std::optional<RequestRole> roleNamed(std::string const& name) {
    for (RoleNames const& row : kRoleNames)
        for (const char* candidate : row.names)
            if (name == candidate) return row.role;
    return std::nullopt;
}

// What positional arguments mean, by method: those that send a body take it second.
const RequestRole kPlainPositions[] = {RequestRole::Url, RequestRole::ResponseKey, RequestRole::StatusKey};
// The same place can mean different things: a third positional argument is the StatusKey for GET
// but the ResponseKey for POST, because Body takes the second place here.
const RequestRole kBodyPositions[] = {RequestRole::Url, RequestRole::Body, RequestRole::ResponseKey,
                                      RequestRole::StatusKey};

// The word is only a default, which a named method argument overrides. The flag chooses the
// positional layout and nothing else: a body given by name is passed on for GET as well.
struct HttpMethod {
    const char* word;
    bool sendsBody;
};
const HttpMethod kGet = {"GET", false};
const HttpMethod kPost = {"POST", true};
const HttpMethod kPut = {"PUT", true};
const HttpMethod kPatch = {"PATCH", true};
const HttpMethod kDelete = {"DELETE", false};

// The default of a role nobody gave: an empty text of its own IR name, or no time-out.
struct RoleDefault {
    RequestRole role;
    const char* irName;
};
// Url, Method, Query and Timeout are left out because emitRequest settles each of them itself. A
// role added to the runtime call needs either a row here or its own default there.
const RoleDefault kEmptyDefaults[] = {{RequestRole::Headers, "fetch_hdrs"},
                                      {RequestRole::Auth, "fetch_auth"},
                                      {RequestRole::Body, "fetch_body"},
                                      {RequestRole::ResponseKey, "fetch_key"},
                                      {RequestRole::StatusKey, "fetch_stat_key"}};

using RequestValues = std::array<llvm::Value*, static_cast<size_t>(RequestRole::Count)>;

// The time-out is a whole number of milliseconds: an integer cut or widened,
// a decimal cut toward zero; a text is no duration and leaves none.
llvm::Value* timeoutMilliseconds(Emitter& g, llvm::Value* value) {
    // A value of 1500.9 becomes 1500.
    if (Emitter::isDecimalValue(value)) return g.builder.CreateFPToSI(value, g.i32Ty());
    if (Emitter::isIntegerValue(value)) return g.builder.CreateSExtOrTrunc(value, g.i32Ty());
    return nullptr;
}

// Named arguments are evaluated where they stand and fill their roles (a later
// one replaces an earlier one); positional ones then fill the roles still
// empty, each evaluated only when its role is.
RequestValues readRequestArguments(Emitter& g, CallExpression const& call, HttpMethod const& method) {
    // The braces set every slot to null, and null is what marks a role as still empty both here
    // and in emitRequest.
    RequestValues values{};
    auto slot = [&](RequestRole role) -> llvm::Value*& { return values[static_cast<size_t>(role)]; };
    std::vector<Expression const*> positional;
    for (auto const& argument : call.arguments) {
        auto const* named = as<NamedArgumentExpression>(argument.get());
        if (!named) {
            // Positional arguments wait until all named ones are read, so their code comes after
            // that of the named ones even when they are written first.
            positional.push_back(argument.get());
            continue;
        }
        // Evaluation comes before the role is known, so an argument with an unrecognised name
        // still has its side effects although its value is dropped.
        llvm::Value* value = g.visitExpression(named->value.get());
        std::optional<RequestRole> role = roleNamed(named->name);
        if (!value || !role) continue;
        if (*role == RequestRole::Timeout) value = timeoutMilliseconds(g, value);
        else value = asRuntimeText(g, value, named->value.get());
        // A value that converts to nothing, such as a text given as time-out, leaves an earlier
        // value of the same role in place.
        if (value) slot(*role) = value;
    }
    auto const* positions = method.sendsBody ? kBodyPositions : kPlainPositions;
    size_t positionCount = method.sendsBody ? std::size(kBodyPositions) : std::size(kPlainPositions);
    // The index counts positional arguments only, so named ones between them shift nothing. Those
    // beyond the layout, such as a fourth one for GET, are not evaluated.
    for (size_t k = 0; k < positional.size() && k < positionCount; ++k) {
        llvm::Value*& target = slot(positions[k]);
        // A filled role uses up its place instead of passing it on. In a POST with a named url and
        // two positional arguments, the first is skipped and the second is still the Body.
        if (target) continue;
        if (llvm::Value* value = g.visitExpression(positional[k])) target = asRuntimeText(g, value, positional[k]);
    }
    return values;
}

llvm::Value* emitRequest(Emitter& g, CallExpression const& call, HttpMethod const& method) {
    requireWebApplication(g, call);
    RequestValues values = readRequestArguments(g, call, method);
    auto slot = [&](RequestRole role) -> llvm::Value*& { return values[static_cast<size_t>(role)]; };
    // This replaces only the word sent. The positional layout was already chosen from the
    // built-in's own method, so a GET built-in given the method "POST" by name still reads its
    // second positional argument as the ResponseKey.
    if (!slot(RequestRole::Method)) slot(RequestRole::Method) = g.makeGlobalText(method.word, "fetch_mth");
    llvm::Value* url = slot(RequestRole::Url);
    // The arguments have been evaluated by now, so without an address their code stays in the
    // program and only the request is left out.
    if (!url) return done(g, false);
    // The query is appended as written: the program encodes what needs it.
    if (llvm::Value* query = slot(RequestRole::Query)) {
        llvm::Function* concat = webRuntimeFunction(g, "irvam_ui_str_concat");
        llvm::Value* mark = g.makeGlobalText("?", "fetch_query_mark");
        // The inner call joins the mark and the query first: the address "u" with the query "a=1"
        // becomes "u?a=1".
        url = g.builder.CreateCall(concat, {url, g.builder.CreateCall(concat, {mark, query})});
    }
    // A null left in a slot would become a null operand of the call below, so each role passed
    // there must be filled by this point.
    for (RoleDefault const& missing : kEmptyDefaults)
        if (!slot(missing.role)) slot(missing.role) = g.makeGlobalText("", missing.irName);
    if (!slot(RequestRole::Timeout)) slot(RequestRole::Timeout) = g.builder.getInt32(0);
    // The token goes to the runtime alone: nothing here prints or logs it.
    g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_fetch_advanced"),
                         {slot(RequestRole::Method), url, slot(RequestRole::Headers), slot(RequestRole::Auth),
                          slot(RequestRole::Body), slot(RequestRole::Timeout), slot(RequestRole::ResponseKey),
                          slot(RequestRole::StatusKey)});
    // The 1 reports only that the request was emitted; no answer or status from the server comes
    // back through this value.
    return done(g, true);
}

// The table holds plain function pointers with no room for a method, so the method is bound as a
// template argument and each one gets its own function with the signature that the rows expect.
template <HttpMethod const& method>
llvm::Value* emitRequestWith(Emitter& g, CallExpression const& call) {
    return emitRequest(g, call, method);
}

// ---- The arithmetic evaluator ----

llvm::Value* emitEvaluateArithmetic(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* text = textArgument(g, call, 0);
    // The zero is a text, not a number, because the row for this built-in declares a Text result.
    if (!text) return g.makeGlobalText("0", "eval_zero");
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_eval_math"), {text}, "eval_res");
}

// Arguments beyond those read are not evaluated; too few give the values above.
constexpr BuiltinArity kAnyCount = {0, BuiltinArity::kAny};

// The declared result must agree with what the emitter returns on all its paths. That is why the
// emitters in the Text rows give a constant text when arguments are missing, where most others
// answer through done.
const BuiltinFunction kRows[] = {
    {"கணித_மதிப்பீடு", {"கணி", "eval"}, kAnyCount, BuiltinResult::Text, &emitEvaluateArithmetic, {}, true},
    {"நகலெடு", {"நகல்", "copy"}, kAnyCount, BuiltinResult::Integer, &emitCopyToClipboard, {}, true},
    {"உள்ளூர்_சேமி", {"சேமி_உள்ளூர்", "local_storage_set", "நினைவகம்_சேமி"}, kAnyCount, BuiltinResult::Integer, &emitStorageSet, {}, true},
    {"உள்ளூர்_படி", {"படி_உள்ளூர்", "local_storage_get", "நினைவகம்_எடு", "நினைவகம்_படி"}, kAnyCount, BuiltinResult::Text, &emitStorageGet, {}, true},
    {"உள்ளூர்_நீக்கு", {"நீக்கு_உள்ளூர்", "local_storage_remove", "நினைவகம்_நீக்கு"}, kAnyCount, BuiltinResult::Integer, &emitStorageRemove, {}, true},
    {"உள்ளூர்_உள்ளதா", {"local_storage_has", "நினைவகம்_உள்ளதா"}, kAnyCount, BuiltinResult::Truth, &emitStorageHas, {}, true},
    {"உள்ளூர்_அழி", {"local_storage_clear", "நினைவகம்_அழி"}, kAnyCount, BuiltinResult::Integer, &emitStorageClear, {}, true},
    {"பிரித்தெடு", {"ஜேசன்_மதிப்பு", "json_get"}, kAnyCount, BuiltinResult::Text, &emitJsonValue, {}, true},
    {"வலை_கோரிக்கை", {"வலை_கேள்", "இணைய_கேள்", "fetch_get"}, kAnyCount, BuiltinResult::Integer, &emitRequestWith<kGet>, {}, true},
    {"வலை_அனுப்பு", {"இணைய_அனுப்பு", "fetch_post"}, kAnyCount, BuiltinResult::Integer, &emitRequestWith<kPost>, {}, true},
    {"வலை_மாற்று", {"இணைய_மாற்று", "fetch_put"}, kAnyCount, BuiltinResult::Integer, &emitRequestWith<kPut>, {}, true},
    {"வலை_திருத்து", {"இணைய_திருத்து", "fetch_patch"}, kAnyCount, BuiltinResult::Integer, &emitRequestWith<kPatch>, {}, true},
    {"வலை_நீக்கு", {"இணைய_நீக்கு", "fetch_delete"}, kAnyCount, BuiltinResult::Integer, &emitRequestWith<kDelete>, {}, true},
};
}  // namespace

// The family points at the static table rather than copying it, and the count follows from the
// table's size, so a new row needs no change here.
BuiltinFamily webServiceBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
