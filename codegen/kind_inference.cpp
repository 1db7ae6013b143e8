// Kind inference: what each function's parameters and result, and each field, hold, read from the whole program.
//
// Every call site, return and member store is read until nothing changes.
// A parameter that only ever receives integers stays a plain i64, so integer
// code pays nothing; decimals and truth values travel as double and i1;
// anything mixed travels as a dynamic value.
#include <cstdint>
#include <set>
#include <utility>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "codegen/operator_table.h"
#include "lexer/token.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"

namespace {
using Kind = LLVMGenerator::ValueKind;
using Signature = LLVMGenerator::Signature;

// What a parameter, result or field holds when given values of two kinds:
// any two kinds that differ make it dynamic. Integers and decimals stay apart
// (a parameter given 5 divides as an integer and one given 5.0 as a decimal,
// call by call), and a truth value given where an integer is given too stays
// a truth value, so that it prints as மெய் or பொய், never as 1 or 0.
Kind join(Kind a, Kind b) {
    if (a == Kind::Unknown) return b;
    if (b == Kind::Unknown || a == b) return a;
    return Kind::Dynamic;
}

// The kind of a conditional value from its arms' kinds: as the emitter meets
// two arms known when compiling, an integer and a truth value meet as an
// integer (the truth value as 0 or 1); other kinds that differ, dynamic.
Kind meetArms(Kind a, Kind b) {
    if ((a == Kind::Integer && b == Kind::Truth) || (a == Kind::Truth && b == Kind::Integer)) return Kind::Integer;
    return join(a, b);
}

// What each declared kind holds, as the generator sees values; every other
// declared kind (a time value, no kind) holds dynamic values.
constexpr std::pair<Kind, VarType> kDeclaredKinds[] = {
    {Kind::Integer, VarType::INT},   {Kind::Decimal, VarType::DOUBLE}, {Kind::Truth, VarType::BOOL},
    {Kind::Text, VarType::STRING},   {Kind::List, VarType::LIST},      {Kind::Map, VarType::MAP},
    {Kind::Instance, VarType::OBJECT},
};

Kind kindOfVarType(VarType t) {
    for (auto const& [kind, declared] : kDeclaredKinds)
        if (declared == t) return kind;
    return Kind::Dynamic;
}

// The kind an operation gives whatever its operands, as the operator table
// says; Unknown where the operands' kinds decide.
Kind runTimeKind(RunTimeResult result) {
    if (result == RunTimeResult::Truth) return Kind::Truth;
    if (result == RunTimeResult::WholeNumber) return Kind::Integer;
    return Kind::Unknown;
}

bool isReceiverName(std::string const& name) { return name == "தான்" || name == "self"; }

class KindInference {
public:
    explicit KindInference(LLVMGenerator& g) : g(g) {}

    void run() {
        // Each pass only raises kinds, and the lattice is short, so this ends.
        for (int pass = 0; pass < 64; ++pass) {
            changed = false;
            readBody(g.program->statements, nullptr, "", nullptr);
            for (FunctionDefinitionStatement const* f : functions) readFunction(f, "");
            for (StructDefinitionStatement const* s : structures) {
                for (auto const& field : s->fields) {
                    if (field->initializer) {
                        scope = &scopes[field.get()];
                        readExpression(field->initializer.get());
                        joinInto(g.kinds.fieldKinds[field->name], fieldDefaultKind(field.get()));
                    }
                }
                for (auto const& m : s->methods) readFunction(m.get(), s->name.text);
            }
            if (!changed) break;
        }
    }

    std::vector<FunctionDefinitionStatement const*> functions;
    std::vector<StructDefinitionStatement const*> structures;
    // Per body, every variable's kind over all its assignments.
    std::map<void const*, std::map<std::string, Kind>> const& variableKinds() const { return scopes; }
    // Names given, somewhere in their body, a call's or member's dynamic value.
    std::map<void const*, std::set<std::string>> dynamicallyAssigned;
    // Per body and name, the structures its constructor calls give it ("" for any other value).
    std::map<void const*, std::map<std::string, std::set<std::string>>> structuresAssigned;
    // The last readings, once every kind is settled: what the emitter reads per
    // node is recorded. A variable given a value that reads a dynamic variable
    // holds dynamic values too, wherever in its body it is read, so the
    // readings repeat until no variable is added.
    void markDynamicAssignments() {
        marking = true;
        for (size_t before = SIZE_MAX; before != markedCount();) {
            before = markedCount();
            readBody(g.program->statements, nullptr, "", nullptr);
            for (FunctionDefinitionStatement const* f : functions) readFunction(f, "");
            for (StructDefinitionStatement const* s : structures) {
                for (auto const& field : s->fields) {
                    scope = &scopes[field.get()];
                    body = field.get();
                    readExpression(field->initializer.get());
                }
                for (auto const& m : s->methods) readFunction(m.get(), s->name.text);
            }
        }
        marking = false;
    }

private:
    LLVMGenerator& g;
    std::map<void const*, std::map<std::string, Kind>> scopes;
    std::map<std::string, Kind>* scope = nullptr;
    std::string structure;
    bool changed = false;
    bool marking = false;
    void const* body = nullptr;
    // Whether a body's variables are its own (a function's, method's or
    // lambda's body, not the top level, whose variables are the module's),
    // and the names bound so far in reading order, as the emitter binds them
    // (a loop variable everywhere, for its loop's body).
    bool localCode = false;
    std::set<std::string> bound;

    size_t markedCount() const {
        size_t count = 0;
        for (auto const& entry : dynamicallyAssigned) count += entry.second.size();
        return count;
    }

    // Whether the emitter gives the value as a dynamic value word: a call's or
    // member's dynamic value, or a variable holding dynamic values read as it
    // is, through an operator or as a conditional value's arm. A text joined
    // to such a variable is a text by kind, yet the word carries it.
    bool givesDynamicWord(Expression const* e) {
        while (auto const* group = as<GroupingExpression>(e)) e = group->inner.get();
        if (!e) return false;
        if (g.yieldsDynamicValue(e)) return true;
        if (auto const* n = as<VariableAccess>(e)) {
            auto found = scope->find(n->name);
            return dynamicallyAssigned[body].count(n->name) > 0 ||
                   (found != scope->end() && found->second == Kind::Dynamic);
        }
        if (auto const* n = as<BinaryExpression>(e)) {
            BinaryOperatorRow const* row = findBinaryOperator(n->op.text);
            return row && runTimeResult(*row) == RunTimeResult::Dynamic &&
                   (givesDynamicWord(n->left.get()) || givesDynamicWord(n->right.get()));
        }
        if (auto const* n = as<UnaryExpression>(e))
            return runTimeResult(findPrefixOperation(n->op.text)) == RunTimeResult::Dynamic &&
                   givesDynamicWord(n->operand.get());
        if (auto const* n = as<TernaryExpression>(e))
            return givesDynamicWord(n->thenValue.get()) || givesDynamicWord(n->elseValue.get());
        return false;
    }

    void joinInto(Kind& slot, Kind kind) {
        Kind joined = join(slot, kind);
        if (joined != slot) {
            slot = joined;
            changed = true;
        }
    }

    // A variable holds what it was last given: kinds that differ (a truth
    // value and an integer too) make it a dynamic variable.
    void joinVariable(Kind& slot, Kind kind) {
        Kind joined = slot == Kind::Unknown ? kind : kind == Kind::Unknown || slot == kind ? slot : Kind::Dynamic;
        if (joined != slot) {
            slot = joined;
            changed = true;
        }
    }

    // The kind `x op= v` leaves in x: a text joins on adding; numbers meet as
    // the two-operand operators meet them (a truth value counts as 0 or 1).
    static Kind compoundKind(Kind current, Kind operand, std::string const& op) {
        BinaryOperatorRow const* row = findCompoundOperator(op);
        auto whole = [](Kind k) { return k == Kind::Integer || k == Kind::Truth; };
        // A bit word gives a whole number from whole numbers, values known only at run time among them.
        auto taken = [&](Kind k) { return whole(k) || k == Kind::Dynamic || k == Kind::Unknown; };
        Kind fixed = row ? runTimeKind(runTimeResult(*row)) : Kind::Unknown;
        if (fixed != Kind::Unknown && taken(current) && taken(operand)) return fixed;
        if (current == Kind::Unknown || operand == Kind::Unknown) return Kind::Unknown;
        bool adding = row && joinsTexts(*row);
        if (adding && (current == Kind::Text || operand == Kind::Text)) return Kind::Text;
        if (whole(current) && whole(operand)) return Kind::Integer;
        if ((whole(current) || current == Kind::Decimal) && (whole(operand) || operand == Kind::Decimal))
            return Kind::Decimal;
        if (current == Kind::Dynamic || operand == Kind::Dynamic) return Kind::Dynamic;
        // Kinds the operation cannot take: the emitter refuses them where they stand.
        return current;
    }

    Kind fieldDefaultKind(VarDeclaration const* field) {
        if (field->varType != VarType::INFER) return kindOfVarType(field->varType);
        return kindOf(field->initializer.get());
    }

    Signature* signatureOf(FunctionDefinitionStatement const* f, std::string const& owner) {
        auto& table = owner.empty() ? g.kinds.functionSignatures : g.kinds.methodSignatures;
        auto found = table.find(owner.empty() ? f->name.text.str() : g.methodKey(owner, f->name.text));
        return found == table.end() ? nullptr : &found->second;
    }

    void readFunction(FunctionDefinitionStatement const* f, std::string const& owner) {
        Signature* signature = signatureOf(f, owner);
        if (!signature) return;
        auto& own = scopes[f];
        for (size_t i = 0; i < f->params.size() && i < signature->params.size(); ++i)
            joinInto(own[f->params[i].name.text], signature->params[i]);
        static const std::vector<std::unique_ptr<Statement>> kNoStatements;
        bound.clear();
        for (Param const& p : f->params) bound.insert(p.name.text);
        localCode = true;
        readBody(f->body ? f->body->statements : kNoStatements, f, owner, signature);
        localCode = false;
        bound.clear();
    }

    void bind(std::string const& name) {
        if (localCode) bound.insert(name);
    }

    void readBody(std::vector<std::unique_ptr<Statement>> const& statements, void const* key,
                  std::string const& owner, Signature* signature) {
        scope = &scopes[key];
        body = key;
        structure = owner;
        for (auto const& s : statements) readStatement(s.get(), signature);
    }

    void readBlock(Statement const* block, Signature* signature) {
        if (auto const* b = as<BlockStatement>(block))
            for (auto const& s : b->statements) readStatement(s.get(), signature);
        else if (block)
            readStatement(block, signature);
    }

    void readStatement(Statement const* s, Signature* signature) {
        if (!s) return;
        if (auto const* n = as<VarDeclaration>(s)) {
            readExpression(n->initializer.get());
            Kind kind = n->varType != VarType::INFER ? kindOfVarType(n->varType)
                                                     : (n->initializer ? kindOf(n->initializer.get()) : Kind::Integer);
            joinVariable((*scope)[n->name], kind);
            bind(n->name);
        } else if (auto const* n = as<ExpressionStatement>(s)) {
            readExpression(n->expression.get());
        } else if (auto const* n = as<PrintStatement>(s)) {
            for (auto const& v : n->values) readExpression(v.get());
        } else if (auto const* n = as<ReturnStatement>(s)) {
            readExpression(n->value.get());
            if (signature) joinInto(signature->result, n->value ? kindOf(n->value.get()) : Kind::Integer);
        } else if (auto const* n = as<IfStatement>(s)) {
            readExpression(n->condition.get());
            readBlock(n->thenBranch.get(), signature);
            readBlock(n->elseBranch.get(), signature);
        } else if (auto const* n = as<WhileStatement>(s)) {
            readExpression(n->condition.get());
            readBlock(n->body.get(), signature);
        } else if (auto const* n = as<ForStatement>(s)) {
            readExpression(n->iterable.get());
            auto const* range = as<CallExpression>(n->iterable.get());
            auto const* word = range && !g.kinds.heldValueCalls.count(range) ? as<VariableAccess>(range->callee.get()) : nullptr;
            joinVariable((*scope)[n->variable.text], word && word->name == kRangeWord ? Kind::Integer : Kind::Dynamic);
            // A loop variable is bound for the loop's body alone, even at the top level (a lambda there holds it).
            bool wasBound = bound.count(n->variable.text) > 0;
            bound.insert(n->variable.text);
            readBlock(n->body.get(), signature);
            if (!wasBound) bound.erase(n->variable.text);
        } else if (auto const* n = as<SwitchStatement>(s)) {
            readExpression(n->subject.get());
            for (auto const& arm : n->cases) readBlock(arm.body.get(), signature);
            readBlock(n->defaultBlock.get(), signature);
        } else if (auto const* n = as<TryCatchStatement>(s)) {
            readBlock(n->tryBlock.get(), signature);
            if (!n->errorName.empty()) joinVariable((*scope)[n->errorName], Kind::Text), bind(n->errorName);
            readBlock(n->catchBlock.get(), signature);
        } else if (auto const* n = as<BlockStatement>(s)) {
            readBlock(n, signature);
        } else if (auto const* n = as<LogicBlockNode>(s)) {
            readBlock(n->block.get(), signature);
        } else if (auto const* n = as<WebAppNode>(s)) {
            // The header and the widgets are emitted in the body the logic part runs in: a setting, a handler or a
            // press statement calls a function as the logic part's lines do.
            readStatement(n->header.get(), signature);
            if (n->logic) readStatement(n->logic.get(), signature);
            readStatement(n->body.get(), signature);
        } else if (auto const* n = as<WidgetNode>(s)) {
            readWidget(n, signature);
        }
    }

    // A widget's settings (handlers among them), its press statements and its children: widgets, or statements
    // such as a conditional child.
    void readWidget(WidgetNode const* widget, Signature* signature) {
        for (auto const& entry : widget->properties) readExpression(entry.second.get());
        for (auto const& s : widget->pressStatements) readStatement(s.get(), signature);
        for (auto const& child : widget->children) readStatement(child.get(), signature);
    }

    void readExpression(Expression const* e) {
        while (auto const* group = as<GroupingExpression>(e)) e = group->inner.get();
        if (!e) return;
        if (auto const* n = as<CallExpression>(e)) {
            auto const* named = as<VariableAccess>(n->callee.get());
            if (named && bound.count(named->name)) g.kinds.heldValueCalls.insert(n);
            if (auto const* get = as<GetExpression>(n->callee.get())) readExpression(get->object.get());
            else if (!as<VariableAccess>(n->callee.get())) readExpression(n->callee.get());
            for (auto const& a : n->arguments) readExpression(a.get());
            recordCall(n);
            if (marking && named && !g.kinds.heldValueCalls.count(n) && findBuiltin(named->name))
                g.kinds.builtinCallKinds[n] = callKind(n);
        } else if (auto const* n = as<NamedArgumentExpression>(e)) {
            readExpression(n->value.get());
        } else if (auto const* n = as<AssignmentExpression>(e)) {
            readExpression(n->value.get());
            Kind kind = kindOf(n->value.get());
            if (marking && givesDynamicWord(n->value.get())) dynamicallyAssigned[body].insert(n->name);
            if (marking) structuresAssigned[body][n->name].insert(constructedStructure(n->value.get()));
            if (n->op.text != "=") {
                auto current = scope->find(n->name);
                kind = compoundKind(current == scope->end() ? Kind::Unknown : current->second, kind, n->op.text);
            }
            joinVariable((*scope)[n->name], kind);
            bind(n->name);
        } else if (auto const* n = as<SetMemberExpression>(e)) {
            readExpression(n->object.get());
            readExpression(n->value.get());
            auto const* view = as<VariableAccess>(n->object.get());
            if (!(view && view->name == "காட்சி_நிலை")) joinInto(g.kinds.fieldKinds[n->member.text], kindOf(n->value.get()));
        } else if (auto const* n = as<BinaryExpression>(e)) {
            readExpression(n->left.get());
            readExpression(n->right.get());
        } else if (auto const* n = as<LogicalExpression>(e)) {
            readExpression(n->left.get());
            readExpression(n->right.get());
        } else if (auto const* n = as<UnaryExpression>(e)) {
            readExpression(n->operand.get());
        } else if (auto const* n = as<TernaryExpression>(e)) {
            readExpression(n->condition.get());
            readExpression(n->thenValue.get());
            readExpression(n->elseValue.get());
            if (marking && kindOf(n) == Kind::Dynamic) g.kinds.dynamicConditionals.insert(n);
        } else if (auto const* n = as<GetExpression>(e)) {
            readExpression(n->object.get());
            if (marking) memberKind(n);
        } else if (auto const* n = as<IndexExpression>(e)) {
            readExpression(n->object.get());
            readExpression(n->index.get());
        } else if (auto const* n = as<ListLiteral>(e)) {
            for (auto const& v : n->elements) readExpression(v.get());
        } else if (auto const* n = as<MapLiteral>(e)) {
            for (auto const& entry : n->entries) readExpression(entry.second.get());
        } else if (auto const* n = as<WidgetNode>(e)) {
            readWidget(n, nullptr);
        } else if (auto const* n = as<LambdaExpression>(e)) {
            // Lambda parameters hold dynamic values; the body reads the names around it.
            std::map<std::string, Kind> saved = *scope;
            std::set<std::string> savedBound = bound;
            bool savedLocal = localCode;
            localCode = true;
            for (Token const& p : n->params) (*scope)[p.text] = Kind::Dynamic, bound.insert(p.text);
            readExpression(n->body.get());
            *scope = saved;
            bound = std::move(savedBound);
            localCode = savedLocal;
        }
    }

    std::string constructedStructure(Expression const* value) {
        auto const* call = as<CallExpression>(value);
        auto const* callee = call ? as<VariableAccess>(call->callee.get()) : nullptr;
        return callee && g.structDefs.count(callee->name) ? callee->name : "";
    }

    void joinArguments(CallExpression const* call, Signature& signature, size_t skipped) {
        size_t position = skipped;
        for (auto const& argument : call->arguments) {
            size_t index = position++;
            Expression const* value = argument.get();
            if (auto const* named = as<NamedArgumentExpression>(value)) {
                value = named->value.get();
                index = signature.names.size();
                for (size_t i = skipped; i < signature.names.size(); ++i)
                    if (signature.names[i] == named->name) index = i;
            }
            if (index < signature.params.size()) joinInto(signature.params[index], kindOf(value));
        }
    }

    void recordCall(CallExpression const* call) {
        if (g.kinds.heldValueCalls.count(call)) return;
        if (auto const* callee = as<VariableAccess>(call->callee.get())) {
            if (findBuiltin(callee->name)) return;
            if (g.structDefs.count(callee->name)) {
                std::string owner = g.methodOwner(callee->name, "துவக்கம்");
                if (owner.empty()) return;
                auto found = g.kinds.methodSignatures.find(g.methodKey(owner, "துவக்கம்"));
                if (found != g.kinds.methodSignatures.end()) joinArguments(call, found->second, 1);
                return;
            }
            auto found = g.kinds.functionSignatures.find(callee->name);
            if (found != g.kinds.functionSignatures.end()) joinArguments(call, found->second, 0);
            return;
        }
        if (auto const* receiver = as<GetExpression>(call->callee.get())) {
            if (findListMethod(receiver->member.text)) return;
            for (Signature* s : g.methodSignaturesNamed(receiver->member.text)) joinArguments(call, *s, 1);
        }
    }

    // A member read's kind. Where a word that built-in kinds answer is also a
    // field and the object is not known to be an instance, the value chooses
    // at run time (recorded for the member read): an integer when the field
    // holds integers too, else a dynamic value.
    Kind memberKind(GetExpression const* n) {
        std::string const& member = n->member.text;
        auto found = g.kinds.fieldKinds.find(member);
        if (found == g.kinds.fieldKinds.end()) return member == "நீளம்" ? Kind::Integer : Kind::Dynamic;
        // A web application's member reads keep to fields (its values carry no time or text kinds to choose by).
        if (!LLVMGenerator::isBuiltinMember(member) || g.webMode || kindOf(n->object.get()) == Kind::Instance)
            return found->second;
        Kind chosen = found->second == Kind::Integer || found->second == Kind::Unknown ? found->second : Kind::Dynamic;
        if (marking) g.kinds.memberChoices[n] = chosen;
        return chosen;
    }

    Kind callKind(CallExpression const* call) {
        if (g.kinds.heldValueCalls.count(call)) return Kind::Dynamic;  // a lambda's answer
        if (auto const* callee = as<VariableAccess>(call->callee.get())) {
            if (BuiltinFunction const* row = findBuiltin(callee->name)) {
                std::vector<Kind> given;
                for (auto const& argument : call->arguments) {
                    auto const* named = as<NamedArgumentExpression>(argument.get());
                    given.push_back(kindOf(named ? named->value.get() : argument.get()));
                }
                return LLVMGenerator::builtinResultKind(row->result, given);
            }
            if (g.structDefs.count(callee->name)) return Kind::Instance;
            auto found = g.kinds.functionSignatures.find(callee->name);
            if (found != g.kinds.functionSignatures.end()) return found->second.result;
            return Kind::Dynamic;
        }
        if (auto const* receiver = as<GetExpression>(call->callee.get())) {
            std::string const& m = receiver->member.text;
            if (ListMethod const* row = findListMethod(m)) {
                // A receiver some structure could answer meets as a dynamic value (see the method call).
                bool structureToo = !g.methodSignaturesNamed(m).empty();
                return structureToo ? Kind::Dynamic : LLVMGenerator::builtinResultKind(row->result, {Kind::List});
            }
            std::vector<Signature*> found = g.methodSignaturesNamed(m);
            if (!found.empty()) {
                // Arms of different kinds meet as dynamic values (see the method call).
                Kind result = found.front()->result;
                for (Signature* s : found)
                    if (s->result != result && s->result != Kind::Unknown) result = result == Kind::Unknown ? s->result : Kind::Dynamic;
                return result;
            }
        }
        return Kind::Dynamic;
    }

public:
    Kind kindOf(Expression const* e) {
        while (auto const* group = as<GroupingExpression>(e)) e = group->inner.get();
        if (!e) return Kind::Dynamic;
        if (as<NumberLiteral>(e) || as<CharLiteral>(e)) return Kind::Integer;
        if (as<DoubleLiteral>(e)) return Kind::Decimal;
        if (as<BooleanLiteral>(e)) return Kind::Truth;
        if (as<StringLiteral>(e) || as<ColorExpression>(e)) return Kind::Text;
        if (as<ListLiteral>(e)) return Kind::List;
        if (as<MapLiteral>(e)) return Kind::Map;
        if (auto const* n = as<VariableAccess>(e)) {
            if (isReceiverName(n->name) && !structure.empty()) return Kind::Instance;
            for (const char* name : irvam_names::kArgumentLists)
                if (n->name == name) return Kind::List;
            auto found = scope->find(n->name);
            return found == scope->end() ? Kind::Unknown : found->second;
        }
        if (auto const* n = as<BinaryExpression>(e)) {
            BinaryOperatorRow const* row = findBinaryOperator(n->op.text);
            if (!row) return Kind::Dynamic;
            if (Kind fixed = runTimeKind(runTimeResult(*row)); fixed != Kind::Unknown) return fixed;
            Kind left = kindOf(n->left.get());
            Kind right = kindOf(n->right.get());
            if (row->group == OperatorGroup::Join) return Kind::Text;
            if (joinsTexts(*row) && (left == Kind::Text || right == Kind::Text)) return Kind::Text;
            if (left == Kind::Unknown || right == Kind::Unknown) return Kind::Unknown;
            auto numeric = [](Kind k) { return k == Kind::Integer || k == Kind::Truth; };
            if (numeric(left) && numeric(right)) return Kind::Integer;
            if ((numeric(left) || left == Kind::Decimal) && (numeric(right) || right == Kind::Decimal))
                return Kind::Decimal;
            return Kind::Dynamic;
        }
        if (as<LogicalExpression>(e)) return Kind::Truth;
        if (auto const* n = as<UnaryExpression>(e)) {
            PrefixOperation operation = findPrefixOperation(n->op.text);
            if (Kind fixed = runTimeKind(runTimeResult(operation)); fixed != Kind::Unknown) return fixed;
            Kind operand = kindOf(n->operand.get());
            // "மிகை" and "+" hand the operand on as it is; negation counts a truth value as 0 or 1.
            return operand == Kind::Truth && operation == PrefixOperation::Negate ? Kind::Integer : operand;
        }
        if (auto const* n = as<TernaryExpression>(e)) return meetArms(kindOf(n->thenValue.get()), kindOf(n->elseValue.get()));
        if (auto const* n = as<CallExpression>(e)) return callKind(n);
        if (auto const* n = as<GetExpression>(e)) return memberKind(n);
        if (auto const* n = as<AssignmentExpression>(e)) return kindOf(n->value.get());
        if (auto const* n = as<SetMemberExpression>(e)) return kindOf(n->value.get());
        return Kind::Dynamic;
    }
};
}  // namespace

// The row's declared kind, except where its arguments decide: numbers meet
// as the emitter meets them (integers and truth values stay integers, a
// decimal among them makes a decimal), anything else is known only at run time.
LLVMGenerator::ValueKind LLVMGenerator::builtinResultKind(BuiltinResult result, std::vector<ValueKind> const& arguments) {
    if (result != BuiltinResult::AsArgument) return kindOfVarType(builtinResultVarType(result));
    Kind met = Kind::Integer;
    for (Kind kind : arguments) {
        if (kind == Kind::Unknown) return Kind::Unknown;
        if (kind == Kind::Decimal) met = Kind::Decimal;
        else if (kind != Kind::Integer && kind != Kind::Truth) return Kind::Dynamic;
    }
    return met;
}

bool LLVMGenerator::variableHoldsDynamicValues(std::string const& name) {
    auto body = kinds.dynamicVariables.find(currentDefinition);
    return body != kinds.dynamicVariables.end() && body->second.count(name) > 0;
}

std::string LLVMGenerator::methodKey(std::string const& structure, std::string const& method) {
    return structure + "." + method;
}

std::vector<LLVMGenerator::Signature*> LLVMGenerator::methodSignaturesNamed(std::string const& method) {
    std::vector<Signature*> found;
    std::string suffix = "." + method;
    for (auto& entry : kinds.methodSignatures) {
        std::string const& key = entry.first;
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(&entry.second);
    }
    return found;
}

llvm::Type* LLVMGenerator::kindType(ValueKind kind) {
    switch (kind) {
        case ValueKind::Decimal: return doubleTy();
        case ValueKind::Truth: return i1Ty();
        case ValueKind::Text:
        case ValueKind::List:
        case ValueKind::Map:
        case ValueKind::Instance: return ptrTy();
        default: return i64Ty();
    }
}

VarType LLVMGenerator::kindVarType(ValueKind kind) {
    for (auto const& [value, declared] : kDeclaredKinds)
        if (value == kind) return declared;
    return VarType::INFER;
}

// Signatures start empty; a parameter that no call reaches, or a result that
// no return gives, ends as a dynamic value (a result as an integer 0).
void LLVMGenerator::inferProgramKinds() {
    for (FunctionDefinitionStatement const* f : allFunctions) {
        Signature& s = kinds.functionSignatures[f->name.text];
        s.names.clear();
        for (Param const& p : f->params) s.names.push_back(p.name.text);
        s.params.assign(f->params.size(), ValueKind::Unknown);
    }
    for (StructDefinitionStatement const* structure : allStructures) {
        for (auto const& m : structure->methods) {
            Signature& s = kinds.methodSignatures[methodKey(structure->name.text, m->name.text)];
            if (s.params.size() < m->params.size()) {
                s.params.resize(m->params.size(), ValueKind::Unknown);
                s.names.resize(m->params.size());
            }
            for (size_t i = 0; i < m->params.size(); ++i)
                if (s.names[i].empty()) s.names[i] = m->params[i].name.text;
            if (!s.params.empty()) s.params[0] = ValueKind::Instance;
        }
    }
    KindInference inference(*this);
    inference.functions = allFunctions;
    inference.structures = allStructures;
    inference.run();
    auto settle = [](Signature& s) {
        for (size_t i = 0; i < s.params.size(); ++i) {
            if (s.params[i] == ValueKind::Unknown) s.params[i] = ValueKind::Dynamic;
            // A parameter named as a receiver is always an instance pointer.
            if (s.names[i] == "தான்" || s.names[i] == "self") s.params[i] = ValueKind::Instance;
        }
        if (s.result == ValueKind::Unknown) s.result = ValueKind::Integer;
    };
    for (auto& entry : kinds.functionSignatures) settle(entry.second);
    for (auto& entry : kinds.methodSignatures) settle(entry.second);
    for (auto& entry : kinds.fieldKinds)
        if (entry.second == ValueKind::Unknown) entry.second = ValueKind::Dynamic;
    inference.markDynamicAssignments();
    kinds.dynamicVariables = inference.dynamicallyAssigned;
    // Variables whose assignments disagree, or that are given a value of no
    // static kind, hold dynamic values throughout their body.
    for (auto const& [body, names] : inference.variableKinds())
        for (auto const& [name, kind] : names)
            if (kind == ValueKind::Dynamic) kinds.dynamicVariables[body].insert(name);
    for (auto const& [body, names] : inference.structuresAssigned)
        for (auto const& [name, structures] : names)
            if (structures.size() > 1) kinds.mixedStructureVariables[body].insert(name);
}
