// Integers that look like addresses stay numbers: printing, joining and equality never read through them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "tests/llvm/program_runner.h"
#include "tests/support/comma_locale.h"

namespace {
using llvm_test::runProgram;

// Numbers inside and around the old address window; none of them is a block
// the program made (0x7FFFFFFFFFF8 lies near the top of the stack region).
TEST(DynamicValues, AddressLikeNumbersPrintAsNumbers) {
    auto result = runProgram(
        "x = [4194304, 4194312, 140737488355320, 94000000000000, கழி 1, 0]\n"
        "அச்சிடு x\n"
        "v = x[2]\n"
        "அச்சிடு \"v=\" கூட்டு v, \" \", v சமம் 140737488355320, \" \", x[1] சமம் x[1]\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out,
              "[4194304, 4194312, 140737488355320, 94000000000000, -1, 0]\n"
              "v=140737488355320 மெய் மெய்\n")
        << result;
}

// A text or list taken out of a list meets arithmetic by its kind: a text
// joins, a list is the coded error; neither is ever used as an address.
TEST(DynamicValues, ElementsMeetArithmeticByTheirKind) {
    auto joined = runProgram(
        "s = [\"abc\"]\n"
        "p = s[0]\n"
        "q = p கூட்டு 1\n"
        "அச்சிடு q, \" \", p, \" \", \"<\" கூட்டு p கூட்டு \">\", \" \", [q]\n"
        "அச்சிடு q சமம் \"abc1\", p சமம் s[0], q சமம் p\n");
    ASSERT_EQ(joined.status, 0) << joined;
    EXPECT_EQ(joined.out, "abc1 abc <abc> [abc1]\nமெய்மெய்பொய்\n") << joined;

    auto refused = runProgram(
        "a = [5]\n"
        "b = [a]\n"
        "n = b[0]\n"
        "முயற்சி:\n"
        "    m = n கூட்டு 8\n"
        "பிடி பிழை:\n"
        "    அச்சிடு பிழை\n"
        "அச்சிடு b, \" \", n\n");
    ASSERT_EQ(refused.status, 0) << refused;
    EXPECT_EQ(refused.out, "ஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!\n[[5]] [5]\n")
        << refused;
}

// Thousands of blocks and texts: the registry grows and still knows every one.
TEST(DynamicValues, ManyBlocksStayKnown) {
    auto result = runProgram(
        "i = 0\n"
        "x = []\n"
        "சுற்று i சிறிது 3000:\n"
        "    x = [x, \"உரை\" கூட்டு i]\n"
        "    i = i கூட்டு 1\n"
        "அச்சிடு x[1], \" \", x[0][1], \" \", x[0][0][0][1]\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "உரை2999 உரை2998 உரை2996\n") << result;
}

// Decimals print with a full stop even when the C library would write a comma.
TEST(DynamicValues, DecimalsUseAFullStopWhateverTheLocale) {
    std::string const folder = ::testing::TempDir() + "irvam_values_locale_" + std::to_string(getpid());
    ASSERT_TRUE(test_locale::makeCommaLocale(folder)) << test_locale::kNotMade;
    auto result = llvm_test::inChild([&] {
        if (!std::setlocale(LC_ALL, test_locale::kCommaLocale)) std::_Exit(3);
        char probe[32];
        std::snprintf(probe, sizeof probe, "%f", 2.5);
        if (std::string(probe) != "2,500000") std::_Exit(4);
        llvm_test::withGenerator("அச்சிடு 2.5, \" \", \"x\" கூட்டு 2.5, \" \", [கழி 0.25]\n",
                                 [](LLVMGenerator& generator) {
                                     generator.generate();
                                     std::string name = llvm_test::kFileName;
                                     char* argv[] = {name.data(), nullptr};
                                     generator.executeJIT(1, argv, nullptr);
                                 });
    });
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.status, 0) << "3: the locale was not taken, 4: it does not write a comma\n" << result;
    EXPECT_EQ(result.out, "2.500000 x2.500000 [-0.250000]\n") << result;
}

}  // namespace
