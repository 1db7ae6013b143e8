// The built-in lookup: every family's rows by word and alias, and the argument-count check.
#include "codegen/builtins/builtin_table.h"

#include <unordered_map>

#include "codegen/llvm_generator.h"

namespace {
// Adding a family: its file, its declaration in builtin_table.h and one line here.
BuiltinFamily const* families(size_t& count) {
    static const BuiltinFamily all[] = {collectionBuiltins(), listBuiltins(),       typeOfBuiltins(),
                                        uiStateBuiltins(),    webServiceBuiltins(), textBuiltins(),
                                        fileBuiltins(),       mathsBuiltins(),      consoleBuiltins()};
    count = sizeof all / sizeof all[0];
    return all;
}

std::unordered_map<std::string, BuiltinFunction const*> const& builtinsByName() {
    static const auto table = [] {
        std::unordered_map<std::string, BuiltinFunction const*> names;
        size_t familyCount = 0;
        BuiltinFamily const* family = families(familyCount);
        for (size_t f = 0; f < familyCount; ++f) {
            for (size_t r = 0; r < family[f].count; ++r) {
                BuiltinFunction const& row = family[f].rows[r];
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

BuiltinFunction const* findBuiltin(std::string const& name) {
    auto const& names = builtinsByName();
    auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

std::string argumentCountDetail(std::string const& name, std::string const& accepted, size_t given) {
    return "'" + name + "' " + accepted + " உள்ளீடுகளை ஏற்கும், ஆனால் " + std::to_string(given) +
           " கொடுக்கப்பட்டுள்ளது.";
}

ListMethod const* findListMethod(std::string const& name) {
    ListMethodFamily family = listMethods();
    for (size_t r = 0; r < family.count; ++r) {
        if (name == family.rows[r].word) return &family.rows[r];
    }
    return nullptr;
}

void requireBuiltinArity(LLVMGenerator& generator, BuiltinFunction const& builtin, CallExpression const& call) {
    auto given = static_cast<int>(call.arguments.size());
    BuiltinArity arity = builtin.arity;
    bool fits = given >= arity.least && (arity.most == BuiltinArity::kAny || given <= arity.most);
    if (fits) return;
    std::string name = builtin.word;
    if (auto const* callee = dynamic_cast<VariableAccess const*>(call.callee.get())) name = callee->name;
    generator.பிழை(kArgumentCountMismatch, call.line, argumentCountDetail(name, acceptedCount(arity), call.arguments.size()));
}
