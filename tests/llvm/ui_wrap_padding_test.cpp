// The wrap's line breaking and spacing, and the padding widget's inset children.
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

// Where each label was drawn, "label@x,y" in drawing order.
std::string places(std::string const& calls) {
    std::string out;
    const std::string draw = "draw_text(";
    for (size_t at = calls.find(draw); at != std::string::npos; at = calls.find(draw, at + 1)) {
        size_t x = at + draw.size();
        size_t comma = calls.find(", ", x);
        size_t y = comma + 2;
        size_t label = calls.find(", \"", y);
        size_t labelEnd = calls.find('"', label + 3);
        if (!out.empty()) out += " ";
        out += calls.substr(label + 3, labelEnd - label - 3) + "@" + calls.substr(x, comma - x) + "," +
               calls.substr(y, label - y);
    }
    return out;
}

struct WrapCase {
    const char* name;
    std::string settings;
    std::vector<std::string> children;
    const char* places;
};

const WrapCase kWrapCases[] = {
    {"SixOfSevenFitTheDefaultLineOf680",
     "",
     {probe("1", 100, 30), probe("2", 100, 30), probe("3", 100, 30), probe("4", 100, 30), probe("5", 100, 30),
      probe("6", 100, 30), probe("7", 100, 30)},
     "1@0,0 2@110,0 3@220,0 4@330,0 5@440,0 6@550,0 7@0,40"},
    {"ANarrowLineHoldsTwo", "அகலம்: 250", {probe("1", 100, 30), probe("2", 100, 30), probe("3", 100, 30)},
     "1@0,0 2@110,0 3@0,40"},
    {"AChildWithoutASizeTakesAnEightyByThirtyFourSlot", "", {probe("1", 0, 0), probe("2", 100, 30), probe("3", 600, 30)},
     "1@0,0 2@90,0 3@0,44"},
    {"AChildWiderThanTheLineStandsAloneAtItsStart", "", {probe("1", 700, 30), probe("2", 100, 30)}, "1@0,0 2@0,40"},
    {"TheNextLineStartsBelowTheTallest", "இடைவெளி: 5, வரி_இடைவெளி: 7",
     {probe("1", 100, 30), probe("2", 100, 50), probe("3", 600, 30)}, "1@0,0 2@105,0 3@0,57"},
    {"ADecimalLineSpacingIsTheDefaultAndTheSecondKeyIsNotAsked", "வரி_இடைவெளி: 12.5, செங்குத்து_இடைவெளி: 30",
     {probe("1", 400, 30), probe("2", 400, 30)}, "1@0,0 2@0,40"},
    {"TheSecondLineSpacingKeyServesAlone", "செங்குத்து_இடைவெளி: 30, style_அகலம்: 500",
     {probe("1", 400, 30), probe("2", 400, 30)}, "1@0,0 2@0,60"},
    {"ALineWidthOfNothingIsTheDefault", "அகலம்: 0", {probe("1", 400, 30), probe("2", 200, 30), probe("3", 100, 30)},
     "1@0,0 2@410,0 3@0,40"},
};

TEST(Wrap, BreaksLinesAtItsOwnWidth) {
    for (WrapCase const& c : kWrapCases) EXPECT_EQ(places(frameOf(wrap(c.settings, c.children))), c.places) << c.name;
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
