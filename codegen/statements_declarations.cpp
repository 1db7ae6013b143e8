// The declarations room: variable declarations, new variable slots and value-kind inference.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/llvm_generator.h"

namespace {
// Top-level variables are module globals; the prefix keeps their names apart
// from the module's functions.
const char* const kTopLevelVariablePrefix = "var.";

// Built-ins whose result kind is known by name; the first group that holds a name wins.
struct NameGroup {
    VarType kind;
    std::vector<std::string> names;
};

std::vector<NameGroup> const& builtinResultGroups() {
    static const std::vector<NameGroup> groups = {
        {VarType::LIST, {"பிரி", "இணை", "தலைகீழ்", "வரிசைப்படுத்து", "சேர்", "பட்டியல்_சேர்"}},
        {VarType::STRING,
         {"கணித_மதிப்பீடு", "கணி", "திரையில்_உள்ளது", "திரை_மதிப்பு", "நிலை_பெறு_சரம்", "சரம்", "பகுதி", "மாற்று",
          "பெரியஎ", "சிறியஎ", "சுத்தம்", "உள்ளீடு", "கேள்", "சூழ்நிலை", "சுற்றுச்சூழல்", "கோப்பு_படி",
          "தற்போதைய_பாதை", "உள்ளூர்_படி", "local_storage_get", "படி_உள்ளூர்", "நினைவகம்_எடு", "நினைவகம்_படி",
          "பிரித்தெடு", "ஜேசன்_மதிப்பு", "json_get"}},
        {VarType::INT,
         {"எண்", "தேடு", "நீளம்", "முழுமை", "முழுமையாக்கு", "மேல்எண்", "மேல்முழுமை", "கீழ்எண்", "கீழ்முழுமை",
          "சீரற்ற_எண்", "வாய்ப்பு_எண்", "அதிர்ஷ்ட_எண்", "கட்டளை", "இயக்கு", "கோப்பு_அளவு"}},
        {VarType::DOUBLE, {"தசமம்", "வர்க்கமூலம்", "அடுக்கு", "சைன்", "காஸ்", "டேன்", "மடக்கு"}},
        {VarType::BOOL,
         {"கோப்பு_உள்ளதா", "கோப்பு_அழி", "கோப்பு_பெயர்மாற்று", "கோப்பு_நகல்", "கோப்பகம்_உருவாக்கு",
          "கோப்பகம்_நீக்கு", "உள்ளூர்_உள்ளதா", "local_storage_has"}},
    };
    return groups;
}

// List methods whose result kind is known by the member's name.
VarType const* methodResultKind(std::string const& member) {
    static const std::map<std::string, VarType> kinds = {
        {"தலைகீழ்", VarType::LIST},
        {"வரிசைப்படுத்து", VarType::LIST},
        {"இணை", VarType::LIST},
        {"நீளம்", VarType::INT},
    };
    auto found = kinds.find(member);
    return found == kinds.end() ? nullptr : &found->second;
}

// The result kind of a call when its name decides it, else null.
VarType const* callResultKind(CallExpression const* call) {
    if (auto const* callee = as<VariableAccess>(call->callee.get())) {
        for (auto const& group : builtinResultGroups()) {
            for (auto const& name : group.names) {
                if (name == callee->name) return &group.kind;
            }
        }
    } else if (auto const* method = as<GetExpression>(call->callee.get())) {
        return methodResultKind(method->member.text);
    }
    return nullptr;
}
}  // namespace

bool LLVMGenerator::callGivesCollection(Expression const* node) {
    auto const* call = as<CallExpression>(node);
    VarType const* kind = call ? callResultKind(call) : nullptr;
    return kind && (*kind == VarType::LIST || *kind == VarType::MAP);
}

// The rows that declarations and assignments share; the literal rows of
// numbers, decimals and truth values belong to declarations alone.
LLVMGenerator::KindGuess LLVMGenerator::guessValueKind(Expression const* value) {
    if (as<ListLiteral>(value)) return {true, VarType::LIST};
    if (as<MapLiteral>(value)) return {true, VarType::MAP};
    if (as<StringLiteral>(value)) return {true, VarType::STRING};
    // A dynamic value may hold any kind: none is recorded over it.
    if (yieldsDynamicValue(value)) return {true, VarType::INFER};
    if (auto const* call = as<CallExpression>(value)) {
        VarType const* kind = callResultKind(call);
        if (!kind) return programCallKind(call);
        return {true, *kind};
    }
    if (auto const* variable = as<VariableAccess>(value)) {
        auto found = varTypes.find(variable->name);
        if (found != varTypes.end()) return {true, found->second};
    }
    return {false, VarType::INFER};
}

// A program function's or method's result kind, as its signature says.
LLVMGenerator::KindGuess LLVMGenerator::programCallKind(CallExpression const* call) {
    if (auto const* callee = as<VariableAccess>(call->callee.get())) {
        if (structDefs.count(callee->name)) return {true, VarType::OBJECT};
        auto signature = functionSignatures.find(callee->name);
        if (signature != functionSignatures.end()) return {true, kindVarType(signature->second.result)};
    } else if (auto const* receiver = as<GetExpression>(call->callee.get())) {
        std::vector<Signature*> methods = methodSignaturesNamed(receiver->member.text);
        if (!methods.empty()) return {true, kindVarType(methods.front()->result)};
    }
    return {false, VarType::INFER};
}

VarType LLVMGenerator::declarationKind(Expression const* initializer) {
    if (!initializer) return VarType::INFER;
    if (as<DoubleLiteral>(initializer)) return VarType::DOUBLE;
    if (as<BooleanLiteral>(initializer)) return VarType::BOOL;
    if (as<NumberLiteral>(initializer)) return VarType::INT;
    KindGuess guess = guessValueKind(initializer);
    return guess.known ? guess.kind : VarType::INFER;
}

// A constructor call names the structure; a copied variable passes its own
// on; anything else says nothing (empty).
std::string LLVMGenerator::structureTypeOf(Expression const* value) {
    if (auto const* call = as<CallExpression>(value)) {
        auto const* callee = as<VariableAccess>(call->callee.get());
        return callee && structDefs.count(callee->name) ? callee->name : "";
    }
    if (auto const* variable = as<VariableAccess>(value)) {
        auto found = g_varStructTypes.find(variable->name);
        if (found != g_varStructTypes.end()) return found->second;
    }
    return "";
}

bool LLVMGenerator::isConstantLike(std::string const& name) {
    static const std::string word = "மாறிலி";
    static const std::string prefix = word + "_";
    return name == word || name.compare(0, prefix.size(), prefix) == 0;
}

llvm::Value* LLVMGenerator::createVariableSlot(std::string const& name, llvm::Type* type) {
    // A variable of mixed kinds keeps every value as a dynamic value word.
    if (variableHoldsDynamicValues(name)) type = i64Ty();
    llvm::Function* function = insertFunction();
    llvm::Value* slot = nullptr;
    if (isTopLevelFunction(function)) {
        slot = new llvm::GlobalVariable(*module, type, false, llvm::GlobalValue::InternalLinkage, zeroValue(type),
                                        kTopLevelVariablePrefix + name);
    } else {
        llvm::AllocaInst* local = createEntryBlockAlloca(function, name, type);
        // The zero is stored once on entry, before any code of the function.
        llvm::IRBuilder<> placer(local->getParent(), std::next(local->getIterator()));
        placer.CreateStore(zeroValue(type), local);
        slot = local;
    }
    namedValues[name] = slot;
    // The recorded kinds describe the name's old variable, which may belong
    // to another function; the new one starts without them.
    varTypes.erase(name);
    g_varStructTypes.erase(name);
    if (isConstantLike(name)) constants.insert(name);
    return slot;
}

void LLVMGenerator::visitVarDeclaration(VarDeclaration const* s) {
    Expression const* initializer = s->initializer.get();
    llvm::Value* initial = initializer ? visitExpression(initializer) : nullptr;
    llvm::Type* type = initial ? initial->getType() : getLLVMType(s->varType);
    if (!initial) initial = llvm::Constant::getNullValue(type);
    // Read before the new slot forgets what the name held (x = x).
    VarType kind = s->varType != VarType::INFER ? s->varType : declarationKind(initializer);
    std::string structure = structureTypeOf(initializer);

    createVariableSlot(s->name, type);
    varTypes[s->name] = variableHoldsDynamicValues(s->name) ? VarType::INFER : kind;
    storeIntoVariable(s->name, initial);
    if (!structure.empty()) g_varStructTypes[s->name] = structure;
}
