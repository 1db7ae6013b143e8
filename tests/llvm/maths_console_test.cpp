// The maths and console built-ins in generated programs: the helpers they call, and the local time against the host's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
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

// Formatted time in the zone given: the program's line must be the host's
// formatting of the moment before or after the run (a second may turn in between).
TEST(TimeBuiltins, MatchTheHostsFormattingOfTheSameMoment) {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::string source = "அச்சிடு தேதி()\nஅச்சிடு நேரம்()\nஅச்சிடு முழுவதும்(இப்போதுநேரம்())\n";
    bool matched = false;
    for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
        std::time_t before = std::time(nullptr);
        llvm_test::RunResult result = runProgram(source);
        std::time_t after = std::time(nullptr);
        ASSERT_EQ(result.status, 0) << result;
        if (before != after) continue;
        std::string expected = hostTime(before, "%d-%m-%Y") + "\n" + hostTime(before, "%H:%M:%S") + "\n" +
                               hostTime(before, "%d-%m-%Y %H:%M:%S") + "\n";
        EXPECT_EQ(result.out, expected);
        matched = true;
    }
    EXPECT_TRUE(matched) << "every attempt crossed a second";
}

TEST(TimeBuiltins, TheZoneDecides) {
    const std::string source = "அச்சிடு நேரம்()\n";
    for (const char* zone : {"UTC", "Asia/Kolkata"}) {
        setenv("TZ", zone, 1);
        tzset();
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::time_t before = std::time(nullptr);
            llvm_test::RunResult result = runProgram(source);
            if (std::time(nullptr) != before) continue;
            EXPECT_EQ(result.out, hostTime(before, "%H:%M:%S") + "\n") << zone;
            break;
        }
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
