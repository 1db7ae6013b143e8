// The type-of built-in `என்னவகை`: the kind of a value as a Tamil word.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"

namespace {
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

llvm::Value* word(LLVMGenerator& g, KindWord const& kind) { return g.makeGlobalText(kind.word, kind.irName); }

// A variable's recorded kind answers without evaluating it; otherwise the
// value's IR type does, and a dynamic value asks the registry at run time.
llvm::Value* emitTypeOf(LLVMGenerator& g, CallExpression const& call) {
    if (call.arguments.empty()) return word(g, kUnknown);
    Expression const* argument = call.arguments.front().get();
    if (auto const* variable = dynamic_cast<VariableAccess const*>(argument)) {
        auto found = g.varTypes.find(variable->name);
        if (found != g.varTypes.end())
            if (KindWord const* kind = recordedKindWord(found->second)) return word(g, *kind);
    }
    llvm::Value* value = g.visitExpression(argument);
    if (!value) return word(g, kUnknown);
    llvm::Type* type = value->getType();
    if (type->isFloatingPointTy()) return word(g, kDecimal);
    if (type->isIntegerTy(1)) return word(g, kTruth);
    if (type->isIntegerTy(8)) return word(g, kCharacter);
    if (type->isIntegerTy(64)) {
        // The registry knows lists, maps, texts, boxed decimals and instances.
        llvm::Value* info = g.emitBlockInfo(value);
        llvm::Value* kind = g.builder.CreateAnd(info, g.builder.getInt64((1 << kBlockKindBits) - 1));
        llvm::Value* answer = word(g, kInteger);
        const std::pair<BlockKind, KindWord const*> rows[] = {{BlockKind::List, &kList},
                                                             {BlockKind::Map, &kMap},
                                                             {BlockKind::Text, &kText},
                                                             {BlockKind::Decimal, &kDecimal},
                                                             {BlockKind::Other, &kObject}};
        for (auto const& [blockKind, kindWord] : rows) {
            llvm::Value* matches = g.builder.CreateICmpEQ(kind, g.builder.getInt64(static_cast<int64_t>(blockKind)));
            answer = g.builder.CreateSelect(matches, word(g, *kindWord), answer);
        }
        return answer;
    }
    if (type->isIntegerTy()) return word(g, kInteger);
    return word(g, kText);
}

const BuiltinFunction kRows[] = {
    {"என்னவகை", {}, {0, 1}, &emitTypeOf},
};
}  // namespace

BuiltinFamily typeOfBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
