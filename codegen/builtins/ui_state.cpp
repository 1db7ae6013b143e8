// The named UI state and navigation built-ins: scroll to an anchor, open an address, set, toggle and read named state.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/web_builtins.h"
#include "codegen/ui/state_defaults.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace {
// Argument names open_url reads; any other name is skipped unevaluated.
const char* const kUrlNames[] = {"முகவரி", "இணைய_முகவரி", "url", "இணைப்பு", "பாதை"};
const char* const kNewTabNames[] = {"புதிய_தத்தல்", "தத்தல்", "new_tab", "tab"};

template <size_t N>
bool isOneOf(std::string const& name, const char* const (&names)[N]) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

llvm::Value* none(Emitter& g) { return g.builder.getInt32(0); }

// A state name is a text: an integer (a list element, say) is no name, so
// the call is skipped rather than its number taken for an address.
llvm::Value* stateName(Emitter& g, CallExpression const& call) {
    llvm::Value* name = evaluateArgument(g, call, 0);
    return name && Emitter::isPointerValue(name) ? name : nullptr;
}

// The whole number a number literal writes (Tamil digits too); the literal
// is read, never evaluated, so it emits no code.
int64_t literalInteger(Emitter& g, NumberLiteral const* literal) {
    auto* constant = llvm::cast<llvm::ConstantInt>(g.visitNumberLiteral(literal));
    return constant->getSExtValue();
}

// The new-tab flag is taken from literals only, so that deciding it needs no
// code; any other expression leaves it as it was and is not evaluated.
void readNewTabFlag(Emitter& g, Expression const* flag, int32_t& newTab) {
    if (auto const* truth = as<BooleanLiteral>(flag)) {
        newTab = truth->value == "மெய்" || truth->value == "true" ? 1 : 0;
    } else if (auto const* number = as<NumberLiteral>(flag)) {
        newTab = literalInteger(g, number) != 0 ? 1 : 0;
    }
}

llvm::Value* emitScrollToAnchor(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    if (llvm::Value* anchor = evaluateArgument(g, call, 0))
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_scroll_to_anchor"),
                             {asRuntimeText(g, anchor, argumentAt(call, 0))});
    return none(g);
}

// Named and positional arguments in one walk; a position counts every
// argument before it, named ones included.
llvm::Value* emitOpenUrl(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    int32_t newTab = 1;
    llvm::Value* url = nullptr;
    Expression const* urlNode = nullptr;
    auto readUrl = [&](Expression const* node) {
        url = g.visitExpression(node);
        urlNode = node;
    };
    for (size_t position = 0; position < call.arguments.size(); ++position) {
        Expression const* argument = call.arguments[position].get();
        if (auto const* named = as<NamedArgumentExpression>(argument)) {
            if (isOneOf(named->name, kUrlNames)) readUrl(named->value.get());
            else if (isOneOf(named->name, kNewTabNames)) readNewTabFlag(g, named->value.get(), newTab);
        } else if (position == 0) {
            readUrl(argument);
        } else if (position == 1) {
            readNewTabFlag(g, argument, newTab);
        }
    }
    if (url)
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_open_url"),
                             {asRuntimeText(g, url, urlNode), g.builder.getInt32(newTab)});
    return none(g);
}

// The second parameter is read from a number literal only; argument 2 is never evaluated.
llvm::Value* emitToggleState(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    if (call.arguments.empty()) return none(g);
    llvm::Value* name = stateName(g, call);
    if (!name) return none(g);
    int32_t second = 0;
    if (auto const* literal = as<NumberLiteral>(argumentAt(call, 1)))
        second = static_cast<int32_t>(literalInteger(g, literal));
    // A flip of a name that widgets show, before any frame has asked (a toggle in the logic part), first takes the
    // default they show it with, so that it flips what the page would have shown.
    auto const* written = as<StringLiteral>(argumentAt(call, 0));
    if (std::optional<int32_t> shown = written && second <= 1 ? irvam_ui::shownNameDefault(g, written->value)
                                                              : std::nullopt)
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_get_named_state"), {name, g.builder.getInt32(*shown)});
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_toggle_named_state"),
                                {name, g.builder.getInt32(second)});
}

// The number state a value sets: a truth value as 0 or 1, an integer cut or
// widened to 32 bits, a decimal cut toward zero.
llvm::Value* numberState(Emitter& g, llvm::Value* value) {
    if (Emitter::isDecimalValue(value)) return g.builder.CreateFPToSI(value, g.i32Ty());
    if (Emitter::isTruthValue(value)) return g.builder.CreateZExt(value, g.i32Ty());
    return g.builder.CreateSExtOrTrunc(value, g.i32Ty());
}

// The text state a number sets: its decimal text (a truth value as 0 or 1).
llvm::Value* numberText(Emitter& g, llvm::Value* value) {
    if (Emitter::isDecimalValue(value))
        return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_flt_to_str"),
                                    {g.builder.CreateFPCast(value, g.doubleTy())});
    llvm::Value* wide = Emitter::isTruthValue(value) ? g.builder.CreateZExt(value, g.i64Ty())
                                                            : g.builder.CreateSExtOrTrunc(value, g.i64Ty());
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_any_to_str"), {wide});
}

// A text sets only the text state; a number sets both, so that a widget
// shown by the state and a label reading its text agree.
llvm::Value* emitSetState(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    if (call.arguments.size() < 2) return none(g);
    llvm::Value* name = evaluateArgument(g, call, 0);
    llvm::Value* value = evaluateArgument(g, call, 1);
    if (!name || !value || !Emitter::isPointerValue(name)) return none(g);
    llvm::Function* setText = webRuntimeFunction(g, "irvam_ui_set_named_str");
    if (Emitter::isPointerValue(value)) {
        g.builder.CreateCall(setText, {name, value});
        return value;
    }
    g.builder.CreateCall(setText, {name, numberText(g, value)});
    g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_set_named_state"), {name, numberState(g, value)});
    return value;
}

// A lone name written as a text reads what the page shows before anything set it (a hidden menu reads 0), as member
// reads and toggles do; another lone name reads 1. Any second argument asks for default 0 and is not evaluated.
llvm::Value* emitGetState(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* name = call.arguments.empty() ? nullptr : stateName(g, call);
    if (!name) return none(g);
    int32_t fallback = 0;
    if (call.arguments.size() == 1) {
        auto const* written = as<StringLiteral>(argumentAt(call, 0));
        fallback = written ? irvam_ui::namedStateReadDefault(g, written->value) : 1;
    }
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_get_named_state"),
                                {name, g.builder.getInt32(fallback)});
}

llvm::Value* emitGetStateText(Emitter& g, CallExpression const& call) {
    requireWebApplication(g, call);
    llvm::Value* name = call.arguments.empty() ? nullptr : stateName(g, call);
    if (!name) return g.makeGlobalText("", "def_empty");
    llvm::Value* fallback = evaluateArgument(g, call, 1);
    fallback = fallback ? asRuntimeText(g, fallback, argumentAt(call, 1)) : g.makeGlobalText("", "def_empty");
    return g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_get_named_str"), {name, fallback});
}

// Arguments beyond those read are not evaluated; too few give the values above.
constexpr BuiltinArity kAnyCount = {0, BuiltinArity::kAny};

const BuiltinFunction kRows[] = {
    {"செல்க", {"ஸ்க்ரோல்", "navigate"}, kAnyCount, BuiltinResult::Integer, &emitScrollToAnchor, {}, true},
    {"வலைப்பக்கம்_திற", {"இணையப்பக்கம்_திற", "இணைப்பு_திற", "வலை_திற", "open_url", "launch_url"}, kAnyCount, BuiltinResult::Integer, &emitOpenUrl, {}, true},
    {"நிலை_மாற்று", {"காட்சி_மாற்று", "toggle"}, kAnyCount, BuiltinResult::Integer, &emitToggleState, {}, true},
    {"திரையில்_காட்டு", {"நிலை_அமை", "காட்சி_அமை", "set_state"}, kAnyCount, BuiltinResult::Integer, &emitSetState, {}, true},
    {"நிலை_பெறு", {"காட்சி_பெறு", "get_state"}, kAnyCount, BuiltinResult::Integer, &emitGetState, {}, true},
    {"திரையில்_உள்ளது", {"நிலை_பெறு_சரம்", "get_state_str"}, kAnyCount, BuiltinResult::Text, &emitGetStateText, {}, true},
};
}  // namespace

BuiltinFamily uiStateBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
