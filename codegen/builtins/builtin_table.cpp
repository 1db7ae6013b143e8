// The built-in lookup: every family's rows by word and alias, and the argument-count check.
#include "codegen/builtins/builtin_table.h"

#include <algorithm>
#include <unordered_map>

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"

namespace {
// Adding a family: its file, its declaration in builtin_table.h and one line here.
BuiltinFamily const* families(size_t& count) {
    // The order matters for lookup: when two families share a word, the earlier one here keeps it.
    static const BuiltinFamily all[] = {collectionBuiltins(), listBuiltins(),       typeOfBuiltins(),
                                        uiStateBuiltins(),    webServiceBuiltins(), textBuiltins(),
                                        fileBuiltins(),       mathsBuiltins(),      consoleBuiltins()};
    count = sizeof all / sizeof all[0];
    return all;
}

// Built on the first lookup and kept from then on. The map holds pointers into the families' rows,
// so those rows must stay in place for as long as lookups are made.
std::unordered_map<std::string, BuiltinFunction const*> const& builtinsByName() {
    static const auto table = [] {
        std::unordered_map<std::string, BuiltinFunction const*> names;
        size_t familyCount = 0;
        BuiltinFamily const* family = families(familyCount);
        for (size_t f = 0; f < familyCount; ++f) {
            for (size_t r = 0; r < family[f].count; ++r) {
                BuiltinFunction const& row = family[f].rows[r];
                // emplace leaves an existing entry alone, so a later row cannot take over a word
                // or alias already listed.
                names.emplace(row.word, &row);
                for (const char* alias : row.aliases) names.emplace(alias, &row);
            }
        }
        return names;
    }();
    return table;
}

// "2", "1 அல்லது 2", "1 முதல் 3 வரை", "குறைந்தது 1".
std::string acceptedCount(BuiltinArity arity) {
    std::string least = std::to_string(arity.least);
    if (arity.most == BuiltinArity::kAny) return "குறைந்தது " + least;
    if (arity.most == arity.least) return least;
    std::string most = std::to_string(arity.most);
    if (arity.most == arity.least + 1) return least + " அல்லது " + most;
    return least + " முதல் " + most + " வரை";
}
}  // namespace

// Lists each row once, in family order. Aliases add no entries, unlike in the lookup map, where
// one row can be found under several names.
std::vector<BuiltinFunction const*> allBuiltins() {
    std::vector<BuiltinFunction const*> rows;
    size_t familyCount = 0;
    BuiltinFamily const* family = families(familyCount);
    for (size_t f = 0; f < familyCount; ++f)
        for (size_t r = 0; r < family[f].count; ++r) rows.push_back(&family[f].rows[r]);
    return rows;
}

// Matches a word or an alias exactly and gives null for a name that is no built-in; callers use
// that null to tell built-ins from the program's own names.
BuiltinFunction const* findBuiltin(std::string const& name) {
    auto const& names = builtinsByName();
    auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

// The accepted count arrives as finished text, so that a range such as "1 அல்லது 2" and the single
// number of a library function fit the same sentence.
std::string argumentCountDetail(std::string const& name, std::string const& accepted, size_t given) {
    return "'" + name + "' " + accepted + " உள்ளீடுகளை ஏற்கும், ஆனால் " + std::to_string(given) +
           " கொடுக்கப்பட்டுள்ளது.";
}

// Searches the rows in order by word alone and gives null when none matches.
ListMethod const* findListMethod(std::string const& name) {
    ListMethodFamily family = listMethods();
    for (size_t r = 0; r < family.count; ++r) {
        if (name == family.rows[r].word) return &family.rows[r];
    }
    return nullptr;
}

void requireBuiltinArity(Emitter& generator, BuiltinFunction const& builtin, CallExpression const& call) {
    auto given = static_cast<int>(call.arguments.size());
    BuiltinArity arity = builtin.arity;
    // kAny lifts the upper bound only; the least count still holds.
    bool fits = given >= arity.least && (arity.most == BuiltinArity::kAny || given <= arity.most);
    if (fits) return;
    std::string name = builtin.word;
    // The error uses the name as the call wrote it, so a learner who used an alias sees that alias
    // and not the row's main word.
    if (auto const* callee = as<VariableAccess>(call.callee.get())) name = callee->name;
    generator.பிழை(kArgumentCountMismatch, call.line, argumentCountDetail(name, acceptedCount(arity), call.arguments.size()));
}

namespace {
// Whether `name` is one of the "|"-separated names of a parameter.
bool namesParameter(const char* names, std::string const& name) {
    std::string all = names;
    size_t start = 0;
    // Compares whole names, never parts. With "ab|c", the pieces are "ab" at 0 and "c" at 3, then
    // start becomes 5, past the length 4, and the loop ends; "a" matches neither.
    while (start <= all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos) end = all.size();
        if (all.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A call whose arguments borrow the written call's nodes in parameter order;
// a parameter no argument fills holds null (it reads as "not given"). The
// nodes stay the written call's: they are let go, never deleted, here.
struct OrderedCall {
    CallExpression call{nullptr, {}};
    OrderedCall(CallExpression const& written, std::vector<Expression const*> const& ordered) {
        call.line = written.line;
        // From here two unique_ptrs hold the same node, the written call's and this one. That is
        // sound only because the destructor releases this one before the members are destroyed.
        call.callee.reset(written.callee.get());
        // The const_cast only satisfies the pointer type of the argument list; the nodes still
        // belong to the written call.
        for (Expression const* node : ordered) call.arguments.emplace_back(const_cast<Expression*>(node));
    }
    ~OrderedCall() {
        (void)call.callee.release();
        // Without these releases the nodes would be deleted here and again with the written call.
        for (auto& argument : call.arguments) (void)argument.release();
    }
    OrderedCall(OrderedCall const&) = delete;
    OrderedCall& operator=(OrderedCall const&) = delete;
};
}  // namespace

// The named arguments placed and the count checked, then the row's emitter.
static llvm::Value* emitPlacedBuiltinCall(Emitter& generator, BuiltinFunction const& builtin,
                                          CallExpression const& call);

namespace {
// The emitted value as the row says the call hands it back: a dynamic
// result is always the dynamic value word, so that its readers can tell its kind.
llvm::Value* asRowSays(Emitter& generator, BuiltinFunction const& builtin, llvm::Value* value) {
    // A null value and results of a fixed kind pass unchanged. An i64 is taken to be in dynamic
    // form already, so only other types, such as a decimal or a pointer, are converted.
    if (!value || builtin.result != BuiltinResult::Dynamic || Emitter::isInt64Value(value)) return value;
    return generator.toDynamicValue(value);
}
}  // namespace

VarType builtinResultVarType(BuiltinResult result) {
    switch (result) {
        case BuiltinResult::Integer: return VarType::INT;
        case BuiltinResult::Decimal: return VarType::DOUBLE;
        case BuiltinResult::Text: return VarType::STRING;
        case BuiltinResult::Truth: return VarType::BOOL;
        case BuiltinResult::List: return VarType::LIST;
        case BuiltinResult::Map: return VarType::MAP;
        case BuiltinResult::Time: return VarType::TIME;
        // Results without a fixed kind, Dynamic among them, leave the variable's kind open.
        default: return VarType::INFER;
    }
}

llvm::Value* emitBuiltinCall(Emitter& generator, BuiltinFunction const& builtin, CallExpression const& call) {
    return asRowSays(generator, builtin, emitPlacedBuiltinCall(generator, builtin, call));
}

// Calls without named arguments go straight to the row's emitter. Otherwise the arguments are
// first put in parameter order, and the emitter sees a borrowed call in which names no longer
// appear.
static llvm::Value* emitPlacedBuiltinCall(Emitter& generator, BuiltinFunction const& builtin,
                                          CallExpression const& call) {
    auto isNamed = [](std::unique_ptr<Expression> const& argument) {
        return as<NamedArgumentExpression>(argument.get()) != nullptr;
    };
    // A row that reads its own names receives the named arguments exactly as written.
    if (builtin.readsOwnNames || std::none_of(call.arguments.begin(), call.arguments.end(), isNamed)) {
        requireBuiltinArity(generator, builtin, call);
        return builtin.emit(generator, call);
    }
    std::string name = builtin.word;
    if (auto const* callee = as<VariableAccess>(call.callee.get())) name = callee->name;
    // As for program functions: an argument's place is where it was written, unless it is named.
    std::vector<Expression const*> ordered;
    // A positional argument takes the place where it was written, even after a named one. With
    // parameters a and b, (b: 2, 1) fails: the name puts 2 in the second place, and 1 was written
    // second too.
    for (size_t position = 0; position < call.arguments.size(); ++position) {
        Expression const* value = call.arguments[position].get();
        size_t index = position;
        if (auto const* named = as<NamedArgumentExpression>(value)) {
            auto found = std::find_if(builtin.params.begin(), builtin.params.end(),
                                      [&](const char* names) { return namesParameter(names, named->name); });
            if (found == builtin.params.end())
                generator.பிழை(kArgumentCountMismatch, call.line,
                               "'" + name + "' செயலுக்கு '" + named->name + "' என்ற பெயருள்ள உள்ளீடு இல்லை.");
            // The position in the parameter list becomes the argument's place, whichever of the
            // parameter's names was used.
            index = static_cast<size_t>(found - builtin.params.begin());
            value = named->value.get();
        }
        // Grows the list just far enough and fills gaps with null. With parameters a, b and c, (1,
        // c: 3) becomes 1, null, 3.
        if (ordered.size() <= index) ordered.resize(index + 1, nullptr);
        if (ordered[index])
            generator.பிழை(kArgumentCountMismatch, call.line,
                           "'" + name + "' செயலின் " + std::to_string(index + 1) +
                               "ஆம் உள்ளீடு இருமுறை கொடுக்கப்பட்டுள்ளது.");
        ordered[index] = value;
    }
    OrderedCall placed(call, ordered);
    // The count is checked after placing, so it runs to the last filled place: 1, null, 3 counts
    // as three arguments.
    requireBuiltinArity(generator, builtin, placed.call);
    return builtin.emit(generator, placed.call);
}
