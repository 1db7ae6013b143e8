// The circle avatar's settings and child overrides, and the stack that lays its children on one another.
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_widget_calls.h"

namespace {
using namespace ui_test;

// The body is the widget's source text, and calls holds the full text of the runtime calls
// expected for it, one call to a line.
struct AvatarCase {
    const char* name;
    std::string body;
    std::string calls;
};

void PrintTo(AvatarCase const& c, std::ostream* os) { *os << c.name; }

// The root avatar sits at 0, 0. The rest argument is the tail of the call in order: fill, border
// colour, border width, picture, letters.
std::string avatar(std::string const& diameter, std::string const& rest) {
    return "draw_circle_avatar(0, 0, " + diameter + ", " + rest + ")\n";
}
// Must stay above the table, whose rows read it while they are built during start-up.
const std::string kPlain = "\"\", \"\", 0, \"\", \"\"";

// A width beats the radius, and the radius is doubled: 30 draws 60, but 40 with a width of 40
// beside it. A width that is a text still hides the radius, so that row expects the default 48.
const AvatarCase kAvatarCases[] = {
    {"NoPropertiesOrChildren", "வட்டபடம்()", avatar("48", kPlain)},
    {"RadiusGivesTheDiameter", "CircleAvatar(ஆரம்: 30)", avatar("60", kPlain)},
    {"WidthBeatsTheRadius", "வட்டபடம்(ஆரம்: 30, அகலம்: 40)", avatar("40", kPlain)},
    {"WidthOfAnotherKindIsTheDefault", "வட்டபடம்(அகலம்: \"x\", ஆரம்: 30)", avatar("48", kPlain)},
    {"StyleColourFirst", "வட்டபடம்(பின்னணி: \"#fff\", style_பின்னணி: \"#000\", கரை_நிறம்: \"#0f0\", கரை_அளவு: 3)",
     avatar("48", "\"#000\", \"#0f0\", 3, \"\", \"\"")},
    {"ColourOfAVariableIsEmpty", "வட்டபடம்(கரை_நிறம்: சிவப்பு)", avatar("48", kPlain)},
    {"SrcWhenNoPath", "வட்டபடம்(src: \"me.png\")", avatar("48", "\"\", \"\", 0, \"me.png\", \"\"")},
    {"PathOfAnotherKindHidesSrc", "வட்டபடம்(பாதை: 5, src: \"me.png\", உரை: \"AB\")",
     avatar("48", "\"\", \"\", 0, \"\", \"AB\"")},
    // Image and text children give the picture and letters and draw nothing; a box sits in the avatar's square.
    {"ChildrenOverride", "வட்டபடம்(ஆரம்: 30, உரை: \"X\")(படம்(பாதை: \"a.png\"), உரை(\"AB\"), பெட்டி(), படம்(பாதை: 3))",
     avatar("60", "\"\", \"\", 0, \"a.png\", \"AB\"") + "draw_box(0, 0, 60, 100, 0, \"\", \"\", 0)\n"},
};

class Avatar : public ::testing::TestWithParam<AvatarCase> {};

TEST_P(Avatar, DrawsAsItsSettingsSay) {
    AvatarCase const& c = GetParam();
    // The second argument defines the variable that one row uses as a border colour, so the empty
    // colour expected there is not due to an unknown name.
    EXPECT_EQ(bodyCalls(c.body, "        சிவப்பு = \"red\"\n"), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Settings, Avatar, ::testing::ValuesIn(kAvatarCases),
                         [](auto const& info) { return std::string(info.param.name); });

// For this widget the style size key comes before the plain one.
TEST(Avatar, StyleWidthBeatsWidth) {
    // The edit adds the style key to the parsed tree, beside the plain width of 40.
    std::string calls = editedBodyCalls("வட்டபடம்(அகலம்: 40)", [](WidgetNode& avatar) {
        avatar.properties["style_அகலம்"] = number("30");
    });
    EXPECT_EQ(calls, avatar("30", kPlain));
}

TEST(Stack, ChildrenShareTheStacksPlaceInOrder) {
    // All three children start at 0, 0 and are drawn in source order, so a later one covers an
    // earlier one.
    EXPECT_EQ(bodyCalls("அடுக்கி(உரை(\"அ\"), வட்டபடம்(), பெட்டி())"),
              "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", %scr_w)\n" + avatar("48", kPlain) +
                  "draw_box(0, 0, %scr_w, 100, 0, \"\", \"\", 0)\n");
    EXPECT_EQ(bodyCalls("Stack()"), "");
}

}  // namespace
