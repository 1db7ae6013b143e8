// The type-of built-in `என்னவகை`: the kind of a value as a Tamil word.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace {
// Emits the code that answers a type-of call with a Tamil word. The emitter tries the cheapest
// source first: the kind recorded for a plain variable, then the IR type and static kind of the
// evaluated argument, and last a run-time query. The first two end in a constant text chosen while
// compiling; only the last emits a call that picks the word as the program runs. Both lookup
// functions return null for a kind they have no word for, which passes the question to the next
// step.
struct KindWord {
    const char* word;
    const char* irName;
};

const KindWord kUnknown = {"தெரியாத_வகை", "type_unk"};
const KindWord kInteger = {"எண்", "type_int"};
const KindWord kDecimal = {"தசம_எண்", "type_dbl"};
const KindWord kText = {"உரை", "type_str"};
const KindWord kTruth = {"நிலை", "type_bool"};
const KindWord kTime = {"நேரம்", "type_time"};
const KindWord kList = {"பட்டியல்", "type_list"};
const KindWord kObject = {"பொருள்", "type_obj"};
const KindWord kMap = {"அகராதி", "type_map"};
const KindWord kCharacter = {"எழுத்து", "type_char"};

// A null result makes the caller evaluate the variable instead of answering from its record.
KindWord const* recordedKindWord(VarType kind) {
    switch (kind) {
        case VarType::INT: return &kInteger;
        case VarType::DOUBLE: return &kDecimal;
        case VarType::STRING: return &kText;
        case VarType::BOOL: return &kTruth;
        case VarType::TIME: return &kTime;
        case VarType::LIST: return &kList;
        case VarType::OBJECT: return &kObject;
        case VarType::MAP: return &kMap;
        default: return nullptr;
    }
}

llvm::Value* word(Emitter& g, KindWord const& kind) { return g.makeGlobalText(kind.word, kind.irName); }

KindWord const* knownKindWord(builtin_kinds::ArgumentKind kind) {
    using builtin_kinds::ArgumentKind;
    switch (kind) {
        case ArgumentKind::Integer: return &kInteger;
        case ArgumentKind::Decimal: return &kDecimal;
        case ArgumentKind::Text: return &kText;
        case ArgumentKind::Truth: return &kTruth;
        case ArgumentKind::List: return &kList;
        case ArgumentKind::Map: return &kMap;
        case ArgumentKind::Instance: return &kObject;
        case ArgumentKind::Time: return &kTime;
        default: return nullptr;
    }
}

// A variable's recorded kind answers without evaluating it; otherwise the
// value's IR type and form do, and a value only the run time can tell
// (a pointer or a dynamic value) asks the registry: a time, list, map,
// instance or lambda is never a text.
llvm::Value* emitTypeOf(Emitter& g, CallExpression const& call) {
    if (call.arguments.empty() || !call.arguments.front()) return word(g, kUnknown);
    Expression const* argument = call.arguments.front().get();
    if (auto const* variable = as<VariableAccess>(argument)) {
        // A variable recorded as DOUBLE gives தசம_எண் here, with no load of it emitted. A name
        // without a record, or with a kind that has no word, falls through to evaluation.
        auto found = g.varTypes.find(variable->name);
        if (found != g.varTypes.end())
            if (KindWord const* kind = recordedKindWord(found->second)) return word(g, *kind);
    }
    llvm::Value* value = g.visitExpression(argument);
    if (!value) return word(g, kUnknown);
    // This test is the sole source of the character word, since neither lookup function returns
    // it.
    if (value->getType()->isIntegerTy(8)) return word(g, kCharacter);
    builtin_kinds::ArgumentKind known = builtin_kinds::staticKindOf(g, value, argument);
    if (KindWord const* kind = knownKindWord(known)) return word(g, *kind);
    // The word is chosen by the run-time helper from the kind value, not from the constants above.
    llvm::Value* kind = builtin_kinds::runtimeKindOf(g, value);
    return g.builder.CreateCall(g.moduleFunction("__tamil_value_kind_word"), {kind}, "type_word");
}

// The minimum of zero arguments lets an empty call reach the emitter, which answers it with the
// unknown word.
const BuiltinFunction kRows[] = {
    {"என்னவகை", {}, {0, 1}, BuiltinResult::Text, &emitTypeOf, {"மதிப்பு|value|x"}},
};
}  // namespace

BuiltinFamily typeOfBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
