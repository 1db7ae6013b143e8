// The declaration room: signature letters, declarations and private constant texts.
#include "codegen/helper_function.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

// Turns the letters of a declaration table into IR types. signatureType applies it to the result
// and to each parameter, and declareFunction uses that type to enter a row in the module. For
// example, result 'l' with parameters "pd" gives i64 (ptr, double). An unknown letter gives null,
// which is no valid type for a signature.
llvm::Type* signatureLetterType(llvm::LLVMContext& context, char letter) {
    switch (letter) {
        case 'v': return llvm::Type::getVoidTy(context);
        case 'p': return llvm::PointerType::get(context, 0);
        case 'l': return llvm::Type::getInt64Ty(context);
        case 'i': return llvm::Type::getInt32Ty(context);
        case 'b': return llvm::Type::getInt8Ty(context);
        case 't': return llvm::Type::getInt1Ty(context);
        case 'd': return llvm::Type::getDoubleTy(context);
        case 'f': return llvm::Type::getFloatTy(context);
        default: return nullptr;
    }
}

llvm::FunctionType* signatureType(llvm::LLVMContext& context, char result, std::string_view params,
                                  bool variadic) {
    std::vector<llvm::Type*> parameterTypes;
    for (char letter : params) parameterTypes.push_back(signatureLetterType(context, letter));
    return llvm::FunctionType::get(signatureLetterType(context, result), parameterTypes, variadic);
}

llvm::Constant* addGlobalText(llvm::Module& module, std::string const& bytes, std::string const& name) {
    // The last argument appends the NUL, so "ab" takes three bytes.
    llvm::Constant* data = llvm::ConstantDataArray::getString(module.getContext(), bytes, true);
    auto* global = new llvm::GlobalVariable(module, data->getType(), true, llvm::GlobalValue::PrivateLinkage,
                                            data, name);
    // Marks the address as insignificant, which lets equal texts be merged; code must not tell
    // texts apart by address.
    global->setUnnamedAddr(llvm::GlobalValue::UnnamedAddr::Global);
    global->setAlignment(llvm::Align(1));
    return global;
}

llvm::Function* declareFunction(llvm::Module& module, Declaration const& row) {
    llvm::FunctionType* type = signatureType(module.getContext(), row.result, row.params, row.variadic);
    // An existing function is returned with the type it already has, even if the row differs. The
    // cast requires the name to belong to a function.
    return llvm::cast<llvm::Function>(module.getOrInsertFunction(row.name, type).getCallee());
}
