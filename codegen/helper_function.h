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
    // Its 64-bit numbers are C sizes or longs, which are 32-bit on wasm32:
    // a web module calls it through the runtime's shim that takes them 64-bit.
    bool wordSized = false;
};

// A private constant NUL-terminated text of the module; its address.
llvm::Constant* addGlobalText(llvm::Module& module, std::string const& bytes, std::string const& name);

// The run-time helpers every console module may call (library_declarations.cpp).
extern const Declaration kRuntimeFunctions[];
extern const size_t kRuntimeFunctionCount;

// Declares the function unless the module holds it already (get-or-insert).
llvm::Function* declareFunction(llvm::Module& module, Declaration const& row);

// The prefix of the web runtime's shims of the word-sized C functions ("irvam_libc_malloc").
extern const char* const kWebLibcShimPrefix;

// Points every word-sized C function the module declares at its web runtime shim.
void routeWordSizedCallsThroughShims(llvm::Module& module);
