// The web runtime room: the generator's declarations of every web runtime function, made from the interface description.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/Support/ErrorHandling.h>

#include <cstdint>
#include <type_traits>

#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"
#include "codegen/web_runtime_interface.h"

namespace {

template <class>
constexpr bool kUnsupportedType = false;

// The signature letter of a C type of the interface description.
template <class T>
constexpr char signatureLetter() {
    if constexpr (std::is_void_v<T>) return 'v';
    else if constexpr (std::is_pointer_v<T>) return 'p';
    else if constexpr (std::is_same_v<T, float>) return 'f';
    else if constexpr (std::is_same_v<T, double>) return 'd';
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) return 'i';
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) return 'l';
    else static_assert(kUnsupportedType<T>, "the web interface passes only float, double, int32_t, int64_t and pointers");
}

template <class Function>
struct SignatureLetters;

template <class Result, class... Parameters>
struct SignatureLetters<Result(Parameters...)> {
    static constexpr char resultLetter = signatureLetter<Result>();
    static constexpr char parameterLetters[] = {signatureLetter<Parameters>()..., '\0'};
};

#define IRVAM_WEB_ROW(result, name, params) \
    {#name, SignatureLetters<result params>::resultLetter, SignatureLetters<result params>::parameterLetters},

// Declared in every module, in the description's order; only a web build supplies them.
const Declaration kEveryModule[] = {
#define IRVAM_WEB_SCRIPT_CALL IRVAM_WEB_ROW
#define IRVAM_WEB_STUB IRVAM_WEB_ROW
#define IRVAM_WEB_DECLARED IRVAM_WEB_ROW
#include "runtime/web/web_interface.def"
};

// Declared only in modules that call them (get-or-insert), so other modules stay as they were.
const Declaration kOnDemand[] = {
#define IRVAM_WEB_ON_DEMAND IRVAM_WEB_ROW
#include "runtime/web/web_interface.def"
};

#undef IRVAM_WEB_ROW

Declaration const* webRuntimeRow(std::string_view name) {
    for (Declaration const& row : kEveryModule)
        if (name == row.name) return &row;
    for (Declaration const& row : kOnDemand)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

std::vector<Declaration> webRuntimeDeclarations() {
    std::vector<Declaration> rows(std::begin(kEveryModule), std::end(kEveryModule));
    rows.insert(rows.end(), std::begin(kOnDemand), std::end(kOnDemand));
    return rows;
}

llvm::Function* webRuntimeFunction(Emitter& generator, std::string_view name) {
    Declaration const* row = webRuntimeRow(name);
    // A name outside the description is the generator's own fault: it would link to nothing.
    if (!row) llvm::report_fatal_error("not a web runtime function: " + llvm::Twine(name));
    return declareFunction(*generator.module, *row);
}

void LLVMGenerator::setupWebUIRuntime() {
    for (Declaration const& row : kEveryModule) declareFunction(*module, row);
    if (!module->getGlobalVariable("g_vg", true)) {
        new llvm::GlobalVariable(*module, ptrTy(), false, llvm::GlobalValue::InternalLinkage,
                                 llvm::ConstantPointerNull::get(ptrTy()), "g_vg");
    }
}
