// The declaration room: function signatures written as letters, and tables of declarations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <llvm/IR/Function.h>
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

// The run-time helpers every console module may call (library_declarations.cpp).
extern const Declaration kRuntimeFunctions[];
extern const size_t kRuntimeFunctionCount;

// Declares the function unless the module holds it already (get-or-insert).
llvm::Function* declareFunction(llvm::Module& module, Declaration const& row);
