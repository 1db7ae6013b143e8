// Where a press lands, through the runtime's own hit-testing: on the topmost thing drawn there that takes presses or
// paints a background, never on a widget drawn before it; through what paints nothing; on the widget a painting lies in.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// A button whose press sets the named state "அடி"; it covers the click point (20, 20).
const std::string kUnderButton =
    "பொத்தான்(உரை: \"கீழ்\", அகலம்: 600, உயரம்: 400, அழுத்தினால்(\n"
    "                நிலை_அமை(\"அடி\", 1)\n            ))";

// The calls of the frame of a click at (x, y) on the children stacked in order (the later drawn over the earlier).
std::string clickStacked(std::vector<std::string> const& children, float x, float y, int frames = 2) {
    std::string body = "அடுக்கி(\n";
    for (std::string const& child : children) body += "            " + child + "\n";
    body += "        )";
    return recordApp(body, FrameSetup().clickAt(x, y).pressesThroughHitTest().frameCount(frames));
}

bool setsHit(std::string const& calls) { return calls.find("ui_set_named_state(\"அடி\", 1)") != std::string::npos; }

bool buttonPressed(std::vector<std::string> const& children) { return setsHit(clickStacked(children, 20, 20)); }

struct CoverCase {
    const char* name;
    const char* widget;  // paints a background (or takes presses) at (20, 20)
};
void PrintTo(CoverCase const& c, std::ostream* os) { *os << c.name; }

// Every kind that paints a background at the click point, or takes the press there itself.
const CoverCase kCovers[] = {
    {"box", "பெட்டி(அகலம்: 300, உயரம்: 200, பின்னணி: \"#3366CC\")"},
    {"card", "அட்டை(அகலம்: 300, உயரம்: 200, உரை(\"அ\"))"},
    {"snack bar", "அறிவிப்பு_பட்டை(செய்தி: \"நீக்கப்பட்டது\", அகலம்: 300)"},
    {"snack bar with an action",
     "அறிவிப்பு_பட்டை(செய்தி: \"நீக்கப்பட்டது\", அகலம்: 400, உரைபொத்தான்(\"மீட்டமை\"))"},
    {"information bar", "தகவல்பட்டை(செய்தி: \"சரி\")"},
    {"badge", "வில்லை(\"5\", அகலம்: 60, உயரம்: 60)"},
    {"list item with a background", "பட்டியல்_உருப்படி(தலைப்பு: \"அ\", பின்னணி: \"#222222\")"},
    {"expandable list", "கீழ்வரி(தலைப்பு: \"மேலும்\")"},
    {"tab bar", "தத்தல்(தத்தல்_உருப்படி(உரை: \"ஒன்று\"), தத்தல்_உருப்படி(உரை: \"இரண்டு\"))"},
    {"bottom navigation bar", "அடிப்பகுதி(அடி_உருப்படி(உரை: \"வீடு\"), அடி_உருப்படி(உரை: \"தேடு\"))"},
    {"navigation item alone", "அடி_உருப்படி(உரை: \"வீடு\")"},
    {"circle avatar", "வட்டபடம்(ஆரம்: 30, பின்னணி: \"#3366CC\")"},
    {"image", "படம்(\"a.png\", அகலம்: 100, உயரம்: 100)"},
    {"text field", "உரைபெட்டி(\"பெயர்\")"},
    {"check box", "தேர்வுபெட்டி(உரை: \"ஏற்கிறேன்\")"},
    {"another button", "பொத்தான்(உரை: \"மேல்\", அகலம்: 200, உயரம்: 100)"},
};

class PressUnderCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(PressUnderCover, NeverReachesTheButtonDrawnBeforeIt) {
    EXPECT_FALSE(buttonPressed({kUnderButton, GetParam().widget}));
}

TEST_P(PressUnderCover, LeavesTheButtonDrawnAfterItThePress) {
    EXPECT_TRUE(buttonPressed({GetParam().widget, kUnderButton}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressUnderCover, ::testing::ValuesIn(kCovers), [](auto const& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

// What paints nothing at the point lets the press through to the button under it.
TEST(PressThrough, WhatPaintsNothingThere) {
    for (const char* clear : {"உரை(\"மேலே\")", "நெடுவரிசை(உரை(\"அ\"), உரை(\"ஆ\"))",
                              "பெட்டி(அகலம்: 300, உயரம்: 200)", "பெட்டி(அகலம்: 300, உயரம்: 200, பின்னணி: \"transparent\")",
                              "பெட்டி(அகலம்: 300, உயரம்: 200, பின்னணி: \"rgba(0, 0, 0, 0)\")",
                              "பெட்டி(அகலம்: 30, உயரம்: 10, பின்னணி: \"#3366CC\")"})
        EXPECT_TRUE(buttonPressed({kUnderButton, clear})) << clear;
}

// A painting inside a pressable widget is that widget's: a box's card, a button's icon, a check box's mark.
TEST(PressThrough, APaintingInsideAPressableIsItsPress) {
    std::string calls = clickStacked({"பெட்டி(அகலம்: 300, உயரம்: 200, அழுத்தினால்(\n"
                                      "                நிலை_அமை(\"அடி\", 1)\n"
                                      "            ), அட்டை(அகலம்: 200, உயரம்: 100, உரை(\"அ\")))"},
                                     40, 40);
    EXPECT_TRUE(setsHit(calls)) << "the card in the box\n" << calls;

    calls = clickStacked({"பொத்தான்(உரை: \"சேமி\", பாதை: \"i.png\", அழுத்தினால்(\n"
                          "                நிலை_அமை(\"அடி\", 1)\n            ))"},
                         20, 20);
    EXPECT_TRUE(setsHit(calls)) << "the icon\n" << calls;

    // The mark lies at the start of the check box's room; the next frame draws it chosen (its ✓).
    calls = clickStacked({"தேர்வுபெட்டி(உரை: \"ஏற்கிறேன்\")"}, 8, 12, 3);
    EXPECT_NE(calls.find("\"✓\""), std::string::npos) << calls;
}

}  // namespace
