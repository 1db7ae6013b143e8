// The browser-free parts of the web runtime's C half, compiled for this machine: texts, evaluator, named state, arena.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/web/web_runtime.h"

namespace {

// Copies a runtime text into a std::string so that checks can compare by value. Outside a frame
// the text is a heap block owned by the caller and is released here; inside one it may lie in the
// arena, where free() would be handed a pointer malloc never gave. A null shows up as "(null)" and
// fails the comparison instead of crashing.
std::string taken(char* text) {
    std::string copy = text ? text : "(null)";
    if (!irvam_in_frame()) free(text);
    return copy;
}

TEST(WebTexts, NumbersReadAsTheConsolePrintsThem) {
    EXPECT_EQ(taken(irvam_ui_any_to_str(-42)), "-42");
    // INT64_MIN has no positive counterpart in 64 bits, so a conversion that negates first would
    // overflow on it.
    EXPECT_EQ(taken(irvam_ui_any_to_str(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(taken(irvam_ui_flt_to_str(2.5)), "2.500000");
    EXPECT_EQ(taken(irvam_ui_flt_to_str(-0.125)), "-0.125000");
    // copysign forces the sign bit on, since a C library may print such a value as "-nan".
    EXPECT_EQ(taken(irvam_ui_flt_to_str(std::copysign(std::nan(""), -1.0))), "nan") << "whatever its sign bit";
}

TEST(WebTexts, JoinCompareAndLength) {
    EXPECT_EQ(taken(irvam_ui_str_concat("வண", "க்கம்")), "வணக்கம்");
    EXPECT_EQ(taken(irvam_ui_str_concat(nullptr, "b")), "b");
    // One Tamil letter, three bytes in UTF-8.
    EXPECT_EQ(irvam_ui_str_len("அ"), 3) << "a length counts bytes";
    EXPECT_EQ(irvam_ui_str_len(nullptr), 0);
    // The result must be exactly -1, 0 or 1; strcmp itself promises only the sign.
    EXPECT_EQ(irvam_ui_str_cmp("a", "b"), -1);
    EXPECT_EQ(irvam_ui_str_cmp("b", "a"), 1);
    EXPECT_EQ(irvam_ui_str_cmp("a", "a"), 0);
}

TEST(WebTexts, SubstringCountsCharacters) {
    struct Case {
        const char* text;
        // A negative start becomes 0 without shortening the count: start -1 with count 2 on "abc"
        // gives "ab", not "a".
        int32_t start, count;
        const char* expected;
    } const cases[] = {
        {"வணக்கம்", 0, 2, "வண"},       // வ, ண
        {"அஆஇ", 1, 1, "ஆ"},
        {"அஆஇ", 2, 10, "இ"},           // a count past the end stops at it
        {"அஆஇ", 5, 1, ""},             // a start past the end
        {"abc", -1, 2, "ab"},          // negative numbers count as 0
        {"abc", 1, -3, ""},
        {"", 0, 3, ""},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(taken(irvam_ui_str_sub(c.text, c.start, c.count)), c.expected) << c.text << " " << c.start << " " << c.count;
    }
}

// Failures come back as the text பிழை rather than as null, and input left over after a complete
// expression, as in "1 2", is a failure too. For grouping, 2^3^2 is 2^9 = 512, where grouping to
// the left would give 64.
TEST(WebTexts, ArithmeticEvaluator) {
    struct Case {
        const char* expression;
        const char* expected;
    } const cases[] = {
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {" 10 / 4 ", "2.5"},
        {"2^3^2", "512"},     // the power groups to the right
        {"-3 + -(-2)", "-1"},
        {"7 % 4", "3"},
        {"6 × 7 ÷ 2", "21"},
        {"௧௨ + ௩", "15"},     // Tamil digits
        {"1/3", "0.3333333333"},
        {"1/0", "பிழை"},
        {"2 +", "பிழை"},
        {"(1", "பிழை"},
        {"1 2", "பிழை"},
        {"abc", "பிழை"},
        {"", "பிழை"},
    };
    for (Case const& c : cases) EXPECT_EQ(taken(irvam_ui_eval_math(c.expression)), c.expected) << c.expression;
}

class WebNamedState : public ::testing::Test {
protected:
    // Named state outlives a single test, and a toggle depends on what was asked before it, so
    // each test has to leave an empty table behind.
    void TearDown() override { irvam_named_state_reset(); }
};

TEST_F(WebNamedState, NumberFallsBackToTheDefaultUntilSet) {
    EXPECT_EQ(irvam_ui_get_named_state("menu_modal", 0), 0);
    irvam_ui_set_named_state("menu_modal", 1);
    EXPECT_EQ(irvam_ui_get_named_state("menu_modal", 0), 1);
    EXPECT_EQ(irvam_ui_get_named_state(nullptr, 7), 7);
}

TEST_F(WebNamedState, ToggleStartsFromTheDefaultTheWidgetShowsWith) {
    // This question must come before the toggle: it is what tells the runtime that the default is
    // 1. A name nobody asked for starts from 0, as the last check shows.
    EXPECT_EQ(irvam_ui_get_named_state("profile", 1), 1);
    EXPECT_EQ(irvam_ui_toggle_named_state("profile", 0), 0) << "a widget shown by default hides at the first toggle";
    EXPECT_EQ(irvam_ui_toggle_named_state("profile", 0), 1);
    EXPECT_EQ(irvam_ui_toggle_named_state("never_seen", 0), 1);
}

TEST_F(WebNamedState, ToggleOfANameAskedWithTwoDefaultsShowsIt) {
    // A column asks for its child's name with 1 to lay it out, the child itself with 0 to draw it, and a
    // button before the child toggles it between the two questions: the child was hidden, so it shows.
    for (int frame = 0; frame < 2; ++frame) {
        irvam_ui_get_named_state("drop_menu", 1);
        irvam_ui_get_named_state("drop_menu", 0);
    }
    // The latest question now carries 1, so a toggle starting from the latest default would give
    // 0. The expected 1 needs a start from 0.
    irvam_ui_get_named_state("drop_menu", 1);
    EXPECT_EQ(irvam_ui_toggle_named_state("drop_menu", 0), 1);
}

// With a cycle of 3 the state runs 0, 1, 2 and back to 0, while a second argument of 0 merely
// flips it.
TEST_F(WebNamedState, ToggleWithACycleStepsThroughIt) {
    EXPECT_EQ(irvam_ui_toggle_named_state("tab", 3), 1);
    EXPECT_EQ(irvam_ui_toggle_named_state("tab", 3), 2);
    EXPECT_EQ(irvam_ui_toggle_named_state("tab", 3), 0);
}

TEST_F(WebNamedState, TextIsCopiedOnSetAndOnGet) {
    char name[] = "reply";
    char value[] = "first";
    irvam_ui_set_named_str(name, value);
    value[0] = 'F';  // the caller's buffer changes afterwards
    // The key is copied as well, so the lookup under "reply" still finds the entry.
    name[0] = 'R';
    EXPECT_EQ(taken(irvam_ui_get_named_str("reply", "none")), "first");
    EXPECT_EQ(taken(irvam_ui_get_named_str("missing", "none")), "none");
    // Setting null stores an empty text; the name stays set, so the default "none" is not
    // returned.
    irvam_ui_set_named_str("reply", nullptr);
    EXPECT_EQ(taken(irvam_ui_get_named_str("reply", "none")), "");
    EXPECT_EQ(irvam_ui_get_named_state("reply", 5), 5) << "a text leaves the number alone";
}

TEST(WebMemory, ProgramBlocksAreAlignedForListsAndMaps) {
    for (int64_t size : {1, 3, 8, 13, 100, 5000}) {
        void* block = irvam_malloc(size);
        // Checked first because a null address would pass the alignment test below.
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % IRVAM_BLOCK_ALIGN, 0u);
        irvam_free(block);
    }
    EXPECT_EQ(irvam_malloc(-1), nullptr);
}

TEST(WebMemory, FrameTextsComeFromTheArenaAndAreDroppedNextFrame) {
    irvam_arena_begin_frame(0);
    for (int i = 0; i < 10000; ++i) {
        char* text = irvam_ui_any_to_str(i);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(text) % IRVAM_BLOCK_ALIGN, 0u);
        ASSERT_EQ(std::string(text), std::to_string(i));
    }
    char* big = irvam_text_block(200000);  // larger than a chunk
    ASSERT_NE(big, nullptr);
    // Writing the last byte shows that the block is usable over its full length.
    big[199999] = 'x';
    EXPECT_GT(irvam_arena_bytes_in_use(), 200000u);
    irvam_arena_end_frame();
    irvam_arena_begin_frame(0);
    EXPECT_EQ(irvam_arena_bytes_in_use(), 0u) << "a new frame starts with an empty arena";
    irvam_arena_end_frame();
    EXPECT_FALSE(irvam_in_frame());
}

TEST(WebMemory, TextsOfAFrameWithAClickOutlastIt) {
    // The argument 1 marks a frame with a click, whose texts come from the heap instead of the
    // arena.
    irvam_arena_begin_frame(1);
    char* kept = irvam_ui_str_concat("அழுத்", "தம்");
    EXPECT_EQ(irvam_arena_bytes_in_use(), 0u) << "not from the arena";
    irvam_arena_end_frame();
    irvam_arena_begin_frame(0);
    char* later = irvam_ui_any_to_str(123456789);
    EXPECT_STREQ(kept, "அழுத்தம்") << "a press handler's text survives the next frame's texts";
    EXPECT_STREQ(later, "123456789");
    irvam_arena_end_frame();
    // Only the click frame's text belongs to the caller; the later one is the arena's and must not
    // be freed.
    free(kept);
}

}  // namespace
