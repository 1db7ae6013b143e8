// The helper-building room: signatures written as letters, and a builder for the module's own functions.
#pragma once

#include <string>
#include <string_view>

#include <llvm/IR/Function.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Module.h>

// Signature letters: v void, p ptr, l i64, i i32, b i8, t i1, d double, f float.
llvm::Type* signatureLetterType(llvm::LLVMContext& context, char letter);
llvm::FunctionType* signatureType(llvm::LLVMContext& context, char result, std::string_view params,
                                  bool variadic = false);

// One row of a declaration table.
struct Declaration {
    const char* name;
    char result;
    const char* params;
    bool variadic = false;
};

// A private constant NUL-terminated text of the module; its address.
llvm::Constant* addGlobalText(llvm::Module& module, std::string const& bytes, std::string const& name);

// Declares the function unless the module holds it already (get-or-insert).
llvm::Function* declareFunction(llvm::Module& module, Declaration const& row);

// An internal function of the module with a builder of its own, which starts
// in the block "entry"; the generator's builder keeps its position.
class HelperFunction {
public:
    // Uses the module's declaration of that name when there is one, so that
    // helpers that call each other can be declared before their bodies exist.
    HelperFunction(llvm::Module& module, std::string const& name, llvm::FunctionType* type);

    llvm::Function* function;
    llvm::IRBuilder<> b;

    // Printing and other cold helpers are compiled on the code generator's
    // fast path: they run once per printed value, while the in-process run
    // would otherwise spend most of its start-up optimising them.
    void markCold() {
        function->addFnAttr(llvm::Attribute::NoInline);
        function->addFnAttr(llvm::Attribute::OptimizeNone);
    }

    llvm::Argument* arg(unsigned index) { return function->getArg(index); }
    llvm::BasicBlock* block(std::string const& name);
    llvm::Function* callee(std::string const& name) { return function->getParent()->getFunction(name); }
    llvm::PointerType* ptr() { return llvm::PointerType::get(function->getContext(), 0); }
    llvm::Constant* i64(int64_t value) { return b.getInt64(static_cast<uint64_t>(value)); }
    // The address of 64-bit word `index` counted from `base`.
    llvm::Value* word(llvm::Value* base, llvm::Value* index, std::string const& name = "");
    // A private constant text of the module.
    llvm::Constant* text(std::string const& bytes, std::string const& name) {
        return addGlobalText(*function->getParent(), bytes, name);
    }
};
