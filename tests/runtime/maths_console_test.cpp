// The maths and console helpers: conversions through dynamic values, rounding, extremes, random ranges, line input, sleeping and time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "runtime/runtime.h"
#include "tests/runtime/runtime_test_support.h"

namespace {
using namespace runtime_test;

TEST(MathsConversions, DynamicValuesConvertByWhatTheyHold) {
    // The value is a dynamic word: a plain integer, or what text() and the decimal box give. The
    // integer column shows that fractions are cut toward zero, 3.9 to 3 and -3.9 to -3, and that a
    // text with no number in it counts as 0.
    struct Row {
        int64_t value;
        int64_t integer;
        double decimal;
    } const rows[] = {
        {word(text("42")), 42, 42.0},
        {word(text("3.75")), 3, 3.75},
        {word(text("அ")), 0, 0.0},
        {__tamil_box_decimal(3.9), 3, 3.9},
        {__tamil_box_decimal(-3.9), -3, -3.9},
        {42, 42, 42.0},
        {-7, -7, -7.0},
        // A large number that is no registered address stays a number.
        {INT64_C(0x7fff12345678), INT64_C(0x7fff12345678), static_cast<double>(INT64_C(0x7fff12345678))},
    };
    for (Row const& row : rows) {
        EXPECT_EQ(__tamil_to_integer(row.value), row.integer) << row.value;
        EXPECT_DOUBLE_EQ(__tamil_to_decimal(row.value), row.decimal) << row.value;
    }
}

TEST(MathsConversions, DecimalsOutOfRangeHoldAtTheEnds) {
    // A plain C++ cast of NaN or of a value beyond the 64-bit range is undefined, so the helper
    // has to settle these cases itself: 0 for NaN and the nearer end for the rest.
    EXPECT_EQ(__tamil_decimal_to_integer(NAN), 0);
    EXPECT_EQ(__tamil_decimal_to_integer(1e30), INT64_MAX);
    EXPECT_EQ(__tamil_decimal_to_integer(-1e30), INT64_MIN);
    EXPECT_EQ(__tamil_decimal_to_integer(-2.9), -2);
}

TEST(MathsRounding, HalvesGoAwayFromZeroAndDynamicValuesRoundByWhatTheyHold) {
    // Negative values tell the modes apart: nearest takes -2.5 to -3, away from zero, and down
    // takes -1.5 to -2, not to -1 as cutting would. A whole number such as 2.0 stays as it is in
    // the up mode.
    struct Row {
        double value;
        int64_t mode;
        int64_t rounded;
    } const rows[] = {
        {2.5, TAMIL_ROUND_NEAREST, 3}, {-2.5, TAMIL_ROUND_NEAREST, -3}, {3.49, TAMIL_ROUND_NEAREST, 3},
        {1.2, TAMIL_ROUND_UP, 2},      {-1.5, TAMIL_ROUND_DOWN, -2},    {2.0, TAMIL_ROUND_UP, 2},
    };
    for (Row const& row : rows) EXPECT_EQ(__tamil_round(row.value, row.mode), row.rounded) << row.value;
    EXPECT_EQ(__tamil_round_dynamic(word(text("2.5")), TAMIL_ROUND_NEAREST), 3);
    EXPECT_EQ(__tamil_round_dynamic(__tamil_box_decimal(-1.5), TAMIL_ROUND_DOWN), -2);
    EXPECT_EQ(__tamil_round_dynamic(7, TAMIL_ROUND_UP), 7);
}

TEST(MathsExtremes, DynamicValuesCompareAsNumbersAndTiesGiveTheSecond) {
    // The last argument asks for the smaller value with 0 and the larger with 1. The answer is one
    // of the two words as given, so a boxed decimal comes back as the same box and can be compared
    // as an integer.
    int64_t half = __tamil_box_decimal(2.5);
    EXPECT_EQ(__tamil_min_max(3, half, 0), half);
    EXPECT_EQ(__tamil_min_max(3, half, 1), 3);
    EXPECT_EQ(__tamil_min_max(-3, -7, 0), -7);
    EXPECT_EQ(__tamil_min_max(-3, -7, 1), -3);
    // Equal to 3 as a number but a different word, so the result shows which of the two operands
    // was chosen.
    int64_t alsoThree = __tamil_box_decimal(3.0);
    EXPECT_EQ(__tamil_min_max(3, alsoThree, 0), alsoThree);
    EXPECT_EQ(__tamil_min_max(3, alsoThree, 1), alsoThree);
}

TEST(MathsRandom, DrawsStayInTheirRangeAndEmptyRangesGiveTheLowerEnd) {
    // Both ends belong to the range. The last two lie at the ends of the 64-bit integers, where
    // stepping past an end to count the values would overflow.
    struct Range {
        int64_t lowest;
        int64_t highest;
    } const ranges[] = {{0, 100}, {0, 5}, {1, 6}, {-3, 3}, {INT64_MAX - 2, INT64_MAX}, {INT64_MIN, INT64_MIN + 1}};
    for (Range const& range : ranges) {
        bool sawLowest = false, sawHighest = false;
        // Enough draws to meet both ends: in the widest range, of 101 values, even draws miss a
        // given end 2000 times with a chance of (100/101)^2000, about 2 in a billion.
        for (int draw = 0; draw < 2000; ++draw) {
            int64_t value = __tamil_random_between(range.lowest, range.highest);
            ASSERT_GE(value, range.lowest);
            ASSERT_LE(value, range.highest);
            sawLowest |= value == range.lowest;
            sawHighest |= value == range.highest;
        }
        EXPECT_TRUE(sawLowest && sawHighest) << range.lowest << ".." << range.highest;
    }
    // With the ends reversed the first argument is returned, although it is the larger.
    EXPECT_EQ(__tamil_random_between(5, 1), 5);
    EXPECT_EQ(__tamil_random_between(4, 4), 4);
    // The whole range of 2^64 values overflows no count.
    __tamil_random_between(INT64_MIN, INT64_MAX);
}

// Standard input replaced by a pipe holding `bytes`, closed for writing, for the life of the object.
class InputFrom {
public:
    explicit InputFrom(std::string const& bytes) {
        // Must come before dup2 below, which closes the original standard input; this copy is the
        // only way to bring it back.
        saved = dup(0);
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        // All bytes are written before anyone reads, so they must fit into the pipe's buffer or
        // this call would wait forever. The longest input here is a little over 2000 bytes.
        EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // While a writing end stays open, a read past the last byte waits for more instead of
        // reporting the end of input.
        close(ends[1]);
        dup2(ends[0], 0);
        close(ends[0]);
    }
    ~InputFrom() {
        // Putting the original back also closes the pipe's reading end, which descriptor 0 was the
        // last to hold.
        dup2(saved, 0);
        close(saved);
    }

private:
    int saved;
};

TEST(ConsoleInput, LinesLoseLineFeedsAndCarriageReturnsAndLongLinesGoOnInTheNextRead) {
    std::string longLine(2000, 'x');
    // A single different letter, so that a piece of the line taken from the wrong place can differ
    // in content and not only in length.
    longLine[1500] = 'y';
    InputFrom input("first\r\n" + longLine + "\n\nlast without line feed");
    EXPECT_EQ(std::string(__tamil_read_line(nullptr)), "first");
    std::string cut = __tamil_read_line(nullptr);
    // One byte of the room is left for the terminating zero. The rest of the line is not dropped:
    // the next read starts exactly where this one stopped.
    EXPECT_EQ(cut, longLine.substr(0, TAMIL_INPUT_ROOM - 1));
    EXPECT_EQ(std::string(__tamil_read_line(nullptr)), longLine.substr(TAMIL_INPUT_ROOM - 1));
    // This is the empty line between two line feeds, not the end of input, as the read after it
    // shows. A caller cannot tell the two apart from the text alone.
    EXPECT_EQ(std::string(__tamil_read_line(nullptr)), "");
    EXPECT_EQ(std::string(__tamil_read_line(nullptr)), "last without line feed");
    // At the end of input every read gives the empty text at once.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(std::string(__tamil_read_line(nullptr)), "");
}

TEST(ConsoleInput, ThePromptIsShownBeforeReading) {
    InputFrom input("answer\n");
    testing::internal::CaptureStdout();
    std::string line = __tamil_read_line("பெயர்: ");
    // The whole output is compared, so the helper may add no line feed after the prompt.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "பெயர்: ");
    EXPECT_EQ(line, "answer");
}

double secondsTaken(double sleep) {
    // The steady clock is not moved by changes to the system time, which could otherwise make the
    // sleep look shorter or longer.
    auto start = std::chrono::steady_clock::now();
    __tamil_sleep_seconds(sleep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whether the sleep returns within `limit` seconds, run in a child that is
// killed when it does not: a sleep that should not happen never holds the
// suite, and a loaded machine never makes a quick return look like a sleep.
bool returnsWithin(double sleep, double limit) {
    pid_t const child = fork();
    if (child == 0) {
        __tamil_sleep_seconds(sleep);
        // Leaves without running exit handlers or flushing buffers copied from the parent, so the
        // child neither repeats the test program's output nor goes on with its tests.
        _exit(0);
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int status = 0;
    // With WNOHANG the call gives 0 while the child still runs and its process number once it has
    // ended.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie until the test
            // program ends.
            waitpid(child, &status, 0);
            return false;
        }
        usleep(1000);
    }
    return true;
}

TEST(ConsoleSleep, NegativeAndNotANumberDoNotSleepAndShortOnesSleepTheirTime) {
    // Taken as its size, -100 would sleep far past the limit.
    for (double sleep : {-100.0, -1e300, double(NAN)}) EXPECT_TRUE(returnsWithin(sleep, 20.0)) << sleep;
    // Only the lower bound is checked, since a busy machine may stretch a sleep by any amount.
    EXPECT_GE(secondsTaken(0.05), 0.05);
}

// Past 2^32 microseconds a 32-bit count wraps to a short sleep; the helper
// still sleeps, and is stopped from outside.
TEST(ConsoleSleep, DurationsPastAThirtyTwoBitCountStillSleep) {
    // 4294.967296 s is 2^32 microseconds, so the first value wraps to 0.05 s in an unsigned 32-bit
    // count. 2147.483648 s is 2^31, where a signed count turns negative.
    for (double seconds : {4294.967296 + 0.05, 2147.483648 + 0.05, 1e12}) {
        pid_t child = fork();
        if (child == 0) {
            __tamil_sleep_seconds(seconds);
            _exit(0);
        }
        // 0.3 s is six times the wrapped sleep of 0.05 s, so a child that wrapped has had time to
        // end before it is asked about.
        usleep(300000);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << seconds << " s ended early";
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
}

TEST(ConsoleTime, FormatsAGivenMomentAndNowWithoutOne) {
    std::tm moment{};
    // tm counts years from 1900 and months from 0, so month 11 is December and prints as 12.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 5;
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_sec = 7;
    EXPECT_EQ(std::string(__tamil_format_time(&moment, "%d-%m-%Y")), "05-12-2026");
    EXPECT_EQ(std::string(__tamil_format_time(&moment, "%H:%M:%S")), "09:05:07");
    EXPECT_EQ(std::string(__tamil_format_time(&moment, "%d-%m-%Y %H:%M:%S")), "05-12-2026 09:05:07");
    // The present date is not known in advance, so only its length is checked: two digits, two
    // digits and four, with two dashes.
    EXPECT_EQ(std::string(__tamil_format_time(nullptr, "%d-%m-%Y")).size(), 10u);
    // A result longer than the room is the empty text, never a cut one.
    EXPECT_EQ(std::string(__tamil_format_time(&moment, std::string(100, 'x').c_str())), "");
}

TEST(ConsoleTime, EachMomentIsACopyOfItsOwn) {
    std::tm* first = __tamil_now();
    ASSERT_NE(first, nullptr);
    // Spoils the first moment on purpose. If both calls handed out the one shared structure that
    // localtime uses, the second would overwrite this year.
    first->tm_year = 1;
    std::tm* second = __tamil_now();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->tm_year, 1);
    EXPECT_GT(second->tm_year, 100);
}

TEST(ConsoleProcess, EnvironmentAndCommands) {
    setenv("IRVAM_RUNTIME_TEST_VALUE", "மதிப்பு", 1);
    // Removed first, so that a value in the surrounding environment cannot change the result. An
    // unset variable reads as the empty text, not null.
    unsetenv("IRVAM_RUNTIME_TEST_UNSET");
    EXPECT_EQ(std::string(__tamil_environment("IRVAM_RUNTIME_TEST_VALUE")), "மதிப்பு");
    EXPECT_EQ(std::string(__tamil_environment("IRVAM_RUNTIME_TEST_UNSET")), "");
    // The result is the wait status and not the bare exit code: the code lies in the second byte,
    // so exit 3 gives 3 * 256 = 768.
    EXPECT_EQ(__tamil_run_command("exit 3"), 3 << 8);
    EXPECT_EQ(__tamil_run_command("true"), 0);
}
}  // namespace
