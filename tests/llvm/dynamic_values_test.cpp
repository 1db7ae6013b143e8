// Integers that look like addresses stay numbers: printing, joining and equality never read through them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "tests/llvm/program_runner.h"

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

// One past a text's start is readable memory holding "bc", but no value the
// program made: it is a number everywhere, while the text itself stays a text.
TEST(DynamicValues, InteriorAddressOfATextIsANumber) {
    auto result = runProgram(
        "s = [\"abc\"]\n"
        "p = s[0]\n"
        "q = p கூட்டு 1\n"
        "அச்சிடு q கழி p, \" \", p, \" \", \"<\" கூட்டு p கூட்டு \">\"\n"
        "அச்சிடு [q]\n"
        "அச்சிடு \"=\" கூட்டு q\n"
        "அச்சிடு q சமம் q, p சமம் s[0], q சமம் p\n");
    ASSERT_EQ(result.status, 0) << result;
    std::istringstream lines(result.out);
    std::string first, listed, joined, compared;
    std::getline(lines, first);
    std::getline(lines, listed);
    std::getline(lines, joined);
    std::getline(lines, compared);
    EXPECT_EQ(first, "1 abc <abc>");
    EXPECT_EQ(listed.find("bc"), std::string::npos) << listed;
    EXPECT_EQ(joined.substr(0, 1), "=");
    EXPECT_EQ(joined.substr(1).find_first_not_of("0123456789"), std::string::npos) << joined;
    EXPECT_EQ(listed, "[" + joined.substr(1) + "]");
    EXPECT_EQ(compared, "மெய்மெய்பொய்");
}

// An element that is the address of a list prints the nested list; the
// address of its first element, a word inside that block, is only a number.
TEST(DynamicValues, InteriorAddressOfAListIsANumber) {
    auto result = runProgram(
        "a = [5]\n"
        "b = [a]\n"
        "n = b[0]\n"
        "m = n கூட்டு 8\n"
        "அச்சிடு b, \" \", m கழி n, \" \", m சமம் n\n"
        "அச்சிடு \"<\" கூட்டு m கூட்டு \">\"\n"
        "அச்சிடு [m]\n");
    ASSERT_EQ(result.status, 0) << result;
    std::istringstream lines(result.out);
    std::string first, joined, listed;
    std::getline(lines, first);
    std::getline(lines, joined);
    std::getline(lines, listed);
    EXPECT_EQ(first, "[[5]] 8 பொய்");
    std::string digits = joined.substr(1, joined.size() - 2);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << joined;
    EXPECT_EQ(listed, "[" + digits + "]");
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
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "irvam_locale";
    std::filesystem::create_directories(folder);
    std::string build = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE locale can be built here";

    auto result = llvm_test::inChild([&] {
        setenv("LOCPATH", folder.c_str(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::_Exit(3);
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
    if (result.status == 3 || result.status == 4) GTEST_SKIP() << "the built locale does not write a comma";
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "2.500000 x2.500000 [-0.250000]\n") << result;
}

}  // namespace
