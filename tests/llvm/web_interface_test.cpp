// The generator's side of the web interface description: its declarations are the description's C prototypes, and generated calls use them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Instructions.h>
#include <llvm/Support/raw_ostream.h>

#include "codegen/llvm_generator.h"
#include "codegen/web_runtime_interface.h"
#include "tests/llvm/ui_test_support.h"

namespace {

// The LLVM type of a C type of the description, mapped here by its exact type rather than by size, so that
// a fault in the generator's own mapping shows.
template <class T>
llvm::Type* llvmTypeOf(llvm::LLVMContext& context) {
    // Every pointer becomes the one opaque pointer type of address space 0, so rows that differ
    // only in what they point to look the same here. The static_assert at the end depends on T, so
    // it fires only when a row uses a type with no branch.
    if constexpr (std::is_void_v<T>) return llvm::Type::getVoidTy(context);
    else if constexpr (std::is_pointer_v<T>) return llvm::PointerType::get(context, 0);
    else if constexpr (std::is_same_v<T, float>) return llvm::Type::getFloatTy(context);
    else if constexpr (std::is_same_v<T, double>) return llvm::Type::getDoubleTy(context);
    else if constexpr (std::is_same_v<T, int32_t>) return llvm::Type::getInt32Ty(context);
    else if constexpr (std::is_same_v<T, int64_t>) return llvm::Type::getInt64Ty(context);
    else static_assert(!sizeof(T), "a type the description may not use");
}

// Left undefined on purpose: a row whose type is no function type matches no specialization and
// fails to compile.
template <class Function>
struct Prototype;

// Takes a C function type apart into result and parameters. Prototype<void(float, int32_t)>::type
// gives the LLVM type void (float, i32).
template <class Result, class... Parameters>
struct Prototype<Result(Parameters...)> {
    static llvm::FunctionType* type(llvm::LLVMContext& context) {
        // The false means not variadic. LLVM keeps one FunctionType object for each signature in a
        // context, so two types made from the same context can be compared by address, as
        // strayRuntimeUses does.
        return llvm::FunctionType::get(llvmTypeOf<Result>(context), {llvmTypeOf<Parameters>(context)...}, false);
    }
};

// Holds a function that makes the type rather than the type itself: LLVM types belong to a
// context, and the table is filled before a test has one.
struct Row {
    const char* name;
    llvm::FunctionType* (*type)(llvm::LLVMContext&);
};

// The params argument brings its own parentheses, so putting it after the result spells a function
// type: (void, f, (int32_t)) becomes {"f", &Prototype<void (int32_t)>::type}.
#define IRVAM_TEST_ROW(result, name, params) {#name, &Prototype<result params>::type},
// Every function generated code may call, in the description's order.
const Row kGeneratorRows[] = {
#define IRVAM_WEB_SCRIPT_CALL IRVAM_TEST_ROW
#define IRVAM_WEB_STUB IRVAM_TEST_ROW
#define IRVAM_WEB_DECLARED IRVAM_TEST_ROW
#define IRVAM_WEB_ON_DEMAND IRVAM_TEST_ROW
#include "runtime/web/web_interface.def"
};
#undef IRVAM_TEST_ROW

// Gives nullptr for a name the description does not have, which callers must check before they use
// the row.
Row const* rowNamed(llvm::StringRef name) {
    for (Row const& row : kGeneratorRows)
        if (name == row.name) return &row;
    return nullptr;
}

std::string typeText(llvm::Type const* type) {
    std::string text;
    llvm::raw_string_ostream out(text);
    type->print(out);
    return out.str();
}

// A file that cannot be opened gives the empty text, not an error.
std::string readFile(std::filesystem::path const& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The checks inside the lambda report by printing, and the text comes back in result.out. The last
// expectation allows the count line and nothing else, so a single mismatch line fails the test and
// shows itself in the message.
TEST(WebInterface, GeneratorDeclaresEveryRowWithItsPrototypesType) {
    auto result = ui_test::generateWeb(ui_test::webApp("உரை(\"அ\")"), [](LLVMGenerator& g) {
        std::vector<Declaration> declared = webRuntimeDeclarations();
        std::cout << "rows " << std::size(kGeneratorRows) << " declared " << declared.size() << "\n";
        // Stops at the shorter of the two lists, so that a missing or extra declaration cannot
        // lead to a read past the end. The counts printed above reveal the difference in length.
        for (size_t i = 0; i < declared.size() && i < std::size(kGeneratorRows); ++i)
            if (std::string(declared[i].name) != kGeneratorRows[i].name)
                std::cout << "row " << i << ": " << declared[i].name << " for " << kGeneratorRows[i].name << "\n";
        for (Row const& row : kGeneratorRows) {
            llvm::Function* function = webRuntimeFunction(g, row.name);
            std::string const made = typeText(function->getFunctionType());
            // The type is built in the module's own context. Both sides are compared as text,
            // which is also what the mismatch line prints.
            std::string const written = typeText(row.type(g.module->getContext()));
            if (made != written) std::cout << row.name << ": " << made << " for " << written << "\n";
        }
    });
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "rows " + std::to_string(std::size(kGeneratorRows)) + " declared " +
                              std::to_string(std::size(kGeneratorRows)) + "\n");
}

// Every runtime function a generated module holds is a row of the description with the row's type, and every
// call of it passes that type: a call site that spelled its own signature would disagree here.
std::string strayRuntimeUses(llvm::Module const& module) {
    std::string out;
    for (llvm::Function const& function : module) {
        llvm::StringRef const name = function.getName();
        bool const runtimeName = name.startswith("irvam_") || name.startswith("emscripten_") ||
                                 name.startswith("nvg") || name.startswith("glfw");
        // Only declarations count as runtime functions: one with a body in the module is the
        // module's own, whatever its name.
        if (!function.isDeclaration() || !runtimeName) continue;
        Row const* row = rowNamed(name);
        if (!row) {
            // The word-sized C library functions go through shims of a table of their own.
            if (!name.startswith(kWebLibcShimPrefix)) out += name.str() + ": not in the description\n";
            continue;
        }
        // Made in the module's context, without which the address comparisons below would differ
        // even for equal signatures.
        llvm::FunctionType* const written = row->type(module.getContext());
        if (function.getFunctionType() != written)
            out += name.str() + ": declared " + typeText(function.getFunctionType()) + "\n";
        // A user may also be a store, or a call that merely passes the function as an argument.
        // Comparing the called operand keeps those out, so only calls of the function itself are
        // checked against the row.
        for (llvm::User const* user : function.users())
            if (auto const* call = llvm::dyn_cast<llvm::CallInst>(user))
                if (call->getCalledOperand() == &function && call->getFunctionType() != written)
                    out += name.str() + ": called as " + typeText(call->getFunctionType()) + "\n";
    }
    // Empty when every declaration and call agrees; otherwise one line for each disagreement.
    return out;
}

// Most widget kinds, named state, links and anchors in one application.
const char* const kEveryKindBody =
    "நெடுவரிசை(\n"
    "            உரை(\"அ\" கூட்டு 1)\n"
    "            பொத்தான்(\"ஆ\", அழுத்தினால்: காட்சி_நிலை.திறந்தது = மெய்)\n"
    "            பெட்டி(பின்னணி: \"#3366CC\", வளைவு: 6, உரை(\"இ\"))\n"
    "            படம்(\"a.png\")\n"
    "            வட்டபடம்(ஆரம்: 30)\n"
    "            அடுக்கி(உரை(\"ஈ\"))\n"
    "            கிடைவரிசை(உரை(\"உ\"), உரை(\"ஊ\"))\n"
    "            மடிப்பு(இவெ(அகலம்: 50, உயரம்: 40))\n"
    "            கட்டம்_காட்சி(படம்(), படம்())\n"
    "            பட்டியல்_காட்சி(உரை(\"எ\"), உரை(\"ஏ\"))\n"
    "            உரைபெட்டி(உரை: \"ஐ\")\n"
    "            கடவுமறை(\"ஒ\")\n"
    "            தேர்வுபெட்டி(உரை: \"ஓ\")\n"
    "            மாற்றி(உரை: \"ஔ\")\n"
    "            வட்டத்தேர்வு(உரை: \"க\", குழு: \"g\")\n"
    "            அளவி(மதிப்பு: 40)\n"
    "            தத்தல்(தத்தல்_உருப்படி(உரை: \"ங\"))\n"
    "            பிரிப்பான்()\n"
    "            முன்னேற்றவரி(மதிப்பு: 0.5)\n"
    "            அட்டை(உரை(\"ச\"))\n"
    "        )";

TEST(WebInterface, GeneratedModulesCallOnlyDescribedFunctionsWithTheirTypes) {
    std::vector<std::string> sources = {ui_test::webApp(kEveryKindBody, "        நிலை_அமை(\"x\", 1)\n")};
    // Each entry directly in the folder becomes a source, whatever its extension, so an
    // application added there is covered without a change here.
    for (auto const& entry : std::filesystem::directory_iterator(std::string(IRVAM_SOURCE_DIR) + "/tests/browser/apps"))
        sources.push_back(readFile(entry.path()));
    for (std::string const& source : sources) {
        // A module in order prints nothing, which is why the output is expected to be empty. The
        // source goes into the failure message, because the loop gives no other sign of which
        // application failed.
        auto result = ui_test::generateWeb(source, [](LLVMGenerator& g) { std::cout << strayRuntimeUses(*g.module); });
        EXPECT_EQ(result.status, 0) << result << source;
        EXPECT_EQ(result.out, "") << source;
    }
}

}  // namespace
