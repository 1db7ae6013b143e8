// The IR shape of program functions, methods, structures and lambdas: the names and types other code finds them by.
#include <gtest/gtest.h>

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Function.h>
#include <llvm/Support/raw_ostream.h>

#include "tests/llvm/program_runner.h"

namespace {
// Renders a type in IR syntax so that a whole signature can be compared as one string, such as
// "i64 (ptr, i64)". The stream buffers its writes, and str() flushes them into text before the
// result is returned.
std::string typeText(llvm::Type const* type) {
    std::string text;
    llvm::raw_string_ostream stream(text);
    type->print(stream);
    return stream.str();
}

// The source shared by the three tests below, so an edit here can change the expected names,
// layouts and output together. ஆ inherits from அ, repeats its field y and adds z, while வெறுமை has
// a method but no fields.
const char* const kProgram =
    "செயல் கூட்டல்(a, b):\n"
    "    திரும்பு a கூட்டு b\n"
    "செயல் பரப்பு(r):\n"
    "    திரும்பு 3.14 பெருக்கு r பெருக்கு r\n"
    "செயல் சுட்டு(self):\n"
    "    திரும்பு 0\n"
    "கட்டமைப்பு அ:\n"
    "    x = 1\n"
    "    y = \"உரை\"\n"
    "    செயல் காட்டு(தான், n):\n"
    "        திரும்பு n\n"
    "கட்டமைப்பு ஆ(அ):\n"
    "    y = \"வேறு\"\n"
    "    z = 2.5\n"
    "கட்டமைப்பு வெறுமை:\n"
    "    செயல் துவக்கம்(தான்):\n"
    "        விடு\n"
    "இ = (p, q) => p கூட்டு q\n"
    "வெ = வெறுமை()\n"
    "அச்சிடு கூட்டல்(1, 2), பரப்பு(2.5), ஆ().காட்டு(3), இ(1, 2)\n";

// Integer-only functions stay plain i64 calls; a decimal parameter and result
// travel as double; receivers and parameters named self are pointers.
TEST(FunctionsInIR, NamesAndTypes) {
    llvm_test::withGenerator(kProgram, [](LLVMGenerator& generator) {
        generator.generate();
        llvm::Module& module = *generator.module;
        llvm::Function* add = module.getFunction("fn_கூட்டல்");
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(typeText(add->getFunctionType()), "i64 (i64, i64)");
        EXPECT_EQ(add->getArg(0)->getName(), "a");
        EXPECT_EQ(add->getEntryBlock().getName(), "தொடக்க_பிளாக்");
        EXPECT_EQ(typeText(module.getFunction("fn_பரப்பு")->getFunctionType()), "double (double)");
        EXPECT_EQ(typeText(module.getFunction("fn_சுட்டு")->getFunctionType()), "i64 (ptr)");
        llvm::Function* method = module.getFunction("fn_அ_காட்டு");
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(typeText(method->getFunctionType()), "i64 (ptr, i64)");
        EXPECT_NE(module.getFunction("fn_வெறுமை_துவக்கம்"), nullptr);
        // Lambdas are looked up by prefix because the rest of the name is not fixed here. The loop
        // keeps the last match, which is enough while kProgram holds a single lambda.
        llvm::Function* lambda = nullptr;
        for (llvm::Function& f : module)
            if (f.getName().startswith("lambda_")) lambda = &f;
        ASSERT_NE(lambda, nullptr);
        EXPECT_TRUE(lambda->hasInternalLinkage());
        // The source lambda takes only p and q, so the leading ptr is a parameter the generator
        // adds in front of them.
        EXPECT_EQ(typeText(lambda->getFunctionType()), "i64 (ptr, i64, i64)");
    });
}

// A child's layout starts with its parent's fields; a field it repeats keeps the parent's place.
TEST(FunctionsInIR, StructureLayouts) {
    llvm_test::withGenerator(kProgram, [](LLVMGenerator& generator) {
        generator.generate();
        auto* parent = llvm::StructType::getTypeByName(generator.context, "கட்டமைப்பு_அ");
        auto* child = llvm::StructType::getTypeByName(generator.context, "கட்டமைப்பு_ஆ");
        auto* empty = llvm::StructType::getTypeByName(generator.context, "கட்டமைப்பு_வெறுமை");
        ASSERT_TRUE(parent && child && empty);
        // Puts a space after each element, the last one included, which is why the expected
        // strings end in a space.
        auto elements = [](llvm::StructType* type) {
            std::string text;
            for (llvm::Type* element : type->elements()) text += typeText(element) + " ";
            return text;
        };
        EXPECT_EQ(elements(parent), "i64 ptr ");
        // y stays second, where அ placed it, and only the new field z is appended, as the double.
        EXPECT_EQ(elements(child), "i64 ptr double ");
        EXPECT_EQ(empty->getNumElements(), 0u);
    });
}

TEST(FunctionsInIR, ProgramRuns) {
    auto result = llvm_test::runProgram(kProgram);
    EXPECT_EQ(result.status, 0) << result;
    // Values print with nothing between them: 1 + 2 gives 3, 3.14 * 2.5 * 2.5 gives 19.625000,
    // then the method and the lambda each give 3.
    EXPECT_EQ(result.out, "319.62500033\n") << result;
}
}  // namespace
