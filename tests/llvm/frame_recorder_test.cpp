// The recording frame layer itself: what it runs, what it prints and what its stubs answer.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

const char* const kScreen = "get_screen_width()\nget_screen_height()\n";

std::string drawn(std::string const& text) {
    return std::string(kScreen) + "draw_text(0, 0, " + text + ", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n";
}

TEST(FrameRecorder, ADiagnosticIsARunThatFailsWithItsCode) {
    RunResult r = runFrames(ui_test::webApp("உரை(\"அ\")") + "அச்சிடு(\"x\")\n");
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_NE(r.out.find("ஞவ-273"), std::string::npos) << r;
}

// The logic part runs before the frame; what it prints does not mix with the calls.
TEST(FrameRecorder, TheLogicPartRunsFirstAndPrintsApart) {
    RunResult r = runFrames(ui_test::webApp("உரை(பெரியஎ(\"abc\"))", "        அச்சிடு(\"தர்க்கம்\")\n"));
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, drawn("\"ABC\""));
    EXPECT_NE(r.err.find("தர்க்கம்"), std::string::npos) << r;
}

// Texts made while the frame runs print as texts; a pointer to anything else prints as ptr.
TEST(FrameRecorder, PointersPrintAsTextsOnlyWhenTheyAreTexts) {
    struct Case {
        const char* text;
        std::string printed;
    } const cases[] = {
        {"நீளம்(\"abc\")", "\"3\""},
        {"நிலை_பெறு_சரம்(\"பெயர்\", \"இயல்பு\")", "\"இயல்பு\""},
        {"பிரி(\"அ ஆ\")", "ptr"},
    };
    for (Case const& c : cases) {
        std::string calls = recordApp(std::string("உரை(") + c.text + ")");
        EXPECT_NE(calls.find("draw_text(0, 0, " + c.printed + ", "), std::string::npos) << c.text << "\n" << calls;
    }
}

TEST(FrameRecorder, NamedStateComesFromTheSetupOrTheLogicPart) {
    std::string text = "உரை(நிலை_பெறு_சரம்(\"பெயர்\", \"இயல்பு\"))";
    EXPECT_EQ(recordApp(text, FrameSetup().text("பெயர்", "அமுதா")),
              std::string(kScreen) + "ui_get_named_str(\"பெயர்\", \"இயல்பு\")\n" +
                  "draw_text(0, 0, \"அமுதா\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
    std::string hidden = "உரை(\"அ\", காட்சி_பெயர்: \"my_modal\")";
    EXPECT_EQ(recordApp(hidden), std::string(kScreen) + "ui_get_named_state(\"my_modal\", 0)\n");
    EXPECT_EQ(recordApp(hidden, FrameSetup().state("my_modal", 1)),
              std::string(kScreen) + "ui_get_named_state(\"my_modal\", 0)\n" +
                  "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
    // The logic part's setting holds in the frame.
    EXPECT_EQ(recordApp(hidden, {}, "        நிலை_அமை(\"my_modal\", 1)\n"),
              std::string(kScreen) + "ui_get_named_state(\"my_modal\", 0)\n" +
                  "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
}

// With two frames only the second prints; the first's calls are not kept.
TEST(FrameRecorder, OnlyTheLastFrameIsPrinted) {
    std::string body = "உரை(\"அ\")";
    EXPECT_EQ(recordApp(body, FrameSetup().frameCount(2)), recordApp(body));
    EXPECT_EQ(recordApp(body, FrameSetup().screen(300, 200)),
              std::string(kScreen) + "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 300)\n");
}

}  // namespace
