// The box's choices at generation: paint, width and height rules, alignment words, style groups, the children it skips.
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_widget_calls.h"

namespace {
using namespace ui_test;

struct BoxCase {
    const char* name;
    std::string body;
    std::string calls;
};

void PrintTo(BoxCase const& c, std::ostream* os) { *os << c.name; }

// The root box is offered the screen (%scr_w by %scr_h); its height estimate is 100 without children.
const BoxCase kBoxCases[] = {
    {"EmptyBoxDrawsItsEstimateAcrossTheRoom", "பெட்டி()", "draw_box(0, 0, %scr_w, 100, 0, \"\", \"\", 0)\n"},
    {"StyleBlockPaints", "பெட்டி(பெட்டி_பாணி(பின்னணி: \"#f00\", கரை_நிறம்: \"#0f0\", கரை_அளவு: 2, வளைவு: 12))",
     "draw_box(0, 0, %scr_w, 100, 12, \"#f00\", \"#0f0\", 2)\n"},
    {"DecimalRadiusIsNoRadius", "பெட்டி(பெட்டி_பாணி(வளைவு: 12.5))", "draw_box(0, 0, %scr_w, 100, 0, \"\", \"\", 0)\n"},
    {"PercentOfTheRoom", "பெட்டி(அகலம்: 50%)", "draw_box(0, 0, (%scr_w * 0.5), 100, 0, \"\", \"\", 0)\n"},
    {"FixedWidthLimitedByTheRoom", "பெட்டி(அகலம்: 1200)",
     "draw_box(0, 0, select((1200 ogt %scr_w), %scr_w, 1200), 100, 0, \"\", \"\", 0)\n"},
    {"PercentBeatsFixed", "பெட்டி(அகலம்: 1200, பெட்டி_பாணி(அகலம்: 50%))",
     "draw_box(0, 0, (%scr_w * 0.5), 100, 0, \"\", \"\", 0)\n"},
    {"WrittenHeight", "பெட்டி(உயரம்: 40)", "draw_box(0, 0, %scr_w, 40, 0, \"\", \"\", 0)\n"},
    {"TextHeightIsNoHeight", "பெட்டி(உயரம்: \"40\")", "draw_box(0, 0, %scr_w, 100, 0, \"\", \"\", 0)\n"},
    {"FillOfAVariableIsReadEachFrame", "பெட்டி(பெட்டி_பாணி(பின்னணி: நிறம்_மாறி))",
     "draw_box(0, 0, %scr_w, 100, 0, %நிறம்_மாறி, \"\", 0)\n"},
    // Only a member access names an alignment here: a text or a bare name leaves the child at the start.
    {"AlignmentAsTextHasNoEffect", "பெட்டி(அகலம்: 400, உயரம்: 100, சீரமைப்பு: \"மையம்\")(வட்டபடம்())",
     "draw_box(0, 0, select((400 ogt %scr_w), %scr_w, 400), 100, 0, \"\", \"\", 0)\n"
     "draw_circle_avatar(0, 0, 48, \"\", \"\", 0, \"\", \"\")\n"},
    {"AlignmentAsBareNameHasNoEffect", "பெட்டி(அகலம்: 400, உயரம்: 100, சீரமைப்பு: மையம்)(வட்டபடம்())",
     "draw_box(0, 0, select((400 ogt %scr_w), %scr_w, 400), 100, 0, \"\", \"\", 0)\n"
     "draw_circle_avatar(0, 0, 48, \"\", \"\", 0, \"\", \"\")\n"},
    {"AlignmentAsMemberAccess", "பெட்டி(உயரம்: 100, சீரமைப்பு: சீரமைப்பு_வகை.கீழ்_வலது)(வட்டபடம்())",
     "draw_box(0, 0, %scr_w, 100, 0, \"\", \"\", 0)\n"
     "draw_circle_avatar((0 + (select(((%scr_w - select((48 ogt %scr_w), %scr_w, 48)) olt 0), 0, "
     "(%scr_w - select((48 ogt %scr_w), %scr_w, 48))) * 1)), 52, 48, \"\", \"\", 0, \"\", \"\")\n"},
    // A layout child starts at the box's top whatever the vertical alignment.
    {"ColumnChildKeepsTheTop", "பெட்டி(சீரமைப்பு: கீழ்_இடது)(உயரம்: 100, நெடுவரிசை(வட்டபடம்()))",
     "draw_box(0, 0, %scr_w, 100, 0, \"\", \"\", 0)\n"
     "draw_circle_avatar(0, 0, 48, \"\", \"\", 0, \"\", \"\")\n"},
};

class Box : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Box, DrawsAsItsPropertiesSay) {
    BoxCase const& c = GetParam();
    EXPECT_EQ(bodyCalls(c.body, "        நிறம்_மாறி = \"#123\"\n"), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Choices, Box, ::testing::ValuesIn(kBoxCases),
                         [](auto const& info) { return std::string(info.param.name); });

// Within one map the first fill expression is drawn; the texts only stand in when it gives no value.
TEST(Box, TheOwnFillExpressionBeatsTheStyleKey) {
    std::string calls = editedBodyCalls("பெட்டி()", [](WidgetNode& box) {
        box.properties["பின்னணி"] = text("#FF0000");
        box.properties["style_பின்னணி"] = text("#00FF00");
        box.properties["style_கரை_நிறம்"] = text("#0000FF");
    });
    EXPECT_EQ(calls, "draw_box(0, 0, %scr_w, 100, 0, \"#FF0000\", \"#0000FF\", 0)\n");
}

// A style group written as a child restyles the box, beats its own keys, and is never drawn.
TEST(Box, AStyleGroupChildRestylesTheBox) {
    std::string calls = editedBodyCalls("பெட்டி(உயரம்: 40, பெட்டி_பாணி(பின்னணி: \"#111\", வளைவு: 4))", [](WidgetNode& box) {
        PropertyMap group;
        group["உயரம்"] = number("60");
        group["பின்னணி"] = text("#222");
        group["கரை_அளவு"] = number("3");
        box.children.push_back(std::make_unique<WidgetNode>("பெட்டி_பாணி", std::move(group), StatementList{}));
    });
    EXPECT_EQ(calls, "draw_box(0, 0, %scr_w, 60, 4, \"#222\", \"\", 3)\n");
}

// A height in percent is no written height and ends the estimate: the box keeps the height it was offered.
TEST(Box, AnUnmeasuredBoxTakesTheOfferedHeight) {
    EXPECT_EQ(bodyCalls("பெட்டி(உயரம்: 50%)"), "draw_box(0, 0, %scr_w, %scr_h, 0, \"\", \"\", 0)\n");
}

// Statements among the children run where they stand: a conditional draws its widget when it holds.
TEST(Box, ConditionalChildrenRunInPlace) {
    std::string calls = bodyCalls("பெட்டி(உயரம்: 80)(\n            எனில் காட்டு:\n                வட்டபடம்()\n        )",
                                  "        காட்டு = மெய்\n");
    // The conditional's widget takes the statement road: it is offered the screen, not the box.
    EXPECT_EQ(calls, "draw_box(0, 0, %scr_w, 80, 0, \"\", \"\", 0)\nget_screen_width()\nget_screen_height()\n"
                     "draw_circle_avatar(0, 0, 48, \"\", \"\", 0, \"\", \"\")\n");
}

// The press test covers the box's drawn rectangle, after its children; only the press handler runs.
TEST(Box, PressTestAfterTheChildrenOverTheBox) {
    RunResult r = generateWeb(
        webApp("பெட்டி(அகலம்: 50%, உயரம்: 80, அழுத்தினால்: நிலை_மாற்று(\"அ\"), கிளிக்: நிலை_மாற்று(\"ஆ\"))(வட்டபடம்())"),
        [](LLVMGenerator& g) {
            llvm::Function* frame = g.module->getFunction("irvam_render_frame");
            std::cout << runtimeCalls(*frame);
            for (llvm::BasicBlock const& block : *frame) std::cout << "[" << block.getName().str() << "]";
        });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("draw_box(0, 0, (%scr_w * 0.5), 80, 0, \"\", \"\", 0)\n"
                         "draw_circle_avatar(0, 0, 48, \"\", \"\", 0, \"\", \"\")\n"
                         "ui_button(0, 0, (%scr_w * 0.5), 80)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"அ\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"ஆ\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[box_click_then][box_click_merge]"), std::string::npos) << r.out;
}

TEST(Box, NoActionNoPressTest) {
    EXPECT_EQ(bodyCalls("பெட்டி(உயரம்: 80)(வட்டபடம்())").find("ui_button"), std::string::npos);
}

}  // namespace
