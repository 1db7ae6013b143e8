// The text growth room: `s = s கூட்டு x கூட்டு y` grows s's own buffer in place, and `s = x கூட்டு s` gives back the text it replaces, when no other name can hold s's text.
//
// A text once made never changes under another name that holds it. So a
// variable's text may only grow in place when the text never leaves the
// variable: every use of the name, anywhere in the program, only prints,
// joins, compares, indexes or measures it; any copy, store, argument or
// result lets it escape. The check is by name over the whole program (so
// also conservative across functions), and any construct it does not know
// turns growth off for every name. A built-in that only reads its
// argument (its length, a case change) reads it where it stands.
#include <algorithm>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"

namespace {
// Built-ins whose result is a number or a new text computed from the
// arguments, never an argument itself, and which keep no argument.
const std::set<std::string> kMeasuringBuiltins = {"நீளம்", "பெரியஎ", "சிறியஎ", "சுத்தம்", "தேடு", "பகுதி", "மாற்று", "பிரி"};

// Names whose text escapes somewhere; `unknown` when a node was met that the walk cannot see into.
struct EscapeWalk {
    std::set<std::string> escaping;
    bool unknown = false;

    // A value that flows on (copied, stored, passed, returned): a plain name escapes.
    void flowing(Expression const* e) {
        if (!e) return;
        if (auto const* variable = as<VariableAccess>(e)) {
            escaping.insert(variable->name);
            return;
        }
        if (auto const* group = as<GroupingExpression>(e)) return flowing(group->inner.get());
        // `t = (u = x)`: the text goes into u and on to t alike.
        if (auto const* assignment = as<AssignmentExpression>(e)) {
            escaping.insert(assignment->name);
            return flowing(assignment->value.get());
        }
        expression(e);
    }

    // A value only read where it stands: a plain name stays where it is.
    void reading(Expression const* e) {
        if (!e || as<VariableAccess>(e)) return;
        if (auto const* group = as<GroupingExpression>(e)) return reading(group->inner.get());
        expression(e);
    }

    void expression(Expression const* e) {
        if (!e) return;
        if (as<NumberLiteral>(e) || as<DoubleLiteral>(e) ||
            as<StringLiteral>(e) || as<CharLiteral>(e) ||
            as<BooleanLiteral>(e) || as<VariableAccess>(e))
            return;
        if (auto const* b = as<BinaryExpression>(e)) return reading(b->left.get()), reading(b->right.get());
        if (auto const* l = as<LogicalExpression>(e)) return reading(l->left.get()), reading(l->right.get());
        if (auto const* u = as<UnaryExpression>(e)) return reading(u->operand.get());
        if (auto const* g = as<GroupingExpression>(e)) return flowing(g->inner.get());
        if (auto const* t = as<TernaryExpression>(e)) {
            reading(t->condition.get());
            return flowing(t->thenValue.get()), flowing(t->elseValue.get());
        }
        if (auto const* i = as<IndexExpression>(e)) return reading(i->object.get()), reading(i->index.get());
        if (auto const* a = as<AssignmentExpression>(e)) return flowing(a->value.get());
        if (auto const* c = as<CallExpression>(e)) {
            auto const* callee = as<VariableAccess>(c->callee.get());
            if (callee && kMeasuringBuiltins.count(callee->name)) {
                for (auto const& argument : c->arguments) reading(argument.get());
                return;
            }
            if (!callee) flowing(c->callee.get());
            for (auto const& argument : c->arguments) flowing(argument.get());
            return;
        }
        if (auto const* n = as<NamedArgumentExpression>(e)) return flowing(n->value.get());
        if (auto const* list = as<ListLiteral>(e)) {
            for (auto const& element : list->elements) flowing(element.get());
            return;
        }
        if (auto const* map = as<MapLiteral>(e)) {
            for (auto const& entry : map->entries) flowing(entry.second.get());
            return;
        }
        if (auto const* set = as<SetMemberExpression>(e)) return flowing(set->object.get()), flowing(set->value.get());
        if (auto const* get = as<GetExpression>(e)) return flowing(get->object.get());
        unknown = true;
    }

    void block(BlockStatement const* b) {
        if (!b) return;
        for (auto const& s : b->statements) statement(s.get());
    }

    void statement(Statement const* s) {
        if (!s || as<BreakStatement>(s) || as<ContinueStatement>(s) ||
            as<PassStatement>(s))
            return;
        if (auto const* p = as<PrintStatement>(s)) {
            for (auto const& value : p->values) reading(value.get());
            return;
        }
        if (auto const* x = as<ExpressionStatement>(s)) return reading(x->expression.get());
        if (auto const* d = as<VarDeclaration>(s)) return flowing(d->initializer.get());
        if (auto const* b = as<BlockStatement>(s)) return block(b);
        if (auto const* f = as<FunctionDefinitionStatement>(s)) return block(f->body.get());
        if (auto const* i = as<IfStatement>(s)) {
            reading(i->condition.get());
            return statement(i->thenBranch.get()), statement(i->elseBranch.get());
        }
        if (auto const* w = as<WhileStatement>(s)) return reading(w->condition.get()), block(w->body.get());
        if (auto const* f = as<ForStatement>(s)) return flowing(f->iterable.get()), block(f->body.get());
        if (auto const* sw = as<SwitchStatement>(s)) {
            reading(sw->subject.get());
            for (auto const& arm : sw->cases) reading(arm.value.get()), block(arm.body.get());
            return block(sw->defaultBlock.get());
        }
        if (auto const* t = as<TryCatchStatement>(s)) return block(t->tryBlock.get()), block(t->catchBlock.get());
        if (auto const* r = as<ReturnStatement>(s)) return flowing(r->value.get());
        if (auto const* w = as<WaitStatement>(s)) return reading(w->duration.get());
        if (auto const* c = as<CompoundAssignmentStatement>(s)) return flowing(c->value.get());
        if (as<IncrementStatement>(s)) return;
        unknown = true;
    }
};

BinaryExpression const* asJoin(Expression const* e) {
    auto const* join = as<BinaryExpression>(e);
    if (!join) return nullptr;
    BinaryOperatorRow const* row = findBinaryOperator(join->op.text);
    return row && joinsTexts(*row) ? join : nullptr;
}

bool isNamed(Expression const* e, std::string const& name) {
    auto const* variable = as<VariableAccess>(e);
    return variable && variable->name == name;
}

// `s = s கூட்டு a கூட்டு b ...`: the joins nest to the left with s innermost;
// the tails a, b, ... in order of appending. Empty when the chain does not start with s.
std::vector<Expression const*> selfJoinTails(AssignmentExpression const* e) {
    std::vector<Expression const*> tails;
    if (e->op.text != "=") return tails;
    Expression const* at = e->value.get();
    while (BinaryExpression const* join = asJoin(at)) {
        tails.push_back(join->right.get());
        at = join->left.get();
    }
    if (!isNamed(at, e->name)) tails.clear();
    // s itself among several tails would be read after the first append gave its buffer back.
    auto isSelf = [&](Expression const* tail) {
        while (auto const* group = as<GroupingExpression>(tail)) tail = group->inner.get();
        return isNamed(tail, e->name);
    };
    if (tails.size() > 1 && std::any_of(tails.begin(), tails.end(), isSelf)) tails.clear();
    std::reverse(tails.begin(), tails.end());
    return tails;
}

// `s = x கூட்டு s` and other joins that surely make a new text (one side a text literal or s itself).
bool isFreshJoin(AssignmentExpression const* e) {
    BinaryExpression const* join = asJoin(e->value.get());
    if (!join || e->op.text != "=") return false;
    auto surelyText = [&](Expression const* side) {
        return as<StringLiteral>(side) || isNamed(side, e->name);
    };
    return surelyText(join->left.get()) || surelyText(join->right.get());
}

// `t = a கூட்டு b` or `t = பெரியஎ(x)`: a value that may be a text made for t alone.
bool mayBeMadeForTheName(AssignmentExpression const* e) {
    Expression const* value = e->value.get();
    while (auto const* group = as<GroupingExpression>(value)) value = group->inner.get();
    if (e->op.text != "=" || !mayMakeTemporaryText(value)) return false;
    return asJoin(value) || !as<BinaryExpression>(value);
}
}  // namespace

bool LLVMGenerator::textMayGrowInPlace(std::string const& name) {
    if (!growthNamesKnown) {
        EscapeWalk walk;
        for (auto const& s : program->statements) walk.statement(s.get());
        growthBlocked = walk.unknown;
        escapingTexts = std::move(walk.escaping);
        growthNamesKnown = true;
    }
    return !growthBlocked && !escapingTexts.count(name);
}

// The variable's growth record {buffer, room, length}, zero at the start.
llvm::GlobalVariable* LLVMGenerator::textGrowthRecord(std::string const& name) {
    llvm::GlobalVariable*& record = textGrowthRecords[name];
    if (!record) {
        auto* type = llvm::ArrayType::get(i64Ty(), 3);
        record = new llvm::GlobalVariable(*module, type, false, llvm::GlobalValue::InternalLinkage,
                                          llvm::ConstantAggregateZero::get(type), "text_growth");
    }
    return record;
}

// Every tail is made a text first (a tail may read s itself), then each is
// written behind s's buffer in turn. Any other fresh join assigned to s gives
// back the text s held when that was s's own buffer; a text made for s alone
// (a join, a case change) becomes s's buffer, so the next one gives it back.
llvm::Value* LLVMGenerator::emitTextAppendAssignment(AssignmentExpression const* e) {
    if (webMode) return nullptr;
    std::vector<Expression const*> tails = selfJoinTails(e);
    if (tails.empty() && !isFreshJoin(e) && !mayBeMadeForTheName(e)) return nullptr;
    auto slot = namedValues.find(e->name);
    auto kind = varTypes.find(e->name);
    if (slot == namedValues.end() || !variableSlotType(slot->second)->isPointerTy()) return nullptr;
    if (kind == varTypes.end() || kind->second != VarType::STRING || !textMayGrowInPlace(e->name)) return nullptr;

    if (tails.empty()) {
        Expression const* node = e->value.get();
        llvm::Value* value = visitExpression(node);
        if (!value) return nullptr;
        bool madeForTheName = isTemporaryText(value, node);
        llvm::Value* text = madeForTheName ? value : emitValueAsText(value, node);
        // A value that may be held elsewhere too is stored, never adopted.
        const char* helper = madeForTheName || isFreshJoin(e) ? "__tamil_text_adopt" : "__tamil_text_replace";
        llvm::Value* old = builder.CreateLoad(ptrTy(), slot->second, e->name);
        llvm::Value* kept = builder.CreateCall(moduleFunction(helper), {old, text, textGrowthRecord(e->name)}, "adopted");
        builder.CreateStore(kept, slot->second);
        return kept;
    }
    // A dynamic value (a number variable above all) is made a text by the
    // helper itself, which gives that text back once it is appended.
    auto byHelper = [&](llvm::Value* value, Expression const* tail) {
        return isInt64Value(value) && !as<NumberLiteral>(tail);
    };
    std::vector<llvm::Value*> tailValues, originals;
    for (Expression const* tail : tails) {
        llvm::Value* value = visitExpression(tail);
        if (!value) return nullptr;
        originals.push_back(value);
        tailValues.push_back(byHelper(value, tail) ? value : emitValueAsText(value, tail));
    }
    llvm::Value* grown = nullptr;
    for (llvm::Value* tail : tailValues) {
        llvm::Value* current = builder.CreateLoad(ptrTy(), slot->second, e->name);
        const char* helper = isPointerValue(tail) ? "__tamil_text_append" : "__tamil_text_append_value";
        grown = builder.CreateCall(moduleFunction(helper), {current, tail, textGrowthRecord(e->name)}, "grown");
        emitRuntimeCheck(builder.CreateIsNull(grown), kTextOutOfMemory, "நினைவகப்_பிழை", "வளர்ச்சி_சரி");
        builder.CreateStore(grown, slot->second);
    }
    // Digits and joins made only to be appended are copied now.
    for (size_t k = 0; k < tails.size(); ++k) releaseOperandText(tailValues[k], originals[k], tails[k]);
    return grown;
}

// The first assignment of a text made for the name alone (`t = a கூட்டு b` in
// a loop: its code is the code of every round) makes a text variable that
// adopts it, so that the next round gives it back. Null when it does not apply.
llvm::Value* LLVMGenerator::adoptFirstText(AssignmentExpression const* e, llvm::Value* value) {
    if (webMode || e->op.text != "=" || namedValues.count(e->name) || !isTemporaryText(value, e->value.get()))
        return nullptr;
    if (variableHoldsDynamicValues(e->name) || !textMayGrowInPlace(e->name)) return nullptr;
    llvm::Value* slot = createVariableSlot(e->name, ptrTy());
    varTypes[e->name] = VarType::STRING;
    llvm::Value* old = builder.CreateLoad(ptrTy(), slot, e->name);
    llvm::Value* kept = builder.CreateCall(moduleFunction("__tamil_text_adopt"), {old, value, textGrowthRecord(e->name)}, "adopted");
    builder.CreateStore(kept, slot);
    return kept;
}
