// The functions room: every definition declared before any body, the bodies, and calls of program functions.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"

namespace {
// Tests a parameter name against the two spellings of the receiver. A function outside any
// structure can have one too, at any position. Declaration and body both ask here, so they agree
// that such a parameter is a pointer.
bool isReceiverName(std::string const& name) { return name == "தான்" || name == "self"; }

const char* const kEntryBlockName = "தொடக்க_பிளாக்";

// The prefix keeps a program's names apart from library functions in the same module: "area"
// becomes "fn_area", and a method "area" of "Box" becomes "fn_Box_area". emitUserFunctionCall
// builds the first form itself, so the two must change together.
std::string functionIRName(std::string const& structure, std::string const& name) {
    return structure.empty() ? "fn_" + name : "fn_" + structure + "_" + name;
}

// Definitions anywhere in the program: nested ones are emitted like top-level
// ones (a body sees only its own names either way), never dropped.
void collectFunctions(Statement const* s, std::vector<FunctionDefinitionStatement const*>& out);

// Takes a null block, such as an absent else branch, and adds nothing. A branch that is a single
// statement rather than a block is walked as that statement.
void collectFunctionsIn(Statement const* block, std::vector<FunctionDefinitionStatement const*>& out) {
    if (auto const* b = as<BlockStatement>(block)) {
        for (auto const& inner : b->statements) collectFunctions(inner.get(), out);
    } else if (block) {
        collectFunctions(block, out);
    }
}

// Walks depth first in source order and appends to out without removing duplicates;
// collectDefinitions picks among them afterwards.
void collectFunctions(Statement const* s, std::vector<FunctionDefinitionStatement const*>& out) {
    if (!s) return;
    if (auto const* n = as<FunctionDefinitionStatement>(s)) {
        // The outer function goes in before those nested in it. If both have the same name, the
        // inner one comes later and is therefore the one kept.
        out.push_back(n);
        collectFunctionsIn(n->body.get(), out);
    } else if (auto const* n = as<StructDefinitionStatement>(s)) {
        // Only functions nested inside methods are gathered here. The methods themselves are
        // declared and emitted through definedMethods, under their structure's name.
        for (auto const& m : n->methods) collectFunctionsIn(m->body.get(), out);
    } else if (auto const* n = as<IfStatement>(s)) {
        collectFunctionsIn(n->thenBranch.get(), out);
        collectFunctionsIn(n->elseBranch.get(), out);
    } else if (auto const* n = as<WhileStatement>(s)) {
        collectFunctionsIn(n->body.get(), out);
    } else if (auto const* n = as<ForStatement>(s)) {
        collectFunctionsIn(n->body.get(), out);
    } else if (auto const* n = as<SwitchStatement>(s)) {
        for (auto const& arm : n->cases) collectFunctionsIn(arm.body.get(), out);
        collectFunctionsIn(n->defaultBlock.get(), out);
    } else if (auto const* n = as<TryCatchStatement>(s)) {
        collectFunctionsIn(n->tryBlock.get(), out);
        collectFunctionsIn(n->catchBlock.get(), out);
    } else if (auto const* n = as<BlockStatement>(s)) {
        collectFunctionsIn(n, out);
    } else if (auto const* n = as<WebAppNode>(s)) {
        if (auto const* logic = as<LogicBlockNode>(n->logic.get())) collectFunctionsIn(logic->block.get(), out);
    }
}
}  // namespace

// The last definition of a name is the one the module holds, as in the parser's table.
void LLVMGenerator::collectDefinitions() {
    // Two passes: the first records the last definition of each name, the second keeps just those,
    // in their original order. For f, g, f the result is g followed by the second f.
    std::vector<FunctionDefinitionStatement const*> found;
    for (auto const& s : program->statements) collectFunctions(s.get(), found);
    std::map<std::string, FunctionDefinitionStatement const*> last;
    for (FunctionDefinitionStatement const* f : found) last[f->name.text] = f;
    allFunctions.clear();
    for (FunctionDefinitionStatement const* f : found)
        if (last[f->name.text] == f) allFunctions.push_back(f);
    allStructures.clear();
    for (auto const& entry : structDefs) allStructures.push_back(entry.second);
}

// Runs in a fixed order: the definitions are chosen, kinds are inferred over them, structure types
// and signatures are built from those kinds, and bodies come last.
void LLVMGenerator::emitDefinitions() {
    collectDefinitions();
    // A method's first parameter is its receiver, whatever its name; a method
    // without one has nothing to be called on.
    for (StructDefinitionStatement const* s : allStructures) {
        // Goes through s->methods rather than definedMethods, so a method without parameters is
        // reported even when a later definition replaces it.
        for (auto const& m : s->methods)
            if (m->params.empty())
                பிழை(kMissingSelf, m->name.line,
                     "'" + m->name.text + "' செயல்முறையின் முதல் உள்ளீடு 'தான்' ஆக இருக்க வேண்டும்.");
    }
    // Field types follow the kinds the program gives the fields.
    inferProgramKinds();
    for (StructDefinitionStatement const* s : allStructures) structType(s->name.text);
    // Functions and methods are all in the module before a body is emitted, because a call finds
    // its callee by IR name. Two functions that call each other would otherwise fail on whichever
    // body came first.
    for (FunctionDefinitionStatement const* f : allFunctions) declareProgramFunction(f, "");
    for (StructDefinitionStatement const* s : allStructures)
        for (FunctionDefinitionStatement const* m : definedMethods(s)) declareProgramFunction(m, s->name.text);
    for (FunctionDefinitionStatement const* f : allFunctions) emitFunctionBody(f, "");
    for (StructDefinitionStatement const* s : allStructures)
        for (FunctionDefinitionStatement const* m : definedMethods(s)) emitFunctionBody(m, s->name.text);
}

// A method defined twice: the later definition is the structure's, for its
// declaration (its parameters) as for its body.
std::vector<FunctionDefinitionStatement const*> LLVMGenerator::definedMethods(StructDefinitionStatement const* s) {
    // Comparing pointers, not names, tells the surviving definition from the replaced one. With
    // move, draw, move, the list returned is draw and the second move.
    std::map<std::string, FunctionDefinitionStatement const*> last;
    for (auto const& m : s->methods) last[m->name.text] = m.get();
    std::vector<FunctionDefinitionStatement const*> methods;
    for (auto const& m : s->methods)
        if (last[m->name.text] == m.get()) methods.push_back(m.get());
    return methods;
}

// Can be called repeatedly for one definition: the function already in the module is returned as
// it is, and its parameter types are not looked at again. emitFunctionBody relies on this to fetch
// what emitDefinitions declared.
llvm::Function* LLVMGenerator::declareProgramFunction(FunctionDefinitionStatement const* f, std::string const& structure) {
    std::string irName = functionIRName(structure, f->name.text);
    if (llvm::Function* existing = module->getFunction(irName)) return existing;
    Signature const& signature = structure.empty() ? kinds.functionSignatures[f->name.text]
                                                   : kinds.methodSignatures[methodKey(structure, f->name.text)];
    std::vector<llvm::Type*> params;
    for (size_t i = 0; i < f->params.size(); ++i) {
        // A receiver is passed as a pointer whatever kind was inferred for it. In a method it is
        // parameter 0 under any name; elsewhere the name decides. A parameter the signature has no
        // kind for counts as Dynamic.
        bool receiver = (!structure.empty() && i == 0) || isReceiverName(f->params[i].name.text);
        ValueKind kind = i < signature.params.size() ? signature.params[i] : ValueKind::Dynamic;
        params.push_back(receiver ? ptrTy() : kindType(kind));
    }
    auto* type = llvm::FunctionType::get(kindType(signature.result), params, false);
    llvm::Function* function = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, irName, *module);
    for (size_t i = 0; i < f->params.size(); ++i) function->getArg(i)->setName(f->params[i].name.text.view());
    if (signature.result == ValueKind::Dynamic) dynamicResultFunctions.insert(function);
    return function;
}

// Copies the state before emitFunctionBody clears or overwrites it, so it has to be constructed
// ahead of the first change.
LLVMGenerator::SavedEmissionState::SavedEmissionState(LLVMGenerator& generator)
    : g(generator),
      point(generator.builder.saveIP()),
      function(generator.currentFunction),
      functionName(generator.currentFunctionName),
      structName(generator.currentStructName),
      values(generator.namedValues),
      kinds(generator.varTypes),
      structs(generator.varStructTypes),
      constantNames(generator.constants),
      tryBlocks(generator.tryCatchStack),
      loops(generator.loopStack),
      definition(generator.currentDefinition) {}

// Runs on leaving the scope, so the surrounding code gets back its variables, its try and loop
// stacks and its insertion point. The copies are moved because they are not needed again.
LLVMGenerator::SavedEmissionState::~SavedEmissionState() {
    g.namedValues = std::move(values);
    g.varTypes = std::move(kinds);
    g.varStructTypes = std::move(structs);
    g.constants = std::move(constantNames);
    g.tryCatchStack = std::move(tryBlocks);
    g.loopStack = std::move(loops);
    g.currentDefinition = definition;
    g.currentStructName = structName;
    g.currentFunction = function;
    g.currentFunctionName = functionName;
    g.builder.restoreIP(point);
}

// A body sees only its parameters and its own variables; everything the
// generator tracks for the code around it comes back afterwards.
void LLVMGenerator::emitFunctionBody(FunctionDefinitionStatement const* f, std::string const& structure) {
    llvm::Function* function = declareProgramFunction(f, structure);
    // A function with blocks has its body already. A nested definition that emitDefinitions
    // handled is met again when the statements around it are visited, and a second body would be
    // appended to the first without this return.
    if (!function->empty()) return;
    Signature const& signature = structure.empty() ? kinds.functionSignatures[f->name.text]
                                                   : kinds.methodSignatures[methodKey(structure, f->name.text)];

    SavedEmissionState saved(*this);

    currentDefinition = f;
    currentFunction = function;
    errorPassingFunctions.insert(function);
    currentFunctionName = f->name.text;
    currentStructName = structure;
    namedValues.clear();
    // A try block or loop around the definition does not enclose its body. If these stacks were
    // kept, an error or a loop exit inside the body could branch to a block of another function,
    // which LLVM does not allow.
    tryCatchStack.clear();
    loopStack.clear();
    // The entry block has to exist before the parameters get their slots, since
    // createEntryBlockAlloca places them at its start.
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, kEntryBlockName, function));
    emitFunctionStackCheck();
    for (size_t i = 0; i < f->params.size(); ++i) {
        std::string const& name = f->params[i].name.text;
        llvm::Argument* argument = function->getArg(i);
        // Must be the same test as in declareProgramFunction, since the argument's IR type was
        // chosen by it.
        bool receiver = (!structure.empty() && i == 0) || isReceiverName(name);
        // A parameter the body gives values of other kinds holds dynamic values.
        bool dynamic = !receiver && variableHoldsDynamicValues(name);
        // Take a parameter declared as an integer that the body later sets to a text: its incoming
        // value is converted once here, and the slot gets the converted value's type, so later
        // stores of either kind fit.
        llvm::Value* initial = dynamic ? toDynamicValue(argument) : argument;
        llvm::AllocaInst* slot = createEntryBlockAlloca(function, name, initial->getType());
        builder.CreateStore(initial, slot);
        namedValues[name] = slot;
        ValueKind kind = i < signature.params.size() ? signature.params[i] : ValueKind::Dynamic;
        varTypes[name] = receiver ? VarType::OBJECT : dynamic ? VarType::INFER : kindVarType(kind);
        // varStructTypes is not cleared on entry, so an outer variable with the parameter's name
        // could leave its structure behind. The entry is removed first and set again just for a
        // method's receiver.
        varStructTypes.erase(name);
        if (receiver && !structure.empty()) varStructTypes[name] = structure;
    }
    if (f->body)
        for (auto const& s : f->body->statements) visitStatement(s.get());
    // A body that runs off its end returns the zero of its result type: 0, 0.0, false or a null
    // pointer. The test is needed because a block that already ends in a return may not get a
    // second terminator.
    if (!builder.GetInsertBlock()->getTerminator())
        builder.CreateRet(llvm::Constant::getNullValue(function->getReturnType()));
}

void LLVMGenerator::visitFunctionDefinitionStatement(FunctionDefinitionStatement const* f) {
    emitFunctionBody(f, currentStructName);
}

void LLVMGenerator::visitStructDefinitionStatement(StructDefinitionStatement const* s) {
    structType(s->name.text);
    for (auto const& m : s->methods) emitFunctionBody(m.get(), s->name.text);
}

// Positional arguments fill the parameters in order; a named one goes to the
// parameter of its name.
std::vector<Expression const*> LLVMGenerator::orderedArguments(CallExpression const* call,
                                                               std::vector<std::string> const& names, size_t skipped,
                                                               std::string const& callee) {
    // The number of parameters a call can fill. With names self, x, y and skipped 1 it is 2. The
    // comparison keeps the unsigned subtraction from wrapping when there are fewer names than
    // skipped.
    size_t count = names.size() > skipped ? names.size() - skipped : 0;
    std::vector<Expression const*> ordered(count, nullptr);
    size_t position = 0;
    for (auto const& argument : call->arguments) {
        Expression const* value = argument.get();
        // The position advances for named arguments as well. With parameters a and b, the call
        // (a=1, 2) puts 2 in b, while (b=1, 2) puts both in b and is reported.
        size_t index = position++;
        if (auto const* named = as<NamedArgumentExpression>(value)) {
            value = named->value.get();
            // count stands for "not found", being one past the last valid index. The search starts
            // at skipped, so a skipped parameter cannot be named; for self, x, y with skipped 1, y
            // is found at 2 and gets index 1.
            index = count;
            for (size_t i = skipped; i < names.size(); ++i)
                if (names[i] == named->name) index = i - skipped;
            if (index == count)
                பிழை(kArgumentCountMismatch, call->line,
                     "'" + callee + "' செயலுக்கு '" + named->name + "' என்ற பெயருள்ள உள்ளீடு இல்லை.");
        }
        if (index >= count || ordered[index])
            பிழை(kArgumentCountMismatch, call->line,
                 "'" + callee + "' செயலின் '" + (index < count ? names[index + skipped] : std::string("?")) +
                     "' உள்ளீடு இருமுறை கொடுக்கப்பட்டுள்ளது.");
        ordered[index] = value;
    }
    // Parameters that got no argument stay null in the result, so a caller must compare counts
    // beforehand or handle the nulls.
    return ordered;
}

// Brings an argument or stored value to the IR form of its kind.
llvm::Value* LLVMGenerator::adaptToKind(llvm::Value* value, ValueKind kind, Expression const* node) {
    switch (kind) {
        case ValueKind::Integer:
            // A pointer has no numeric conversion here, so it goes on as a dynamic value.
            if (isPointerValue(value)) return toDynamicValue(value);
            // Conversion cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
            if (isDecimalValue(value)) return builder.CreateFPToSI(value, i64Ty());
            return widenInteger(value);
        case ValueKind::Decimal:
            if (isDecimalValue(value)) return builder.CreateFPCast(value, doubleTy());
            // Any i64 but a literal may be a boxed decimal (a dynamic result or element).
            if (isInt64Value(value) && !as<NumberLiteral>(node))
                return builder.CreateCall(moduleFunction("__tamil_unbox_decimal"), {value});
            // A literal or a narrower integer cannot be a boxed decimal, so it is converted
            // directly: 3 becomes 3.0. What is neither decimal nor integer falls through to 0.0.
            if (isIntegerValue(value)) return asDecimal(value);
            return llvm::ConstantFP::get(doubleTy(), 0.0);
        case ValueKind::Truth: return emitTruthOf(value, node);
        case ValueKind::Text:
        case ValueKind::List:
        case ValueKind::Map:
        case ValueKind::Instance:
            // The four pointer kinds share one form, and a pointer passes unchanged whichever of
            // them is asked for. Truth values are tested before the final cast because an i1 is an
            // integer too and would become address 0 or 1.
            if (isPointerValue(value)) return value;
            if (isTruthValue(value)) return truthText(value);
            if (isDecimalValue(value)) return emitValueAsText(value, node);
            return builder.CreateIntToPtr(widenInteger(value), ptrTy());
        default: return toDynamicValue(value);
    }
}

// A program function by its "fn_" name; a variable holding a lambda; else a
// function of the module by its plain name (library, helper).
llvm::Value* LLVMGenerator::emitUserFunctionCall(CallExpression const* call, std::string const& name) {
    // Lookup goes from the program's function to a variable in scope to the module's plain name,
    // so a program function hides a library function or a lambda variable of the same name.
    llvm::Function* callee = moduleFunction("fn_" + name);
    auto signature = kinds.functionSignatures.find(name);
    if (callee && signature != kinds.functionSignatures.end()) {
        Signature const& s = signature->second;
        // Equal counts matter beyond the message: since orderedArguments accepts neither
        // duplicates nor unknown names, they leave no null slot, provided s.names has one name for
        // each entry of s.params.
        if (s.params.size() != call->arguments.size())
            பிழை(kArgumentCountMismatch, call->line,
                 argumentCountDetail(name, std::to_string(s.params.size()), call->arguments.size()));
        std::vector<Expression const*> ordered = orderedArguments(call, s.names, 0, name);
        std::vector<llvm::Value*> arguments;
        // Arguments are evaluated in parameter order, not in the order written: for parameters a
        // and b, the call (b=g(), a=h()) runs h first.
        for (size_t i = 0; i < ordered.size(); ++i) {
            llvm::Value* value = visitExpression(ordered[i]);
            llvm::Type* parameter = callee->getFunctionType()->getParamType(i);
            if (!value) value = llvm::Constant::getNullValue(parameter);
            value = adaptToKind(value, s.params[i], ordered[i]);
            // The first conversion follows the inferred kind, this one the declared IR type. They
            // can differ for a receiver, which is declared as a pointer even when its kind is
            // Dynamic.
            if (value->getType() != parameter) value = adaptArgument(value, parameter);
            arguments.push_back(value);
        }
        llvm::Value* result = builder.CreateCall(callee, arguments, "calltmp");
        // Has to follow the call directly, before the result is used or another call is made,
        // because a failed callee leaves its error for this check to take.
        emitPendingErrorCheck();
        return result;
    }
    if (!callee && namedValues.count(name)) {
        // A temporary access node lets the variable be read through the usual visitor. It takes
        // the call's line so that a report about it points there.
        VariableAccess variable(name);
        variable.line = call->line;
        return emitValueCall(visitVariableAccess(&variable), call);
    }
    if (!callee) callee = moduleFunction(name);
    if (!callee) பிழை(kNotCallable, call->line, "அழைக்க முடியாத செயல்: " + name);
    auto declared = functionParams.find(name);
    if (declared != functionParams.end() && declared->second.size() != call->arguments.size()) {
        பிழை(kArgumentCountMismatch, call->line,
             argumentCountDetail(name, std::to_string(declared->second.size()), call->arguments.size()));
    }

    llvm::FunctionType* type = callee->getFunctionType();
    builtin_kinds::requireLibraryArgumentCount(*this, *call, name, type);
    std::vector<llvm::Value*> arguments;
    for (auto const& argument : call->arguments) {
        Expression const* node = argument.get();
        // On this path a named argument's name is ignored and its value is used at the place where
        // it was written.
        if (auto const* named = as<NamedArgumentExpression>(node)) node = named->value.get();
        llvm::Value* value = visitExpression(node);
        if (!value) return nullptr;
        // arguments.size() is the index of the parameter being filled. Extra arguments of a
        // variadic function have no parameter type and are passed without adaptation.
        if (arguments.size() < type->getNumParams()) {
            llvm::Type* parameter = type->getParamType(arguments.size());
            // Checked before adaptArgument, while the value still has its own type.
            if (parameter->isPointerTy()) builtin_kinds::requireLibraryPointer(*this, *call, value, node);
            if (value->getType() != parameter) value = adaptArgument(value, parameter);
        }
        arguments.push_back(value);
    }
    if (arguments.size() < type->getNumParams()) return nullptr;  // too few for a function of the module
    // LLVM does not allow a name on a void result, so this call is made without one. The null
    // return tells the caller there is no value.
    if (type->getReturnType()->isVoidTy()) {
        builder.CreateCall(callee, arguments);
        return nullptr;
    }
    return builder.CreateCall(callee, arguments, "calltmp");
}
