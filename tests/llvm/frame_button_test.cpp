// Buttons and text buttons with numbers: where they draw in a column, and what a click on them does in its frame.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

const std::vector<std::string> kButtonCalls = {"ui_button", "get_button_offset_y", "draw_button", "draw_image",
                                               "draw_text"};

std::string column(std::vector<std::string> const& children) {
    std::string text = "நெடுவரிசை(\n";
    for (std::string const& child : children) text += "            " + child + ",\n";
    return text + "        )";
}

// A text (22.4 high), a button and a text button stacked: each widget's rectangle starts where the last ended.
TEST(FrameButtons, StackInAColumnWithTheirLabelsInTheMiddle) {
    std::string calls = recordApp(column({"உரை(\"அ\")", "பொத்தான்(உரை: \"சேமி\", பாதை: \"i.png\")",
                                          "உரைபொத்தான்(\"மேலும்\")"}));
    EXPECT_EQ(callsNamed(calls, kButtonCalls),
              "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
              "ui_button(0, 22.4, 100, 40)\n"
              "get_button_offset_y(0)\n"
              "draw_button(0, 22.4, 100, 40, 10, \"#3B82F6\", \"\", 0, 0)\n"
              "draw_image(14, 30.4, 24, 24, 12, \"i.png\")\n"
              "draw_text(46, 31.2, \"சேமி\", \"#ffffff\", 16, \"left\", \"normal\", 84)\n"
              "ui_button(0, 62.4, 76.8, 40)\n"
              "get_button_offset_y(0)\n"
              "draw_button(0, 62.4, 76.8, 40, 8, \"transparent\", \"\", 0, 0)\n"
              "draw_text(38.4, 71.2, \"மேலும்\", \"#1E88E5\", 16, \"center\", \"normal\", 76.8)\n");
}

// A named text shown above a button whose press statements change it.
const std::string kMessagePage = column(
    {"உரை(நிலை_பெறு_சரம்(\"செய்தி\", \"முன்\"))",
     "பொத்தான்(உரை: \"மாற்று\", அழுத்தினால்(\n                அச்சிடு(\"அழுத்தம்\")\n"
     "                நிலை_அமை(\"செய்தி\", \"பின்\")\n            ))"});

TEST(FrameButtons, AClickInsideRunsThePressStatementsInItsFrame) {
    std::string calls = recordApp(kMessagePage, FrameSetup().clickAt(50, 40));
    // Pressed: the button sinks by the runtime's offset and its statements run after it is drawn.
    EXPECT_EQ(callsNamed(calls, {"ui_button", "get_button_offset_y", "draw_button", "ui_set_named_str"}),
              "ui_button(0, 22.4, 100, 40)\n"
              "get_button_offset_y(2)\n"
              "draw_button(0, 23.4, 100, 40, 10, \"#3B82F6\", \"\", 0, 2)\n"
              "ui_set_named_str(\"செய்தி\", \"பின்\")\n");
    std::string next = recordApp(kMessagePage, FrameSetup().clickAt(50, 40).frameCount(2));
    EXPECT_NE(next.find("draw_text(0, 0, \"பின்\""), std::string::npos) << next;
}

TEST(FrameButtons, AClickOutsideRunsNothing) {
    for (auto [x, y] : {std::pair{150.0F, 40.0F}, std::pair{50.0F, 70.0F}, std::pair{50.0F, 10.0F}}) {
        std::string calls = recordApp(kMessagePage, FrameSetup().clickAt(x, y).frameCount(2));
        EXPECT_EQ(calls.find("ui_set_named_str"), std::string::npos) << x << "," << y << "\n" << calls;
        EXPECT_NE(calls.find("draw_text(0, 0, \"முன்\""), std::string::npos) << calls;
    }
}

// A text button's handler toggles a line's state: the next frame no longer draws the line, and the text
// after it moves up into its room.
TEST(FrameButtons, ATextButtonTogglesALineAway) {
    std::string page = column({"உரைபொத்தான்(\"மறை\", அழுத்தினால்: நிலை_மாற்று(\"விவரம்\"))",
                               "உரை(\"விவரம்\", காட்சி_பெயர்: \"விவரம்\")", "உரை(\"கடைசி\")"});
    std::string before = recordApp(page);
    EXPECT_NE(before.find("draw_text(0, 40, \"விவரம்\""), std::string::npos) << before;
    EXPECT_NE(before.find("draw_text(0, 62.4, \"கடைசி\""), std::string::npos) << before;
    std::string after = recordApp(page, FrameSetup().clickAt(20, 20).frameCount(2));
    EXPECT_EQ(after.find("\"விவரம்\", \"#ffffff\""), std::string::npos) << after;
    EXPECT_NE(after.find("draw_text(0, 40, \"கடைசி\""), std::string::npos) << after;
}

// The click scrolls to the anchor and then opens the address, once: the next frame, without a click, does neither.
TEST(FrameButtons, ALinkOpensOnceInTheFrameOfTheClick) {
    std::string page = column({"உரை(\"மேல்\", அடையாளம்: \"மேல்\")",
                               "உரைபொத்தான்(\"போ\", செல்க: \"மேல்\", இணைப்பு: \"https://a.in\", புதிய_தத்தல்: பொய்)"});
    std::string clicked = recordApp(page, FrameSetup().clickAt(10, 30));
    EXPECT_EQ(callsNamed(clicked, {"scroll_to_anchor", "open_url"}),
              "scroll_to_anchor(\"மேல்\")\nopen_url(\"https://a.in\", 0)\n");
    std::string next = recordApp(page, FrameSetup().clickAt(10, 30).frameCount(2));
    EXPECT_EQ(callsNamed(next, {"scroll_to_anchor", "open_url"}), "");
}

}  // namespace
