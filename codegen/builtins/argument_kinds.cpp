// What kind of value a built-in is handed, and the wrong-kind error at the call's line.
#include "codegen/builtins/argument_kinds.h"

#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace builtin_kinds {
// Said the way the run-time refusal says them (runtime/value_kinds.c).
const char* kindWord(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Unknown: return "தெரியாத_வகை";
        case ArgumentKind::Decimal: return "தசம_எண்";
        case ArgumentKind::Text: return "உரை";
        case ArgumentKind::Truth: return "நிலை";
        case ArgumentKind::List: return "பட்டியல்";
        case ArgumentKind::Map: return "அகராதி";
        case ArgumentKind::Instance: return "பொருள்";
        case ArgumentKind::Time: return "நேரம்";
        case ArgumentKind::Lambda: return "வினை";
        // Integer is the one kind without a case of its own.
        default: return "எண்";
    }
}

namespace {
// Peels off nested brackets, so that a literal in brackets is judged like the bare literal.
Expression const* unwrapped(Expression const* node) {
    while (auto const* group = as<GroupingExpression>(node)) node = group->inner.get();
    return node;
}

// A pointer's kind from the expression that made it, where its form decides.
ArgumentKind pointerKindOf(Emitter& g, Expression const* node) {
    node = unwrapped(node);
    if (as<StringLiteral>(node)) return ArgumentKind::Text;
    if (as<ListLiteral>(node)) return ArgumentKind::List;
    if (as<MapLiteral>(node)) return ArgumentKind::Map;
    if (as<LambdaExpression>(node)) return ArgumentKind::Lambda;
    // Only two kinds of call tell their pointer's kind: a built-in whose row says Time, and a
    // structure's name. The built-in is looked up first, so a structure sharing its name is not
    // taken for an instance here. Other calls stay Unknown, even built-ins that return a text or a
    // list.
    if (auto const* call = as<CallExpression>(node)) {
        if (auto const* callee = as<VariableAccess>(call->callee.get())) {
            BuiltinFunction const* row = findBuiltin(callee->name);
            if (row && row->result == BuiltinResult::Time) return ArgumentKind::Time;
            if (!row && g.structDefs.count(callee->name)) return ArgumentKind::Instance;
        }
    }
    return ArgumentKind::Unknown;
}
}  // namespace

// The IR type decides first and the expression only where the type leaves a doubt. A decimal or a
// truth value is settled by type alone, a pointer needs the form of its expression, and an i64 may
// be a plain number or a dynamic value of another kind.
ArgumentKind staticKindOf(Emitter& g, llvm::Value* value, Expression const* node) {
    llvm::Type* type = value->getType();
    if (type->isFloatingPointTy()) return ArgumentKind::Decimal;
    if (type->isIntegerTy(1)) return ArgumentKind::Truth;
    if (type->isPointerTy()) return pointerKindOf(g, node);
    // Characters (byte codes) and the web runtime's 32-bit numbers are numbers.
    if (!type->isIntegerTy(64) || llvm::isa<llvm::ConstantInt>(value)) return ArgumentKind::Integer;
    if (as<NumberLiteral>(unwrapped(node))) return ArgumentKind::Integer;
    return ArgumentKind::Unknown;
}

llvm::Value* runtimeKindOf(Emitter& g, llvm::Value* value) {
    // Once the value is passed as a plain word, its IR type is lost; this flag tells the helper
    // whether it was a pointer.
    llvm::Value* isPointer = g.builder.getInt64(Emitter::isPointerValue(value) ? 1 : 0);
    return g.builder.CreateCall(g.moduleFunction("__tamil_value_kind"), {g.asAddressWord(value), isPointer},
                                "value_kind");
}

// A method call is named with its dot and brackets, as in ".name()"; a callee that is neither a
// variable nor a member gives "?".
std::string calledName(CallExpression const& call) {
    if (auto const* callee = as<VariableAccess>(call.callee.get())) return callee->name;
    if (auto const* receiver = as<GetExpression>(call.callee.get())) return "." + receiver->member.text + "()";
    return "?";
}

void requireKind(Emitter& g, CallExpression const& call, llvm::Value* value, Expression const* node,
                 KindSet accepted) {
    // Calls other than the one marked as chosen at run time take the ordinary check, which refuses
    // a known wrong kind at compile time.
    if (&call != g.callChosenAtRunTime || !value || accepted == kEveryKind) {
        requireKind(g, call.line, calledName(call), value, node, accepted);
        return;
    }
    // For the call chosen at run time, a known wrong kind must not stop compilation, so the
    // refusal is emitted into the program instead. A list literal where only numbers are accepted
    // takes this path; an accepted or Unknown kind goes to the ordinary check.
    ArgumentKind known = staticKindOf(g, value, node);
    if (known == ArgumentKind::Unknown || (accepted & kindBit(known))) {
        requireKind(g, call.line, calledName(call), value, node, accepted);
        return;
    }
    // The same words as __tamil_kind_refusal (runtime/value_kinds.c), reached only on this road;
    // e2e program method_argument_kind_chosen_at_run_time prints both side by side.
    std::string caught = "ஞவ-303: வரி " + std::to_string(call.line) + ": '" + calledName(call) + "' " +
                         kindWord(known) + " மதிப்பை ஏற்காது (Type Mismatch)!";
    g.emitRuntimeCheckText(g.makeGlobalText(caught, "kind_refusal_text"));
}

void requireKind(Emitter& g, int line, std::string const& name, llvm::Value* value, Expression const* node,
                 KindSet accepted) {
    // With every kind accepted there is nothing to refuse, so no run-time check is emitted.
    if (!value || accepted == kEveryKind) return;
    ArgumentKind known = staticKindOf(g, value, node);
    if (known != ArgumentKind::Unknown) {
        if (accepted & kindBit(known)) return;
        g.பிழை(kTypeMismatch, line, "'" + name + "' " + kindWord(known) + " மதிப்பை ஏற்காது.");
    }
    llvm::Value* isPointer = g.builder.getInt64(Emitter::isPointerValue(value) ? 1 : 0);
    // The accepted set travels as a bit mask, which the helper can read because ArgumentKind uses
    // the run time's own numbers. The name and line go along, as the refusal is worded while the
    // program runs.
    llvm::Value* refusal = g.builder.CreateCall(
        g.moduleFunction("__tamil_kind_refusal"),
        {g.asAddressWord(value), isPointer, g.builder.getInt64(accepted), g.makeGlobalText(name, "builtin_name"),
         g.builder.getInt64(line)},
        "kind_refusal");
    g.emitRuntimeCheckText(refusal);
}

llvm::Value* textFormOf(Emitter& g, llvm::Value* value, Expression const* node) {
    // Only a pointer proven to be a text is returned untouched. One of Unknown kind may be a list
    // or a time and goes through the conversion.
    if (Emitter::isPointerValue(value) && pointerKindOf(g, node) == ArgumentKind::Text) return value;
    return BuiltinEmitters::valueAsText(g, value, node);
}
void requireLibraryArgumentCount(Emitter& g, CallExpression const& call, std::string const& name,
                                 llvm::FunctionType* type) {
    size_t takes = type->getNumParams();
    // Only surplus arguments are refused here: with two parameters, three arguments fail, while
    // one passes this check.
    if (type->isVarArg() || call.arguments.size() <= takes) return;
    g.பிழை(kArgumentCountMismatch, call.line, argumentCountDetail(name, std::to_string(takes), call.arguments.size()));
}

void requireLibraryPointer(Emitter& g, CallExpression const& call, llvm::Value* value, Expression const* node) {
    constexpr KindSet kNoAddress = kindBit(ArgumentKind::Integer) | kindBit(ArgumentKind::Decimal) |
                                   kindBit(ArgumentKind::Truth);
    // The mask is every kind minus the three number kinds. A value whose kind is Unknown is not
    // let through on that account: requireKind leaves it to the run-time check.
    requireKind(g, call, value, node, kEveryKind & ~kNoAddress);
}
}  // namespace builtin_kinds
