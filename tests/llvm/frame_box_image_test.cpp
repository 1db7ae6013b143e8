// The box, the image, the circle avatar and the stack run for one frame: their places and sizes as numbers, and clicks.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

const std::string kScreen = "get_screen_width()\nget_screen_height()\n";

std::string box(std::string const& x, std::string const& y, std::string const& w, std::string const& h) {
    return "draw_box(" + x + ", " + y + ", " + w + ", " + h + ", 0, \"\", \"\", 0)\n";
}
std::string image(std::string const& x, std::string const& y, std::string const& w, std::string const& h) {
    return "draw_image(" + x + ", " + y + ", " + w + ", " + h + ", 0, \"logo.png\")\n";
}
std::string avatar(std::string const& x, std::string const& y, std::string const& diameter) {
    return "draw_circle_avatar(" + x + ", " + y + ", " + diameter + ", \"\", \"\", 0, \"\", \"\")\n";
}

struct LayoutCase {
    const char* name;
    std::string body;
    float screenWidth;
    std::string calls;  // after the root's screen calls
};

void PrintTo(LayoutCase const& c, std::ostream* os) { *os << c.name; }

const LayoutCase kLayoutCases[] = {
    // The box's width: a percentage of the room, a number limited by it, the percentage before the number.
    {"BoxHalfTheRoom", "பெட்டி(அகலம்: 50%)", 800, box("0", "0", "400", "100")},
    {"BoxWiderThanTheRoom", "பெட்டி(அகலம்: 1200)", 800, box("0", "0", "800", "100")},
    {"BoxNarrowerThanTheRoom", "பெட்டி(அகலம்: 300)", 800, box("0", "0", "300", "100")},
    {"BoxPercentBeforeNumber", "பெட்டி(அகலம்: 1200, பெட்டி_பாணி(அகலம்: 50%))", 800, box("0", "0", "400", "100")},
    // Its height: the estimate (the child and a margin of 32), or the offered height when there is none.
    {"BoxHeightEstimate", "பெட்டி(வட்டபடம்(அகலம்: 60))", 800, box("0", "0", "800", "92") + avatar("0", "0", "60")},
    {"BoxWithoutEstimateTakesTheOfferedHeight", "பெட்டி(உயரம்: 50%)", 800, box("0", "0", "800", "600")},
    // Children: at the start they get the whole box; otherwise their estimate, shared out across and down.
    {"ChildAtTheStartGetsTheBoxWidth", "பெட்டி(அகலம்: 400, உயரம்: 200)(பெட்டி(உயரம்: 20))", 800,
     box("0", "0", "400", "200") + box("0", "0", "400", "20")},
    {"CentredChildGetsItsEstimate", "பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 400, உயரம்: 200, பெட்டி(உயரம்: 20))", 800,
     box("0", "0", "400", "200") + box("150", "90", "100", "20")},
    {"ChildWiderThanTheBoxIsLimitedAndStaysAtX",
     "பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 400, உயரம்: 200, பெட்டி(அகலம்: 600, உயரம்: 20))", 800,
     box("0", "0", "400", "200") + box("0", "90", "400", "20")},
    // A child without a height estimate takes the whole box and stays at its top, not half a box down.
    {"UnmeasuredChildFillsTheBoxFromItsTop", "பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 400, உயரம்: 200, பெட்டி(உயரம்: 50%))", 800,
     box("0", "0", "400", "200") + box("150", "0", "100", "200")},
    // A text of one line is placed down by a line of 1.4 of its size (22.4), a longer one by its estimate; across,
    // it ends at the right edge by its measured width.
    {"OneLineTextAtTheBottomRight", "பெட்டி(சீரமைப்பு: கீழ்_வலது)(அகலம்: 400, உயரம்: 100, உரை(\"அ\"))", 800,
     box("0", "0", "400", "100") +
         "draw_text(400, 77.6, \"அ\", \"#ffffff\", 16, \"right\", \"normal\", 400)\n"},
    {"CentredTextByItsMeasuredWidth", "பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 600, உயரம்: 100, உரை(\"மையத்தில் உரை\"))", 800,
     box("0", "0", "600", "100") +
         "draw_text(300, 38.8, \"மையத்தில் உரை\", \"#ffffff\", 16, \"center\", \"normal\", 600)\n"},
    {"ATextOfItsOwnAlignmentIsPlacedByItsEstimate",
     "பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 600, உயரம்: 100, உரை(\"அ\", உரைபாணி(சீரமைப்பு: \"right\")))", 800,
     box("0", "0", "600", "100") + "draw_text(305.2, 38.8, \"அ\", \"#ffffff\", 16, \"right\", \"normal\", 10.4)\n"},
    {"ColumnChildKeepsTheTopAndTheHeight", "பெட்டி(சீரமைப்பு: கீழ்_வலது)(அகலம்: 400, உயரம்: 100, நெடுவரிசை(உரை(\"அ\")))",
     800, box("0", "0", "400", "100") + "draw_text(389.6, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},

    // The image: a width of its own, shifted, then aligned in the room.
    {"ImageAtTheBottomRight", "படம்(அகலம்: 100, சீரமைப்பு: கீழ்_வலது)", 400, image("300", "0", "100", "100")},
    {"ImageCentredByTheTextStyle", "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"center\"))", 400,
     image("150", "0", "100", "100")},
    {"ImageShiftedThenCentred", "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"center\"), நகர்வு_X: 10, நகர்வு_Y: 5)", 400,
     image("160", "5", "100", "100")},
    {"ImageCentringPositionBeforeRightWord", "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"right\"), சீரமைப்பு: மையம்)", 400,
     image("150", "0", "100", "100")},
    {"ImageWiderThanTheRoomStaysAtX", "படம்(அகலம்: 300, சீரமைப்பு: மையம்)", 200, image("0", "0", "300", "100")},
    {"ImageChildrenInItsRectangle", "படம்(அகலம்: 50%, உயரம்: 80, நகர்வு_Y: 5)(வட்டபடம்())", 400,
     image("0", "5", "200", "80") + avatar("0", "5", "48")},

    // The avatar's size, and a child in its square.
    {"AvatarOfARadius", "வட்டபடம்(ஆரம்: 30)", 400, avatar("0", "0", "60")},
    {"AvatarChildInItsSquare", "வட்டபடம்(ஆரம்: 30)(பெட்டி(உயரம்: 20))", 400,
     avatar("0", "0", "60") + box("0", "0", "60", "20")},
    // The stack's children all lie at its place with its room.
    {"StackChildrenShareItsPlace", "அடுக்கி(பெட்டி(உயரம்: 30), வட்டபடம்(ஆரம்: 20), படம்(அகலம்: 50%))", 400,
     box("0", "0", "400", "30") + avatar("0", "0", "40") + image("0", "0", "200", "100")},
};

class BoxImageFrame : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BoxImageFrame, PlacesAndSizes) {
    LayoutCase const& c = GetParam();
    EXPECT_EQ(recordApp(c.body, FrameSetup().screen(c.screenWidth, 600)), kScreen + c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxImageFrame, ::testing::ValuesIn(kLayoutCases),
                         [](auto const& info) { return std::string(info.param.name); });

// A text taller than 1.6 lines of its size is placed by its own estimate (two lines, 44.8).
TEST(BoxImageFrame, LongTextAtTheBottomIsPlacedByItsEstimate) {
    std::string letters;
    for (int i = 0; i < 100; ++i) letters += "அ";
    std::string calls = recordApp("பெட்டி(சீரமைப்பு: கீழ்_இடது)(அகலம்: 400, உயரம்: 100, உரை(\"" + letters + "\"))");
    EXPECT_NE(calls.find("draw_text(0, 55.2, \"" + letters + "\""), std::string::npos) << calls;
}

// A stack that sits second in a column lays its children at the column's cursor, in the width the column
// gives it (its widest child's estimate, 100).
TEST(BoxImageFrame, StackInAColumnLiesAtTheCursor) {
    std::string calls = recordApp("நெடுவரிசை(\n            உரை(\"அ\")\n            அடுக்கி(பெட்டி(உயரம்: 30), வட்டபடம்())\n        )");
    EXPECT_NE(calls.find(box("0", "22.4", "100", "30") + avatar("0", "22.4", "48")), std::string::npos) << calls;
}

// What நிலை_அமை(name, 1) records: the state as a text and as a number.
std::string setState(std::string const& name) {
    return "ui_set_named_str(\"" + name + "\", \"1\")\nui_set_named_state(\"" + name + "\", 1)\n";
}

// The box's press statements run in the frame of the click: the text after it in the stack already shows.
TEST(BoxImagePress, AClickInsideABoxRunsItsActionInThatFrame) {
    std::string body = "அடுக்கி(பெட்டி(உயரம்: 50, அழுத்தினால்: நிலை_அமை(\"பலகை_modal\", 1)), "
                       "உரை(\"திறந்தது\", காட்சி_பெயர்: \"பலகை_modal\"))";
    std::string before = kScreen + box("0", "0", "1280", "50") + "ui_button(0, 0, 1280, 50)\n";
    std::string query = "ui_get_named_state(\"பலகை_modal\", 0)\n";
    EXPECT_EQ(recordApp(body, FrameSetup().clickAt(20, 10)),
              before + setState("பலகை_modal") + query +
                  "draw_text(0, 0, \"திறந்தது\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
    EXPECT_EQ(recordApp(body, FrameSetup().clickAt(20, 60)), before + query);
    EXPECT_EQ(recordApp(body), before + query);
}

// The image's press test covers the picture where it is drawn, not where it would stand unaligned.
TEST(BoxImagePress, AnImageIsPressedWhereItIsDrawn) {
    std::string body = "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"center\"), அழுத்தினால்: நிலை_அமை(\"படம்_modal\", 1))";
    std::string drawn = kScreen + image("150", "0", "100", "100") + "ui_button(150, 0, 100, 100)\n";
    EXPECT_EQ(recordApp(body, FrameSetup().screen(400, 600).clickAt(160, 50)),
              drawn + setState("படம்_modal"));
    EXPECT_EQ(recordApp(body, FrameSetup().screen(400, 600).clickAt(20, 50)), drawn);
}

}  // namespace
