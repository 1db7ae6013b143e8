// The generator's state room: construction, types, stack slots, source lines, diagnostics and IR text.
#include <iostream>
#include <sstream>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/Support/raw_ostream.h>

#include "codegen/llvm_generator.h"
#include "diagnostics/catalogue.h"
#include "diagnostics/hostdiag.h"
#include "parser/ast_statements.h"

namespace {
const char* const kModuleName = "இர்வம்_இயந்திரம்";
// The name under which zeroValue finds its shared word again, so a module holds one at most.
const char* const kEmptyValueName = "__tamil_empty_value";

// Opaque pointers must be on before the first type exists, so the switch sits
// in the module's initialiser, which runs right after the context is built.
std::unique_ptr<llvm::Module> makeModule(llvm::LLVMContext& context) {
    context.enableOpaquePointers();
    return std::make_unique<llvm::Module>(kModuleName, context);
}
}  // namespace

LLVMGenerator::LLVMGenerator(Program const& program,
                             std::map<std::string, std::vector<Param>> const& functionParams,
                             std::map<std::string, StructDefinitionStatement*> const& structDefs,
                             std::map<std::string, AbstractStructDefinitionStatement*> const& abstractStructDefs,
                             std::string const& source, std::string const& fileName)
    : Emitter(program, structDefs),
      source(source),
      fileName(fileName),
      abstractStructDefs(abstractStructDefs),
      functionParams(functionParams) {}

// Keeps the address of the program, which must outlive the generator. The module and builder are
// made from context, so that member has to be declared before them.
Emitter::Emitter(Program const& program, std::map<std::string, StructDefinitionStatement*> const& structDefs)
    : program(&program), module(makeModule(context)), builder(context), structDefs(structDefs) {}

// Members go in reverse order: the module before its context.
Emitter::~Emitter() = default;
LLVMGenerator::~LLVMGenerator() = default;

// Integers and kinds not yet known share the default i64, the same width that holds a dynamic
// value.
llvm::Type* LLVMGenerator::getLLVMType(VarType t) {
    switch (t) {
        case VarType::DOUBLE: return doubleTy();
        case VarType::STRING:
        case VarType::TIME:
        case VarType::LIST:
        case VarType::OBJECT:
        case VarType::MAP: return ptrTy();
        case VarType::BOOL: return i1Ty();
        default: return i64Ty();
    }
}

// Uses a builder of its own, so the main insertion point stays where it is. A slot in the entry
// block is allocated once per call of the function; placed at the point of use inside a loop, it
// would take more stack on each round.
llvm::AllocaInst* LLVMGenerator::createEntryBlockAlloca(llvm::Function* function, std::string const& name,
                                                        llvm::Type* type) {
    llvm::BasicBlock& entry = function->getEntryBlock();
    llvm::IRBuilder<> placer(&entry, entry.begin());
    return placer.CreateAlloca(type, nullptr, name);
}

// Opaque pointers do not carry the type they point to, so it is read from the slot itself. A slot
// must be a global or an alloca; the cast accepts nothing else.
llvm::Type* LLVMGenerator::variableSlotType(llvm::Value* slot) {
    if (auto* global = llvm::dyn_cast<llvm::GlobalVariable>(slot)) return global->getValueType();
    return llvm::cast<llvm::AllocaInst>(slot)->getAllocatedType();
}

llvm::Constant* LLVMGenerator::zeroValue(llvm::Type* type) {
    // A pointer's zero is the address of a readable word rather than null, so code that reads an
    // empty text or a count through it finds 0.
    if (!type->isPointerTy()) return llvm::Constant::getNullValue(type);
    // One zero word: its first byte ends an empty text, and read as a count
    // it holds no entries. Never registered, so nothing writes to it.
    llvm::GlobalVariable* word = module->getGlobalVariable(kEmptyValueName, true);
    // The lookup passes true to include private globals. Without that the word would not be found,
    // and each call would add another.
    if (!word)
        word = new llvm::GlobalVariable(*module, i64Ty(), true, llvm::GlobalValue::PrivateLinkage,
                                        llvm::ConstantInt::get(i64Ty(), 0), kEmptyValueName);
    return word;
}

bool LLVMGenerator::isTopLevelFunction(llvm::Function const* function) const {
    return topLevelFunctions.count(function) != 0;
}

// Lines count from 1: for n = 2 the first line brings n to 1 and the second to 0, which returns
// it. Zero, a negative number or one past the end gives an empty text.
std::string LLVMGenerator::getLineText(int n) {
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        if (--n == 0) return line;
    }
    return "";
}

// Looks the code up in the catalogue for its message and advice, and adds the detail in brackets
// when there is one. A code the catalogue lacks ends the process with status 1.
void LLVMGenerator::பிழை(std::string const& code, int line, std::string const& detail) {
    auto entry = பிழை_அகராதி.find(code);
    if (entry == பிழை_அகராதி.end()) {
        std::cerr << "ஞவ-399: அறியப்படாத பிழை (" << code << ")" << std::endl;
        std::exit(1);
    }
    std::string message = entry->second.செய்தி;
    if (!detail.empty()) message += " (" + detail + ")";
    ErrorHandler::அறிக்கை(பிழைவகை::பொருள், code, message, fileName, line, getLineText(line),
                          entry->second.தீர்வு);
}

void LLVMGenerator::printIR() {
    // compileForThisProcess gives up the module once the objects are made, so there may be nothing
    // left to print.
    if (!module) return;
    module->print(llvm::outs(), nullptr);
    llvm::outs().flush();
}

std::string LLVMGenerator::getIRString() {
    std::string text;
    if (!module) return text;
    llvm::raw_string_ostream stream(text);
    module->print(stream, nullptr);
    // Makes sure buffered output has reached text before it is returned.
    stream.flush();
    return text;
}
