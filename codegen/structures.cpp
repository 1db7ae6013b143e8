// The structures room: layouts, instances, member access and set, and method calls along the parent chain.
//
// An instance is a heap block laid out as its structure type, entered in the
// block registry as kind Other with its structure's identity as room. Where
// the structure is known at compile time members and methods are reached
// directly; elsewhere (a list element, a loop variable, a parameter) the
// identity read from the registry chooses, so each instance answers with its
// own method and its own layout.
#include <set>

#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/web_builtins.h"
#include "codegen/llvm_generator.h"
#include "codegen/ui/state_defaults.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"
#include "runtime/runtime.h"
#include "diagnostics/error_codes.h"

// Lowers constructor calls, field reads and writes, and method calls on structures to IR.
// structProperties flattens the parent chain into one ordered field list; structType builds its
// elements from that list and emitFieldAddress indexes into it, so the order must stay the same
// for both. structOfExpression then picks the path: a known structure gives a direct address or
// call, while an empty answer makes the code read an identity at run time and build a switch with
// emitIdentitySwitch. Identities are positions in structDefs, so that table must not change once
// constructors or switches have been emitted.
const RuntimeError kNotAnInstance = {"🚨 ஞவ-303: கட்டமைப்பு அல்லாத மதிப்பின் உறுப்பை அணுக முடியாது (Type Mismatch)!",
                                     "err_not_instance", "err_not_instance_msg"};
const RuntimeError kInstanceLacksMember = {
    "🚨 ஞவ-324: இந்தப் பொருளின் கட்டமைப்பில் அந்தச் செயல்முறையோ பண்போ இல்லை (Method/Property Not Found)!",
    "err_no_member", "err_no_member_msg"};

namespace {
bool isReceiverName(std::string const& name) { return name == "தான்" || name == "self"; }

// structType finds an already built layout by this prefixed name in the LLVM context, so the
// prefix must stay the same for as long as one context is in use.
const char* const kStructTypePrefix = "கட்டமைப்பு_";
// Looked up through methodOwner like any other method, so a structure without its own constructor
// runs the nearest ancestor's.
const char* const kConstructorName = "துவக்கம்";
// Member reads and writes compare the object's name with this before evaluating it, so the name
// acts as a keyword there and a variable called the same is not consulted.
const char* const kViewStateObject = "காட்சி_நிலை";
}  // namespace

// ---- Lookup ----

std::vector<LLVMGenerator::StructProperty> LLVMGenerator::structProperties(std::string const& structure) {
    // The chain from the farthest ancestor down to the structure itself.
    std::vector<StructDefinitionStatement const*> chain;
    std::set<std::string> seen;
    std::string link = structure;
    while (true) {
        // A parent name that has no definition ends the chain quietly; the fields gathered so far
        // are still used.
        auto found = structDefs.find(link);
        if (found == structDefs.end()) break;
        // A name met twice means the parents form a loop: with A under B and B under A the links
        // run A, B, A, and the third insert fails. The error call must not return, or the walk
        // would go round for ever.
        if (!seen.insert(link).second)
            பிழை(kUnknownParentStructure, structDefs[structure]->name.line,
                 "'" + structure + "' கட்டமைப்பின் பெற்றோர் வரிசை தன்னிடமே திரும்புகிறது.");
        // Ancestors go to the front so that their fields take the leading indexes. A method
        // compiled against the parent's layout then finds the same fields at the same offsets
        // inside a child's instance.
        chain.insert(chain.begin(), found->second);
        if (!found->second->hasParent) break;
        link = found->second->parent.text;
    }
    std::vector<StructProperty> properties;
    for (StructDefinitionStatement const* s : chain) {
        for (auto const& field : s->fields) {
            // The kind is looked up by field name alone, so fields of one name have one type in
            // every structure. Identity switches depend on this: their arms load the field from
            // different structures, yet meet in a single phi. A name without a recorded kind is
            // held as a dynamic value.
            auto kind = kinds.fieldKinds.find(field->name);
            llvm::Type* type = kindType(kind == kinds.fieldKinds.end() ? ValueKind::Dynamic : kind->second);
            StructProperty property{field->name, type, field->initializer.get(), field->isPrivate, s->name.text};
            bool replaced = false;
            // A field declared again keeps its inherited index but takes the newer initializer,
            // privacy and owner. A parent with a, b and a child with b, c give a, b, c, with b
            // still at index 1; appending the second b instead would leave parent and child
            // methods using different slots.
            for (StructProperty& existing : properties) {
                if (existing.name != field->name) continue;
                existing = property;
                replaced = true;
                break;
            }
            if (!replaced) properties.push_back(property);
        }
    }
    return properties;
}

// Walks upwards and returns the nearest structure that defines the method itself, which is also
// the name its compiled function carries. For C under B under A, with the method only in A, the
// answer is A. A missing parent or a looping chain gives an empty string here, not an error.
std::string LLVMGenerator::methodOwner(std::string const& structure, std::string const& method) {
    std::set<std::string> seen;
    std::string link = structure;
    while (seen.insert(link).second) {
        auto found = structDefs.find(link);
        if (found == structDefs.end()) return "";
        for (auto const& m : found->second->methods)
            if (m->name.text == method) return link;
        if (!found->second->hasParent) return "";
        link = found->second->parent.text;
    }
    return "";
}

llvm::StructType* LLVMGenerator::structType(std::string const& structure) {
    std::string name = kStructTypePrefix + structure;
    llvm::StructType* type = llvm::StructType::getTypeByName(context, name);
    // A type that already has a body is returned as it is, without recomputing the fields, so
    // fields and their kinds must be settled before the first request for a structure. A type that
    // is only named so far gets its body below.
    if (type && !type->isOpaque()) return type;
    std::vector<llvm::Type*> elements;
    for (StructProperty const& p : structProperties(structure)) elements.push_back(p.type);
    if (!type) return llvm::StructType::create(context, elements, name, false);
    type->setBody(elements, false);
    return type;
}

// Numbers structures from 1 in the iteration order of structDefs: the second entry gets 2. Zero is
// kept for an unknown name, and emitInstanceIdentity accepts only identities above zero, so
// numbering must not start at 0.
int64_t LLVMGenerator::structIdentity(std::string const& structure) {
    int64_t identity = 1;
    for (auto const& entry : structDefs) {
        if (entry.first == structure) return identity;
        ++identity;
    }
    return 0;
}

// Inside a method: "தான்", "self" or the method's own first parameter, whatever its name.
bool LLVMGenerator::namesCurrentReceiver(std::string const& name) const {
    if (currentStructName.empty()) return false;
    if (isReceiverName(name)) return true;
    // The cast is unchecked: while currentStructName is set, currentDefinition must be null or
    // point to a method's definition.
    auto const* method = static_cast<FunctionDefinitionStatement const*>(currentDefinition);
    return method && !method->params.empty() && method->params.front().name.text == name;
}

// The structure an object is known to be at compile time; empty when unknown.
std::string LLVMGenerator::structOfExpression(Expression const* object) {
    // Only a plain variable can have a known structure; a call result, a list element or a nested
    // member gives an empty answer and so takes the run-time path.
    auto const* variable = as<VariableAccess>(object);
    if (!variable) return "";
    // This is the structure whose method is being compiled. The instance may belong to a
    // descendant at run time, which is why emitMethodCall also asks overriddenBelow before it
    // calls directly on the receiver.
    if (namesCurrentReceiver(variable->name)) return currentStructName;
    // A variable listed as mixed within the current definition is treated as unknown even when a
    // structure is recorded for it, because a direct access would use one fixed layout.
    auto mixed = kinds.mixedStructureVariables.find(currentDefinition);
    if (mixed != kinds.mixedStructureVariables.end() && mixed->second.count(variable->name)) return "";
    auto found = varStructTypes.find(variable->name);
    return found != varStructTypes.end() && structDefs.count(found->second) ? found->second : "";
}

// A private member is reached only from methods of its structure's family.
void LLVMGenerator::requireAccessible(StructProperty const& property, int line) {
    if (!property.isPrivate) return;
    // Either structure may be the other's ancestor: a child's method reaching
    // its parent's private field, or a parent's method the child's.
    auto reaches = [this](std::string from, std::string const& target) {
        std::set<std::string> seen;
        while (seen.insert(from).second) {
            if (from == target) return true;
            auto found = structDefs.find(from);
            if (found == structDefs.end() || !found->second->hasParent) return false;
            from = found->second->parent.text;
        }
        return false;
    };
    // Top-level code and plain functions have no current structure and are refused. Siblings are
    // refused too: with A and B both under P, a method of A reaches P's private fields, but
    // neither A nor B is found on the other's chain.
    if (!currentStructName.empty() &&
        (reaches(currentStructName, property.owner) || reaches(property.owner, currentStructName)))
        return;
    பிழை(kPrivateAccess, line, "ரகசிய உறுப்பை வெளியிலிருந்து அணுக முடியாது: " + property.name);
}

// ---- Instances ----

llvm::Value* LLVMGenerator::emitConstructorCall(CallExpression const* call, std::string const& structure) {
    std::vector<StructProperty> properties = structProperties(structure);
    llvm::StructType* type = structType(structure);
    // The address of element 1 counted from a null pointer is the size of one element, padding
    // included, so no data layout is needed here. An i64 followed by a pointer gives 16 on a
    // 64-bit target.
    llvm::Value* end = builder.CreateGEP(type, llvm::ConstantPointerNull::get(ptrTy()), builder.getInt64(1));
    llvm::Value* size = builder.CreatePtrToInt(end, i64Ty(), "size_gep");
    // An empty structure still gets a block of its own, so instances differ.
    size = builder.CreateSelect(builder.CreateICmpEQ(size, builder.getInt64(0)), builder.getInt64(8), size);
    llvm::Value* instance =
        builder.CreateCall(moduleFunction("__tamil_new_value"), {size, builder.getInt64(0)}, "new_" + structure);
    // Initializers are emitted afresh at each constructor call and run in layout order, ancestors'
    // fields first. Every slot is written, with a null value where there is no initializer, so the
    // constructor body never reads an unset field.
    for (size_t i = 0; i < properties.size(); ++i) {
        StructProperty const& p = properties[i];
        llvm::Value* value = p.initializer ? visitExpression(p.initializer) : nullptr;
        value = value ? adaptToKind(value, kinds.fieldKinds[p.name], p.initializer) : llvm::Constant::getNullValue(p.type);
        if (value->getType() != p.type) value = convertForStore(value, p.type);
        builder.CreateStore(value, builder.CreateStructGEP(type, instance, static_cast<unsigned>(i)));
    }
    // Registration has to come before the constructor call: a constructor that calls an overridden
    // method on its receiver goes through emitInstanceIdentity, which reads this entry and would
    // otherwise refuse the instance.
    emitRegisterBlock(instance, BlockKind::Other, builder.getInt64(structIdentity(structure)));

    std::string owner = methodOwner(structure, kConstructorName);
    if (owner.empty()) {
        if (!call->arguments.empty())
            பிழை(kArgumentsWithoutConstructor, call->line,
                 "'" + structure + "' கட்டமைப்புக்கு 'துவக்கம்' இல்லை; உள்ளீடுகள் கொடுக்க முடியாது.");
        return instance;
    }
    llvm::Function* constructor = moduleFunction("fn_" + owner + "_" + kConstructorName);
    Signature const& signature = kinds.methodSignatures[methodKey(owner, kConstructorName)];
    // The compiled function takes the instance as its first parameter, so three LLVM parameters
    // mean two written arguments. The same shift explains the i + 1 used below for parameter types
    // and kinds.
    size_t expected = constructor->arg_size() - 1;
    if (call->arguments.size() != expected)
        பிழை(kArgumentCountMismatch, call->line,
             argumentCountDetail(structure, std::to_string(expected), call->arguments.size()));
    std::vector<llvm::Value*> arguments{instance};
    std::vector<Expression const*> ordered = orderedArguments(call, signature.names, 1, structure);
    for (size_t i = 0; i < expected; ++i) {
        llvm::Value* value = visitExpression(ordered[i]);
        llvm::Type* parameter = constructor->getFunctionType()->getParamType(i + 1);
        if (!value) value = llvm::Constant::getNullValue(parameter);
        // Two steps in this order: first the value is brought to the kind the signature records,
        // then any remaining difference in LLVM type is bridged.
        value = adaptToKind(value, signature.params[i + 1], ordered[i]);
        if (value->getType() != parameter) value = adaptArgument(value, parameter);
        arguments.push_back(value);
    }
    // Whatever the constructor returns is ignored; the value of the whole expression is the
    // instance.
    builder.CreateCall(constructor, arguments);
    emitPendingErrorCheck();
    return instance;
}

llvm::Value* LLVMGenerator::emitInstanceIdentity(llvm::Value* object) {
    llvm::Value* info = emitBlockInfo(object);
    // The info word holds the block kind in its low kBlockKindBits bits and the room above them.
    // If that width were 3, an info of 26 would split into kind 2 and identity 3.
    llvm::Value* kind = builder.CreateAnd(info, builder.getInt64((1 << kBlockKindBits) - 1));
    // The arithmetic shift keeps the sign, so a negative info word gives a negative identity and
    // fails the test for being above zero.
    llvm::Value* identity = builder.CreateAShr(info, kBlockKindBits, "structure_identity");
    llvm::Value* isInstance = builder.CreateAnd(
        builder.CreateICmpEQ(kind, builder.getInt64(static_cast<int64_t>(BlockKind::Other))),
        builder.CreateICmpSGT(identity, builder.getInt64(0)));
    // The check takes the failing condition, hence the negation. Code emitted by the caller
    // afterwards can count on a real, positive identity.
    emitRuntimeCheck(builder.CreateNot(isInstance), kNotAnInstance, "பொருள்_பிழை", "பொருள்_சரி");
    return identity;
}

// A switch over the structures that `fits` accepts, by the instance's
// identity; each arm's value (from `emitArm`, all of one type) meets in a
// phi. Any other identity (0 for a value that is no instance) takes
// `otherwise`, whose value (null when it gives none) meets there too.
namespace {
template <class Fits, class Arm, class Otherwise>
llvm::Value* emitIdentitySwitch(LLVMGenerator& g, llvm::Value* identity, llvm::Type* resultType, Fits fits, Arm emitArm,
                                Otherwise otherwise) {
    llvm::Function* function = g.builder.GetInsertBlock()->getParent();
    auto* missing = llvm::BasicBlock::Create(g.context, "உறுப்பு_இல்லை", function);
    auto* merge = llvm::BasicBlock::Create(g.context, "உறுப்பு_முடிவு", function);
    // The switch closes the current block. When this function returns, the builder stands in the
    // merge block, so whatever the caller emits next runs after the chosen arm.
    llvm::SwitchInst* choice = g.builder.CreateSwitch(identity, missing);
    std::vector<std::pair<llvm::Value*, llvm::BasicBlock*>> results;
    for (auto const& entry : g.structDefs) {
        if (!fits(entry.first)) continue;
        auto* arm = llvm::BasicBlock::Create(g.context, "கட்டமைப்பு_" + entry.first, function, missing);
        choice->addCase(g.builder.getInt64(g.structIdentity(entry.first)), arm);
        g.builder.SetInsertPoint(arm);
        llvm::Value* value = emitArm(entry.first);
        // The block is read again after emitArm because an arm may open further blocks, for
        // instance for an error check after a call. The phi must name the block that really
        // branches to merge; using arm itself would give invalid IR.
        results.emplace_back(value, g.builder.GetInsertBlock());
        g.builder.CreateBr(merge);
    }
    g.builder.SetInsertPoint(missing);
    llvm::Value* fallback = otherwise();
    llvm::BasicBlock* missingEnd = g.builder.GetInsertBlock();
    g.builder.CreateBr(merge);
    g.builder.SetInsertPoint(merge);
    // Stores pass a null result type: their arms give no values, so no phi is built and the caller
    // gets null.
    if (!resultType || resultType->isVoidTy()) return nullptr;
    llvm::PHINode* phi = g.builder.CreatePHI(resultType, static_cast<unsigned>(results.size() + 1), "member_value");
    for (auto const& [value, block] : results) phi->addIncoming(value, block);
    // The missing path needs an entry as well, since LLVM requires one for each predecessor. When
    // it only raises an error, a null value of the result type fills the place.
    phi->addIncoming(fallback ? fallback : llvm::Constant::getNullValue(resultType), missingEnd);
    return phi;
}

// The otherwise-arm of an instance whose structure lacks the member: ஞவ-324 at run time.
auto lacksMember(LLVMGenerator& g) {
    return [&g]() -> llvm::Value* {
        // emitIdentitySwitch still adds a branch to merge after this, so the error emitter must
        // leave the builder in a block that can take one.
        g.emitRuntimeError(kInstanceLacksMember);
        return nullptr;
    };
}
}  // namespace

// ---- Member access and set ----

// The address of a field of an instance of a known structure; ஞவ-324 when it has none.
llvm::Value* LLVMGenerator::emitFieldAddress(llvm::Value* object, std::string const& structure, std::string const& field,
                                             int line, StructProperty* found) {
    std::vector<StructProperty> properties = structProperties(structure);
    for (size_t i = 0; i < properties.size(); ++i) {
        if (properties[i].name != field) continue;
        // The privacy check happens while compiling, also inside the arms of an identity switch.
        // From outside the family, one candidate structure with a private field of this name
        // therefore refuses the whole access, whatever the instance would be at run time.
        requireAccessible(properties[i], line);
        if (found) *found = properties[i];
        // The index in the property list serves as the element index of the struct type, which
        // holds because structType adds one element per property in the same order.
        return builder.CreateStructGEP(structType(structure), asPointer(object), static_cast<unsigned>(i),
                                       "prop_" + field);
    }
    பிழை(kMemberNotFound, line, "'" + structure + "' கட்டமைப்பில் '" + field + "' என்ற பண்பு இல்லை.");
}

namespace {
// Counts inherited and private fields too; privacy is judged later, when emitFieldAddress takes
// the address.
bool structureHasField(LLVMGenerator& g, std::string const& structure, std::string const& field) {
    for (auto const& p : g.structProperties(structure))
        if (p.name == field) return true;
    return false;
}
}  // namespace

// The seven fields of a time value, by name, in the run-time helper's numbering.
int const* LLVMGenerator::timeFieldIndex(std::string const& member) {
    // The table is static, so the returned pointer stays valid. A pointer is returned instead of a
    // number so that null can mean no such field without reserving an index.
    static const std::map<std::string, int> fields = {
        {"வினாடி", TAMIL_TIME_SECOND}, {"நிமிடம்", TAMIL_TIME_MINUTE}, {"மணி", TAMIL_TIME_HOUR},
        {"நாள்", TAMIL_TIME_DAY},      {"மாதம்", TAMIL_TIME_MONTH},   {"ஆண்டு", TAMIL_TIME_YEAR},
        {"வாரநாள்", TAMIL_TIME_WEEKDAY},
    };
    auto found = fields.find(member);
    return found == fields.end() ? nullptr : &found->second;
}

// Read only from a value that is a time value at run time; anything else is the coded error.
llvm::Value* LLVMGenerator::emitTimeField(llvm::Value* object, int field) {
    llvm::Value* value = builder.CreateCall(moduleFunction("__tamil_time_field"),
                                            {asAddressWord(object), builder.getInt64(field)}, "time_field");
    // The helper signals a value that is no time value with a negative result, so a real field
    // must never be negative.
    emitRuntimeCheck(builder.CreateICmpSLT(value, builder.getInt64(0)), kNotATimeValue, "நேரப்_பிழை", "நேரம்_சரி");
    return value;
}

llvm::Value* LLVMGenerator::visitGetExpression(GetExpression const* e) {
    std::string const& member = e->member.text;
    int line = e->line ? e->line : e->member.line;
    auto const* view = as<VariableAccess>(e->object.get());
    if (view && view->name == kViewStateObject) {
        requireWebApplication(*this, kViewStateObject, line);
        llvm::Function* get = webRuntimeFunction(*this, "irvam_ui_get_named_state");
        int32_t shown = irvam_ui::namedStateReadDefault(*this, member);
        llvm::Value* state =
            builder.CreateCall(get, {makeGlobalText(member, "state_name_" + member), builder.getInt32(shown)});
        // The stored state is an integer, but a read gives a truth value: anything other than 0
        // counts as true.
        return builder.CreateICmpNE(state, builder.getInt32(0), "state_bool");
    }
    llvm::Value* object = visitExpression(e->object.get());
    if (!object) return nullptr;
    std::string structure = structOfExpression(e->object.get());
    auto choice = kinds.memberChoices.find(e);
    bool chosen = choice != kinds.memberChoices.end();
    if (!structure.empty()) {
        StructProperty property;
        llvm::Value* address = emitFieldAddress(object, structure, member, line, &property);
        llvm::Value* field = builder.CreateLoad(property.type, address, member);
        // Where the value would choose, the field is given as the read's kind.
        return chosen && choice->second == ValueKind::Dynamic ? toDynamicValue(field) : field;
    }
    // This must precede the strict switch below, which raises an error for values that are no
    // instance. Here such values still get the built-in answer, as when a structure has a field
    // named like the length member and the object is a list.
    if (chosen) return emitMemberChoice(e, object, choice->second);
    bool anyHasField = false;
    for (auto const& entry : structDefs) anyHasField = anyHasField || structureHasField(*this, entry.first, member);
    if (anyHasField) {
        llvm::Value* identity = emitInstanceIdentity(object);
        // One type serves all arms because kinds belong to field names, not to structures.
        llvm::Type* type = kindType(kinds.fieldKinds[member]);
        return emitIdentitySwitch(
            *this, identity, type, [&](std::string const& s) { return structureHasField(*this, s, member); },
            [&](std::string const& s) -> llvm::Value* {
                StructProperty property;
                llvm::Value* address = emitFieldAddress(object, s, member, line, &property);
                return builder.CreateLoad(property.type, address, member);
            },
            lacksMember(*this));
    }
    // Reached only when no structure has such a field, so a program's own field takes precedence
    // over the built-in member.
    if (isBuiltinMember(member)) return emitBuiltinMember(e, object);
    பிழை(kMemberNotFound, line, "'" + member + "' என்ற பண்பு எந்தக் கட்டமைப்பிலும் இல்லை.");
}

// Decides which names emitBuiltinMember is asked for; a new built-in member has to be added in
// both places.
bool LLVMGenerator::isBuiltinMember(std::string const& member) {
    return member == "நீளம்" || timeFieldIndex(member);
}

// A time field of a time value; the count of a list or map and the length of a
// text, as the length built-in measures them; ஞவ-303 for any other value.
llvm::Value* LLVMGenerator::emitBuiltinMember(GetExpression const* e, llvm::Value* object) {
    std::string const& member = e->member.text;
    int line = e->line ? e->line : e->member.line;
    if (int const* field = timeFieldIndex(member)) return emitTimeField(object, *field);
    if (webMode && !isDecimalValue(object) && !isTruthValue(object)) {
        llvm::Value* listCount = emitCheckedCount(object, BlockKind::List);
        // One of the two counts must be 0 for the sum to be the length: a list of three has to
        // give 3 + 0.
        return builder.CreateAdd(listCount, emitCheckedCount(object, BlockKind::Map), "member_length");
    }
    // A variable recorded as a list, a map or a text needs no question to the run time.
    auto const* variable = as<VariableAccess>(e->object.get());
    auto recorded = variable ? varTypes.find(variable->name) : varTypes.end();
    if (recordedCollection(e->object.get()) || (recorded != varTypes.end() && recorded->second == VarType::STRING)) {
        // The object is passed as a plain i64 word, so this flag tells the helper whether it was a
        // pointer before.
        llvm::Value* isPointer = builder.getInt64(isPointerValue(object) ? 1 : 0);
        return builder.CreateCall(moduleFunction("__tamil_length"), {asAddressWord(object), isPointer}, "member_length");
    }
    return BuiltinEmitters::length(*this, line, "." + member, e->object.get(), object);
}

// The instance's identity (0 for any other value) chooses: the structures that
// have the field read it; every other value, an instance without the field
// too, gets the built-in answer. Both meet as an i64 of the read's kind.
llvm::Value* LLVMGenerator::emitMemberChoice(GetExpression const* e, llvm::Value* object, ValueKind kind) {
    std::string const& member = e->member.text;
    int line = e->line ? e->line : e->member.line;
    // A decimal, a truth value or a recorded list or map is no instance.
    if ((!isInt64Value(object) && !isPointerValue(object)) || recordedCollection(e->object.get()))
        return emitBuiltinMember(e, object);
    // Unlike emitInstanceIdentity, this question raises no error: a value that is no instance
    // gives 0, which matches no case and so falls to the built-in arm.
    llvm::Value* identity =
        builder.CreateCall(moduleFunction("__tamil_instance_identity"), {asAddressWord(object)}, "instance_identity");
    return emitIdentitySwitch(
        *this, identity, i64Ty(), [&](std::string const& s) { return structureHasField(*this, s, member); },
        [&](std::string const& s) -> llvm::Value* {
            StructProperty property;
            llvm::Value* address = emitFieldAddress(object, s, member, line, &property);
            llvm::Value* field = builder.CreateLoad(property.type, address, member);
            // The phi is an i64, so each arm must deliver one. A dynamic read converts the field;
            // for other kinds the loaded field must already be an i64.
            return kind == ValueKind::Dynamic ? toDynamicValue(field) : field;
        },
        [&]() { return emitBuiltinMember(e, object); });
}

llvm::Value* LLVMGenerator::visitSetMemberExpression(SetMemberExpression const* e) {
    auto const* view = as<VariableAccess>(e->object.get());
    if (view && view->name == kViewStateObject) {
        requireWebApplication(*this, kViewStateObject, e->line ? e->line : e->member.line);
        llvm::Value* value = visitExpression(e->value.get());
        // The expression's value is the assigned value itself, not what a later read of the state
        // would give.
        if (value) emitNamedStateSet(e->member.text, value);
        return value;
    }
    std::string const& member = e->member.text;
    int line = e->line ? e->line : e->member.line;
    llvm::Value* object = visitExpression(e->object.get());
    if (!object) return nullptr;
    llvm::Value* value = visitExpression(e->value.get());
    if (!value) return nullptr;
    auto kind = kinds.fieldKinds.find(member);
    // Adapted once, before any switch, which works because the field's kind is the same in every
    // structure. The result is then available in all arms and is also what the assignment
    // expression returns.
    if (kind != kinds.fieldKinds.end()) value = adaptToKind(value, kind->second, e->value.get());
    std::string structure = structOfExpression(e->object.get());
    auto store = [&](std::string const& s) -> llvm::Value* {
        StructProperty property;
        llvm::Value* address = emitFieldAddress(object, s, member, line, &property);
        llvm::Value* stored = value->getType() == property.type ? value : convertForStore(value, property.type);
        builder.CreateStore(stored, address);
        // Nothing to merge: the switch below is given a null result type.
        return nullptr;
    };
    if (!structure.empty()) {
        store(structure);
        return value;
    }
    bool anyHasField = false;
    for (auto const& entry : structDefs) anyHasField = anyHasField || structureHasField(*this, entry.first, member);
    // Assignment has no built-in fallback as reads do, so writing to the length member is a
    // compile error unless some structure has a field of that name.
    if (!anyHasField) பிழை(kMemberNotFound, line, "'" + member + "' என்ற பண்பு எந்தக் கட்டமைப்பிலும் இல்லை.");
    llvm::Value* identity = emitInstanceIdentity(object);
    emitIdentitySwitch(
        *this, identity, nullptr, [&](std::string const& s) { return structureHasField(*this, s, member); }, store,
        lacksMember(*this));
    return value;
}

// ---- Method calls ----

namespace {
// Whether a structure below `structure` answers `method` with a method of its own.
bool overriddenBelow(LLVMGenerator& g, std::string const& structure, std::string const& method) {
    // Compares owners, not mere presence. With m defined in A and redefined in C under B under A,
    // B still answers with A's m but C with its own, so the result is true. If A has no m at all
    // and a descendant does, the empty owner differs too, and the call is left to run time.
    std::string owner = g.methodOwner(structure, method);
    for (auto const& entry : g.structDefs) {
        if (entry.first == structure) continue;
        std::set<std::string> seen;
        bool descends = false;
        for (std::string link = entry.first; seen.insert(link).second;) {
            auto found = g.structDefs.find(link);
            if (found == g.structDefs.end() || !found->second->hasParent) break;
            link = found->second->parent.text;
            if (link == structure) descends = true;
        }
        if (descends && g.methodOwner(entry.first, method) != owner) return true;
    }
    return false;
}

// If a structure defines the method more than once, the last definition is taken. The owner must
// come from methodOwner; that guarantees both the table entry and a result that is not null.
FunctionDefinitionStatement const* methodNode(LLVMGenerator& g, std::string const& owner, std::string const& method) {
    FunctionDefinitionStatement const* last = nullptr;
    for (auto const& m : g.structDefs[owner]->methods)
        if (m->name.text == method) last = m.get();
    return last;
}
}  // namespace

llvm::Value* LLVMGenerator::emitMethodCall(CallExpression const* call, GetExpression const* receiver,
                                           llvm::Value* object) {
    std::string const& method = receiver->member.text;
    int line = call->line ? call->line : receiver->member.line;
    std::string structure = structOfExpression(receiver->object.get());
    auto const* self = as<VariableAccess>(receiver->object.get());
    bool receiverIsSelf = self && namesCurrentReceiver(self->name);
    // A variable with a recorded structure is called directly. The receiver is different: a
    // parent's method calling an overridden method on itself must reach the child's version when
    // the instance is a child, so that case goes through the run-time choice.
    if (!structure.empty() && !(receiverIsSelf && overriddenBelow(*this, structure, method))) {
        std::string owner = methodOwner(structure, method);
        if (owner.empty()) {
            // A field holding a lambda is called like a method.
            StructProperty property;
            llvm::Value* address = emitFieldAddress(object, structure, method, line, &property);
            return emitValueCall(builder.CreateLoad(property.type, address, method), call);
        }
        FunctionDefinitionStatement const* node = methodNode(*this, owner, method);
        if (node->isPrivate) {
            // Dressed up as a property so that fields and methods share one privacy rule.
            // requireAccessible reads only the name, the privacy flag and the owner, so the type
            // and initializer may be null.
            StructProperty asMember{method, nullptr, nullptr, true, owner};
            requireAccessible(asMember, line);
        }
        // Named after the owner, not the receiver's structure, because an inherited method has one
        // function, shared by the descendants that do not replace it.
        llvm::Function* function = moduleFunction("fn_" + owner + "_" + method);
        size_t expected = function->arg_size() - 1;
        if (call->arguments.size() != expected)
            பிழை(kArgumentCountMismatch, line, argumentCountDetail(method, std::to_string(expected), call->arguments.size()));
        Signature const& signature = kinds.methodSignatures[methodKey(owner, method)];
        std::vector<Expression const*> ordered = orderedArguments(call, signature.names, 1, method);
        std::vector<llvm::Value*> arguments{asPointer(object)};
        for (size_t i = 0; i < expected; ++i) {
            llvm::Value* value = visitExpression(ordered[i]);
            llvm::Type* parameter = function->getFunctionType()->getParamType(i + 1);
            if (!value) value = llvm::Constant::getNullValue(parameter);
            value = adaptToKind(value, signature.params[i + 1], ordered[i]);
            if (value->getType() != parameter) value = adaptArgument(value, parameter);
            arguments.push_back(value);
        }
        llvm::Value* result = builder.CreateCall(function, arguments, "method_res");
        emitPendingErrorCheck();
        return result;
    }
    bool anyHasMethod = false;
    for (auto const& entry : structDefs) anyHasMethod = anyHasMethod || !methodOwner(entry.first, method).empty();
    // Methods are tried before fields, so if one structure has a method and another a field of
    // this name, an unknown receiver takes the method path.
    if (anyHasMethod) return emitDynamicMethodCall(call, method, object);
    bool anyHasField = false;
    for (auto const& entry : structDefs) anyHasField = anyHasField || structureHasField(*this, entry.first, method);
    if (anyHasField) {
        llvm::Value* identity = emitInstanceIdentity(object);
        // The switch only loads the field; the call comes after the merge, so the arguments are
        // emitted and evaluated once.
        llvm::Value* field = emitIdentitySwitch(
            *this, identity, kindType(kinds.fieldKinds[method]),
            [&](std::string const& s) { return structureHasField(*this, s, method); },
            [&](std::string const& s) -> llvm::Value* {
                StructProperty property;
                llvm::Value* address = emitFieldAddress(object, s, method, line, &property);
                return builder.CreateLoad(property.type, address, method);
            },
            lacksMember(*this));
        return emitValueCall(field, call);
    }
    // No structure has it and no list method is named so: refused where it is called.
    பிழை(kMemberNotFound, line, "'" + method + "' என்ற செயல்முறை எந்தக் கட்டமைப்பிலும் இல்லை.");
}

// The instance's own structure chooses the method at run time. The arguments
// are evaluated once, before the choice; each arm brings them to its method's
// parameters. Arms whose results differ in kind meet as dynamic values.
llvm::Value* LLVMGenerator::emitDynamicMethodCall(CallExpression const* call, std::string const& method,
                                                  llvm::Value* object) {
    size_t given = call->arguments.size();
    auto fits = [&](std::string const& s) { return methodTakes(s, method, given); };
    std::vector<Signature const*> candidates;
    for (auto const& entry : structDefs)
        if (fits(entry.first)) candidates.push_back(&kinds.methodSignatures[methodKey(methodOwner(entry.first, method), method)]);
    // No structure takes this number of arguments. The error reports the count of the first
    // structure in the table that has the method, though others may expect a different one.
    if (candidates.empty()) {
        for (auto const& entry : structDefs) {
            std::string owner = methodOwner(entry.first, method);
            if (owner.empty()) continue;
            size_t expected = moduleFunction("fn_" + owner + "_" + method)->arg_size() - 1;
            பிழை(kArgumentCountMismatch, call->line, argumentCountDetail(method, std::to_string(expected), given));
        }
    }
    // Argument order follows the first candidate's parameter names and is shared by all arms,
    // since the arguments are evaluated before the structure is known.
    std::vector<Expression const*> ordered = orderedArguments(call, candidates.front()->names, 1, method);
    ordered.resize(given);
    std::vector<llvm::Value*> values;
    for (size_t i = 0; i < given; ++i) {
        llvm::Value* value = visitExpression(ordered[i]);
        // Parameter types can differ between the arms and are not settled yet, so an expression
        // without a value becomes an i64 zero, which each arm then adapts.
        values.push_back(value ? value : builder.getInt64(0));
    }
    ValueKind result = candidates.front()->result;
    // One differing result is enough: if one structure's method gives a number and another's a
    // text, the phi is typed as dynamic and each arm converts its own answer.
    for (Signature const* s : candidates)
        if (s->result != result) result = ValueKind::Dynamic;
    // Comes after the arguments, so their effects take place even when the object turns out to be
    // no instance. Identity and pointer are both computed ahead of the switch so that every arm
    // can use them.
    llvm::Value* identity = emitInstanceIdentity(object);
    llvm::Value* instance = asPointer(object);
    return emitIdentitySwitch(*this, identity, kindType(result), fits, [&](std::string const& s) -> llvm::Value* {
        std::string owner = methodOwner(s, method);
        llvm::Function* function = moduleFunction("fn_" + owner + "_" + method);
        Signature const& signature = kinds.methodSignatures[methodKey(owner, method)];
        std::vector<llvm::Value*> arguments{instance};
        for (size_t i = 0; i < given; ++i) {
            llvm::Type* parameter = function->getFunctionType()->getParamType(i + 1);
            llvm::Value* v = adaptToKind(values[i], signature.params[i + 1], ordered[i]);
            arguments.push_back(v->getType() == parameter ? v : adaptArgument(v, parameter));
        }
        llvm::Value* answer = builder.CreateCall(function, arguments, "method_res");
        emitPendingErrorCheck();
        // An answer that is already dynamic passes through unchanged, since converting it again
        // would treat a finished dynamic word as a raw value.
        return result == ValueKind::Dynamic && signature.result != ValueKind::Dynamic ? toDynamicValue(answer) : answer;
    }, lacksMember(*this));
}
