// The wrap and the padding widget as emitted: offsets from their own place, conditionals in place, the inset arithmetic.
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;

std::string frameOf(std::string const& body, std::string const& logic = "") {
    RunResult r = frameCalls(webApp(body, logic));
    EXPECT_EQ(r.status, 0) << r;
    return r.out;
}

// A child estimated w by h that shows where it was put: an inner wrap of
// that size whose label is drawn at its corner.
std::string probe(std::string const& label, int w, int h) {
    return "மடிப்பு(அகலம்: " + std::to_string(w) + ", உயரம்: " + std::to_string(h) + ")(உரை(\"" + label + "\"))";
}

std::string wrap(std::string const& settings, std::vector<std::string> const& children) {
    std::string text = settings.empty() ? "மடிப்பு(\n" : "மடிப்பு(" + settings + ")(\n";
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

// Positions are constants from the wrap's own corner, whatever room its
// parent gives (the probe adds its own "+ 0"); a conditional takes no room.
TEST(Wrap, PlacesChildrenFromItsCornerAndConditionalsTakeNoRoom) {
    std::string inner = wrap("", {probe("1", 600, 30), "எனில் மொத்தம் பெரிது 0:\n                உரை(\"ஆ\")",
                                  probe("2", 70, 30), probe("3", 10, 30)});
    std::string calls = frameOf("நெடுவரிசை(\n            " + inner + "\n        )", "        மொத்தம் = 1\n");
    EXPECT_NE(calls.find("draw_text(0, (((0 - %scrl_y) + 0) + 0), \"1\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_text(610, (((0 - %scrl_y) + 0) + 0), \"2\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_text(0, (((0 - %scrl_y) + 40) + 0), \"3\""), std::string::npos) << calls;
}

// A right-and-bottom row inside shows the child's corner and size.
const std::string kCornerRow = "கிடைவரிசை(சீரமைப்பு: கீழ்_வலது)(உரை(\"அ\"))";

TEST(Padding, InsetsItsChildrenByItsFourDistances) {
    EXPECT_EQ(frameOf("உள்_இவெ(அளவு: 10, இடது: 4)(" + kCornerRow + ", " + kCornerRow + ")"),
              framed("get_screen_width()\nget_screen_height()\n"
                     "draw_text((4 + (select((((%scr_w - 14) - 10.4) olt 0), 0, ((%scr_w - 14) - 10.4)) * 1)), "
                     "(10 + (((%scr_h - 20) - 22.4) * 1)), \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
                     "draw_text((4 + (select((((%scr_w - 14) - 10.4) olt 0), 0, ((%scr_w - 14) - 10.4)) * 1)), "
                     "(10 + (((%scr_h - 20) - 22.4) * 1)), \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"));
}

}  // namespace
