// The text and file built-ins at IR level: web-mode runtime calls, unread arguments, dynamic texts and paths.
#include <gtest/gtest.h>

#include "tests/llvm/program_runner.h"

namespace {
// The verified web-mode module's IR text, printed by the child.
llvm_test::RunResult webIrOf(std::string const& source) {
    return llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.webMode = true;
            generator.generate();
            std::cout << generator.getIRString();
        });
    });
}

bool holds(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }
}  // namespace

// Substring and to-text go to the web runtime with the argument roles and widths it takes.
TEST(TextBuiltinsWeb, SubstringAndToTextCallTheRuntime) {
    auto result = webIrOf(
        "ச = \"தமிழ்\"\n"
        "அ = பகுதி(ச, 1, 2)\n"
        "ஆ = பகுதி(ச)\n"
        "இ = சரம்(41 கூட்டு 1)\n"
        "ஈ = சரம்(2.5)\n"
        "உ = சரம்(மெய்)\n");
    ASSERT_EQ(result.status, 0) << result;
    EXPECT_TRUE(holds(result.out, "call ptr @irvam_ui_str_sub(ptr")) << result.out;
    EXPECT_TRUE(holds(result.out, "declare ptr @irvam_ui_str_sub(ptr, i32, i32)")) << result.out;
    EXPECT_TRUE(holds(result.out, "i32 1000000000)")) << "the whole rest when no length is given";
    EXPECT_TRUE(holds(result.out, "call ptr @irvam_ui_any_to_str(i64")) << result.out;
    EXPECT_TRUE(holds(result.out, "call ptr @irvam_ui_flt_to_str(double 2.5")) << result.out;
    EXPECT_TRUE(holds(result.out, "call i64 @__tamil_truth_value(")) << "a truth value is its word, not a number";
    EXPECT_FALSE(holds(result.out, "call ptr @__tamil_utf8_substr")) << "no console helper in web mode";
}

// The case loop and the trimming loops are the generator's own, with their named blocks and slots.
TEST(TextBuiltinsConsole, CaseAndTrimmingLoopsAreEmittedInline) {
    auto result = llvm_test::irOf(
        "அச்சிடு பெரியஎ(\"a\"), சிறியஎ(\"B\"), சுத்தம்(\" c \")\n"
        "அச்சிடு சரம்(), பகுதி(), மாற்று(\"அ\"), தேடு(\"அ\")\n");
    ASSERT_EQ(result.status, 0) << result;
    for (const char* name : {"up_loop:", "up_body:", "up_done:", "low_loop:", "s_chk:", "e_chk:", "%up_i = alloca i64",
                             "%trim_start = alloca i64", "@str_empty", "@empty_sub", "@rep_empty", "call i32 @toupper"})
        EXPECT_TRUE(holds(result.out, name)) << name;
}

// Arguments past those a built-in reads are not evaluated (no error either);
// a valueless fewer-argument form gives its fixed value.
TEST(TextBuiltinsConsole, ArgumentsBeyondThoseReadAreNotEvaluated) {
    auto result = llvm_test::runProgram(
        "செயல் சொல்(x):\n"
        "    அச்சிடு \"மதிப்பிட்டது \" கூட்டு x\n"
        "    திரும்பு x\n"
        "அச்சிடு பெரியஎ(\"ab\", சொல்(1)), \" \", தேடு(\"ab\", \"b\", சொல்(2)), \" \", சரம்(5, சொல்(3))\n"
        "அச்சிடு கோப்பு_அளவு(\"இல்லாதது\", சொல்(4)), \" \", பிரி(\"அ ஆ\", \" \", சொல்(5))\n"
        "அச்சிடு \"[\", பிரி(), \"] \", நீளம்(பிரி())\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "AB 1 5\n-1 [அ, ஆ]\n[[]] 1\n") << result;
}

// Texts and paths held as dynamic values (elements, map values, arguments of
// unknown kind) are used as texts, and numbers there as their digits.
TEST(TextBuiltinsConsole, DynamicValuesAreTextsWhereTheyHoldTexts) {
    auto result = llvm_test::runProgram(
        "செயல் பெரிதாக்கு(x):\n"
        "    திரும்பு பெரியஎ(x) கூட்டு சரம்(x)\n"
        "உ = [\"ab\", 7, \" cd \", 1.5]\n"
        "அ = {\"சொல்\": \"xyz\"}\n"
        "அச்சிடு சரம்(உ[0]), \" \", சரம்(உ[1]), \" \", சரம்(உ[3]), \" \", சரம்(அ[\"சொல்\"])\n"
        "அச்சிடு பெரியஎ(உ[0]), \" \", தேடு(அ[\"சொல்\"], \"z\"), \" [\", சுத்தம்(உ[2]), \"] \", பகுதி(அ[\"சொல்\"], 1)\n"
        "அச்சிடு மாற்று(உ[0], \"a\", உ[1]), \" \", பிரி(அ[\"சொல்\"], \"y\"), \" \", பெரிதாக்கு(\"ef\"), \" \", பெரிதாக்கு(3)\n"
        "அச்சிடு கோப்பு_அளவு(உ[1]), \" \", கோப்பு_உள்ளதா(அ[\"சொல்\"])\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out,
              "ab 7 1.500000 xyz\n"
              "AB 2 [cd] yz\n"
              "7b [x, z] EFef 33\n"
              "-1 பொய்\n")
        << result;
}
