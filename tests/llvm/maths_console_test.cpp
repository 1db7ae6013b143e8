// The maths and console built-ins in generated programs: the helpers they call, and the local time against the host's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

#include "tests/llvm/program_runner.h"

namespace {
using llvm_test::irOf;
using llvm_test::runProgram;

bool contains(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

// The host's strftime of the moment `when` in the zone of the process.
std::string hostTime(std::time_t when, const char* format) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &parts);
    return buffer;
}

// Whether the line is the host's formatting of some second from `first` to `last`.
bool formatsASecondBetween(std::string const& line, std::time_t first, std::time_t last, const char* format) {
    for (std::time_t when = first; when <= last; ++when)
        if (line == hostTime(when, format)) return true;
    return false;
}

// Formatted time in the zone given: each line must be the host's formatting
// of a second during the run (on a loaded machine the run may take several).
TEST(TimeBuiltins, MatchTheHostsFormattingDuringTheRun) {
    setenv("TZ", "UTC", 1);
    tzset();
    std::time_t before = std::time(nullptr);
    llvm_test::RunResult result =
        runProgram("அச்சிடு தேதி()\nஅச்சிடு நேரம்()\nஅச்சிடு முழுவதும்(இப்போதுநேரம்())\n");
    std::time_t after = std::time(nullptr);
    ASSERT_EQ(result.status, 0) << result;
    std::istringstream lines(result.out);
    std::string date, timeOfDay, both;
    std::getline(lines, date);
    std::getline(lines, timeOfDay);
    std::getline(lines, both);
    EXPECT_TRUE(formatsASecondBetween(date, before, after, "%d-%m-%Y")) << result;
    EXPECT_TRUE(formatsASecondBetween(timeOfDay, before, after, "%H:%M:%S")) << result;
    EXPECT_TRUE(formatsASecondBetween(both, before, after, "%d-%m-%Y %H:%M:%S")) << result;
}

TEST(TimeBuiltins, TheZoneDecides) {
    for (const char* zone : {"UTC", "Asia/Kolkata"}) {
        setenv("TZ", zone, 1);
        tzset();
        std::time_t before = std::time(nullptr);
        llvm_test::RunResult result = runProgram("அச்சிடு நேரம்()\n");
        std::time_t after = std::time(nullptr);
        std::string line = result.out.substr(0, result.out.find('\n'));
        EXPECT_TRUE(formatsASecondBetween(line, before, after, "%H:%M:%S")) << zone << "\n" << result;
    }
    setenv("TZ", "UTC", 1);
    tzset();
}

// Sleeping goes through the helper that sleeps the whole time, never a
// 32-bit usleep count.
TEST(SleepBuiltins, CallTheWholeTimeHelper) {
    llvm_test::RunResult ir = irOf("தூங்கு(3000)\nதூங்கு_மில்லி(2)\nஉ = 1\n");
    ASSERT_EQ(ir.status, 0) << ir;
    EXPECT_TRUE(contains(ir.out, "call void @__tamil_sleep_seconds(double 3.000000e+03)")) << ir.out;
    EXPECT_TRUE(contains(ir.out, "fdiv double 2.000000e+00, 1.000000e+03") ||
                contains(ir.out, "@__tamil_sleep_seconds(double 2.000000e-03)"))
        << ir.out;
    EXPECT_FALSE(contains(ir.out, "call i32 @usleep")) << ir.out;
}

// The wait statement too: a wait longer than a 32-bit microsecond count is slept whole.
TEST(SleepBuiltins, WaitStatementSleepsTheWholeTime) {
    llvm_test::RunResult ir = irOf("காத்திரு 3000\nஉ = 1\n");
    ASSERT_EQ(ir.status, 0) << ir;
    EXPECT_TRUE(contains(ir.out, "call void @__tamil_sleep_seconds(double 3.000000e+03)")) << ir.out;
    EXPECT_FALSE(contains(ir.out, "call i32 @usleep")) << ir.out;
}

// A web application's logic takes a list element by its kind at run time, as a
// console program does: the same helpers decide (the web runtime links them).
TEST(MathsBuiltins, WebApplicationsDecideDynamicArgumentsByKind) {
    auto result = llvm_test::inChild([] {
        llvm_test::withGenerator(
            "x = [1, \"2\"]\nஅச்சிடு எண்(x[1]), தசமம்(x[0]), முழுமை(2.5), மேல்எண்(x[0]), "
            "குறைந்தபட்சம்(x[0], x[1]), சீரற்ற_எண்(1, 6), சீரற்ற_எண்(x[0])\n",
            [](LLVMGenerator& generator) {
                generator.webMode = true;
                generator.generate();
                std::cout << generator.getIRString();
            });
    });
    ASSERT_EQ(result.status, 0) << result;
    for (const char* helper : {"__tamil_to_integer", "__tamil_to_decimal", "__tamil_round_dynamic", "__tamil_min_max"})
        EXPECT_TRUE(contains(result.out, std::string("call i64 @") + helper + "(") ||
                    contains(result.out, std::string("call double @") + helper + "("))
            << helper;
    EXPECT_TRUE(contains(result.out, "call i32 @rand()")) << result.out;
}

// Arguments beyond those a built-in reads are not evaluated.
TEST(MathsBuiltins, ArgumentsBeyondThoseReadAreNotEvaluated) {
    llvm_test::RunResult result = runProgram(
        "செயல் சத்தம்():\n    அச்சிடு \"மதிப்பிடப்பட்டது\"\n    திரும்பு 1\n"
        "அச்சிடு வர்க்கமூலம்(9, சத்தம்()), \" \", எண்(\"5\", சத்தம்()), \" \", அதிகபட்சம்(1, 2, சத்தம்())\n"
        "அச்சிடு இப்போதுநேரம்(சத்தம்()) சமமில்லை 0\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_FALSE(contains(result.out, "மதிப்பிடப்பட்டது")) << result;
    EXPECT_TRUE(contains(result.out, "3.000000 5 2\n")) << result;
}
}  // namespace
