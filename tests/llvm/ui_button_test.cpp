// The button and the text button: their looks, labels, icons and children, by the runtime calls of the frame.
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;

// Removed as one piece by withoutFrame, so the two calls must follow each other in exactly this
// order.
const std::string kScreen = "get_screen_width()\nget_screen_height()\n";
// The press state and the drawn y of the root button, as the calls read them.
const std::string kState = "irvam_ui_button()";
// The drawn y is the button's own 0 plus the offset returned for its press state. Only the drawing
// uses it; the press test and the press end are expected at plain 0.
const std::string kDrawnY = "(0 + irvam_get_button_offset_y())";

// Works on its own copy and cuts the first match of each piece. A piece that is absent is passed
// over, and a second occurrence stays in the text, where it would make the comparison with the
// expected calls fail.
std::string withoutFrame(std::string calls) {
    for (std::string const& frame : {std::string("web_begin_frame()\n"), kScreen, std::string("web_end_frame()\n")}) {
        size_t at = calls.find(frame);
        if (at != std::string::npos) calls.erase(at, frame.size());
    }
    return calls;
}

using Edit = void (*)(WidgetNode& root);

// The frame's calls for one body widget, without the begin, end and screen calls of the root. `edit`
// changes the parsed root first: style and text children, which the source forms turn into properties.
std::string bodyCalls(std::string const& body, Edit edit = nullptr) {
    // The tree and the module exist only inside the child, so the calls are printed there and come
    // back as the captured output.
    RunResult r = llvm_test::inChild([&] {
        llvm_test::withGenerator(webApp(body), [&](LLVMGenerator& g) {
            // Only web app statements have a body to edit, and without an edit the tree stays as
            // parsed. The nodes are reached through const pointers, so the cast drops const to let
            // the edit change the tree in place. This has to happen before generate(), which reads
            // the tree.
            for (auto const& top : g.program->statements)
                if (auto const* app = dynamic_cast<WebAppNode const*>(top.get()); app && edit)
                    edit(const_cast<WidgetNode&>(dynamic_cast<WidgetNode const&>(*app->body)));
            // Set before generate(), since the mode has to be known while the code is being made.
            g.webMode = true;
            g.generate();
            std::cout << runtimeCalls(*g.module->getFunction("irvam_render_frame"));
        });
    });
    // A failed child gives its status and the first 400 bytes of its output in place of the calls,
    // so the comparison in the test fails and its message shows the cause.
    if (r.status != 0) return "status " + std::to_string(r.status) + ": " + r.out.substr(0, 400);
    return withoutFrame(r.out);
}

// Builds a widget node without children of its own. The values come as raw pointers because an
// initializer list can only be copied from, which owning pointers do not allow. The caller makes
// each one with new and gives it up here.
std::unique_ptr<Statement> child(std::string const& kind, std::vector<std::pair<std::string, Expression*>> values) {
    PropertyMap properties;
    // The map entry takes ownership. If a key were listed twice, the later value would replace and
    // delete the earlier one.
    for (auto& [key, value] : values) properties[key].reset(value);
    return std::make_unique<WidgetNode>(kind, std::move(properties), StatementList{});
}

// The press test and offset that open every button's code.
std::string pressTest(std::string const& size) {
    // The size is width and height as one text, such as "100, 40". The offset call takes the
    // result of the press test, so the two always come in this order.
    return "ui_button(0, 0, " + size + ")\nget_button_offset_y(" + kState + ")\n";
}
// The end of a button that drew an icon or children over its press test: a click on them is its press.
std::string pressEnd(std::string const& size) { return "ui_press_end(0, 0, " + size + ")\n"; }
// The look is four arguments in one text: radius, fill, border colour and border width. For
// example, 4, "#3B82F6", "red", 0 is a box with a red border colour but no border width.
std::string box(std::string const& size, std::string const& look) {
    return "draw_button(0, " + kDrawnY + ", " + size + ", " + look + ", " + kState + ")\n";
}
// The rest is the text, colour, size, alignment, weight and available width. The dy is kept as a
// separate term because the expected call adds it to the drawn y. Size 20 in a height of 40 gives
// (40 - 28) / 2 = 6, and a button lower than its text gives a negative value: (16 - 22.4) / 2 =
// -3.2 for size 16 in 16.
std::string label(std::string const& x, std::string const& dy, std::string const& rest) {
    return "draw_text(" + x + ", (" + kDrawnY + " + " + dy + "), " + rest + ")\n";
}

// One row of a table: the widget's source, the exact calls it must give, and a name that becomes
// the end of the test's name, so it must be unique within its table and hold only letters, digits
// or underscores.
struct LookCase {
    const char* name;
    const char* widget;
    std::string expected;
    // Rows that leave this out test the tree just as it was parsed.
    Edit edit = nullptr;
};

// Shared by the tables of both button kinds. Each table is instantiated under its own prefix, so a
// name in one may repeat in the other.
class ButtonLooks : public testing::TestWithParam<LookCase> {};

// Compares the whole text, so an extra call, a missing one or a changed order fails as well as a
// wrong argument.
TEST_P(ButtonLooks, DrawAsResolved) { EXPECT_EQ(bodyCalls(GetParam().widget, GetParam().edit), GetParam().expected); }

// A style child as a tree may hold it (the source's style groups become properties instead).
void addButtonStyleChild(WidgetNode& root) {
    // These values must beat the widget's own: the case that uses this edit writes a red
    // background and a green colour, yet expects the box 4, "blue", "black", 2 and a yellow label.
    // No further call is expected, which shows that the style child itself is not drawn.
    root.children.push_back(child("பொ_பாணி", {{"பின்னணி", new StringLiteral("blue")},
                                              {"வளைவு", new NumberLiteral("4")},
                                              {"கரை_நிறம்", new StringLiteral("black")},
                                              {"கரை_அளவு", new NumberLiteral("2")},
                                              {"எழுத்து_நிறம்", new StringLiteral("yellow")}}));
}

// Label y: drawn y + (H - 1.4 x size) / 2, so 8.8 for size 16 in 40.
const LookCase kButtonCases[] = {
    {"BareButtonDrawsTheDefaultBoxOnly", "பொத்தான்()",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0")},
    {"TextLabelIsCentredInTheTextStyle", "பொத்தான்(உரை: \"சேமி\")",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("50", "8.8", "\"சேமி\", \"#ffffff\", 16, \"center\", \"normal\", 84")},
    // The drawn background takes the first present key; the fallback text the last.
    {"StyleBackgroundIsDrawn", "பொத்தான்(உரை: \"a\", பின்னணி: \"red\", பொ_பாணி(பின்னணி: \"blue\"))",
     pressTest("100, 40") + box("100, 40", "10, \"blue\", \"\", 0") +
         label("50", "8.8", "\"a\", \"#ffffff\", 16, \"center\", \"normal\", 84")},
    {"FirstOtherPropertyIsTheLabel", "பொத்தான்(link: \"https://a.in\")",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("50", "8.8", "\"https://a.in\", \"#ffffff\", 16, \"center\", \"normal\", 84") + "open_url(\"https://a.in\", 1)\n"},
    // A text child labels the button, left-aligned by its text style, with its own weight.
    {"TextChildLabelsLeftWithItsWeight",
     "பொத்தான்(பொ_பாணி(தடிமன்: \"light\"))(உரை(\"அ\", உரைபாணி(தடிமன்: \"bold\", நிறம்: \"#ff0000\")))",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("14", "8.8", "\"அ\", \"#ff0000\", 16, \"left\", \"700\", 84")},
    {"IconOfAFortyButton", "பொத்தான்(உரை: \"a\", பாதை: \"i.png\")",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") + "draw_image(14, (" + kDrawnY +
         " + 8), 24, 24, 12, \"i.png\")\n" + label("46", "8.8", "\"a\", \"#ffffff\", 16, \"left\", \"normal\", 84") +
         pressEnd("100, 40")},
    {"IconOfAThirtyButton", "பொத்தான்(உரை: \"a\", சின்னம்: \"i.png\", பொ_பாணி(உயரம்: 30))",
     pressTest("100, 30") + box("100, 30", "10, \"#3B82F6\", \"\", 0") + "draw_image(14, (" + kDrawnY +
         " + 8), 14, 14, 7, \"i.png\")\n" + label("36", "3.8", "\"a\", \"#ffffff\", 16, \"left\", \"normal\", 84") +
         pressEnd("100, 30")},
    {"IconOfALowButtonIsTwenty", "பொத்தான்(உரை: \"a\", பாதை: \"i.png\", பொ_பாணி(உயரம்: 16))",
     pressTest("100, 16") + box("100, 16", "10, \"#3B82F6\", \"\", 0") + "draw_image(14, (" + kDrawnY +
         " + -2), 20, 20, 10, \"i.png\")\n" + label("22", "-3.2", "\"a\", \"#ffffff\", 16, \"left\", \"normal\", 84") +
         pressEnd("100, 16")},
    {"BorderColourWithoutWidthDrawsNoLine", "பொத்தான்(உரை: \"a\", கரை_நிறம்: \"red\", வளைவு: 4)",
     pressTest("100, 40") + box("100, 40", "4, \"#3B82F6\", \"red\", 0") +
         label("50", "8.8", "\"a\", \"#ffffff\", 16, \"center\", \"normal\", 84")},
    {"RightAlignedLabel", "பொத்தான்(உரை: \"a\", பொ_பாணி(சீரமைப்பு: \"வலது\"))",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("86", "8.8", "\"a\", \"#ffffff\", 16, \"right\", \"normal\", 84")},
    {"UnknownAlignmentWordKeepsTheCentre", "பொத்தான்(உரை: \"a\", பொ_பாணி(சீரமைப்பு: \"மேலே\"))",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("50", "8.8", "\"a\", \"#ffffff\", 16, \"center\", \"normal\", 84")},
    {"NarrowButtonLabelUsesTheWholeWidth", "பொத்தான்(உரை: \"a\", பொ_பாணி(அகலம்: 18))",
     pressTest("18, 40") + box("18, 40", "10, \"#3B82F6\", \"\", 0") +
         label("9", "8.8", "\"a\", \"#ffffff\", 16, \"center\", \"normal\", 18")},
    // The colour drawn is the first present of the style, "நிறம்" and "உரை_நிறம்".
    {"ColoursWeightAndSize", "பொத்தான்(உரை: \"a\", உரை_நிறம்: \"green\", நிறம்: \"red\", தடிமன்: \"bold\", அளவு: 20)",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("50", "6", "\"a\", \"red\", 20, \"center\", \"700\", 84")},
    {"NumberWeightAndTextStyleColour", "பொத்தான்(உரை: \"a\", தடிமன்: 600, உரைபாணி(நிறம்: \"#00ff00\"))",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0") +
         label("50", "8.8", "\"a\", \"#00ff00\", 16, \"center\", \"600\", 84")},
    {"StyleChildRestylesAndIsNotDrawn", "பொத்தான்(உரை: \"a\", பின்னணி: \"red\", நிறம்: \"green\")",
     pressTest("100, 40") + box("100, 40", "4, \"blue\", \"black\", 2") +
         label("50", "8.8", "\"a\", \"yellow\", 16, \"center\", \"normal\", 84"),
     addButtonStyleChild},
    // Conditionals are neither drawn nor labels.
    {"ConditionalChildIsSkipped", "பொத்தான்(\n            எனில் மெய்:\n                உரை(\"அ\")\n        )",
     pressTest("100, 40") + box("100, 40", "10, \"#3B82F6\", \"\", 0")},
};

// The case name replaces the default index in the test's name, so a failing row can be found and
// run by name.
INSTANTIATE_TEST_SUITE_P(Button, ButtonLooks, testing::ValuesIn(kButtonCases),
                         [](testing::TestParamInfo<LookCase> const& info) { return std::string(info.param.name); });

// The parsed text button has no children and no text style: those cases add them to the tree.
void addStyleAndTextChildren(WidgetNode& root) {
    // This is the plain button's style group, not the text button's. The expected fill stays
    // "transparent", so the red must neither restyle the text button nor become its label.
    root.children.push_back(child("பொ_பாணி", {{"பின்னணி", new StringLiteral("red")}}));
    auto text = child("உரை", {{"உரை", new StringLiteral("அ")}});
    // The cast holds because child() always builds a WidgetNode. The text style is a field of the
    // node and not a property, so it has to be set here.
    auto& textNode = static_cast<WidgetNode&>(*text);
    // Loses to the style's green in the drawn label; only the child's text and its size of 20 show
    // up in the expected call.
    textNode.textStyle.color = "#ff0000";
    textNode.textStyle.fontSize = 20;
    // With the weight emptied here and on the root below, no weight is given anywhere, and the
    // expected call has "400".
    textNode.textStyle.fontWeight = "";
    root.children.push_back(std::move(text));
    root.textStyle.fontWeight = "";
}
void addPlainWeights(WidgetNode& root) {
    // Used by two cases: alone it must draw as "300", and beside a style weight of bold it must
    // lose to "700".
    root.properties["தடிமன்"].reset(new StringLiteral("light"));
}
// The nested button is expected to take the parent's 60 by 40 rectangle and to start at the
// parent's drawn y. It makes its own press test there and adds its own offset on top, so its
// label's y holds both offsets.
void addTextButtonChild(WidgetNode& root) { root.children.push_back(child("உரைபொத்தான்", {{"உரை", new StringLiteral("b")}})); }

// Text button: transparent, blue label, radius 8, the label's width as its width.
const LookCase kTextButtonCases[] = {
    {"OnlyALabel", "உரைபொத்தான்(\"மேலும்\")",
     pressTest("76.8, 40") + box("76.8, 40", "8, \"transparent\", \"\", 0") +
         label("38.4", "8.8", "\"மேலும்\", \"#1E88E5\", 16, \"center\", \"normal\", 76.8")},
    {"DecimalRadiusIsTheDefault", "உரைபொத்தான்(\"a\", அகலம்: 60, வளைவு: 2.5, உரைபொ_பாணி(வளைவு: 3))",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"normal\", 60")},
    {"StyleRadiusWhenNoOwn", "உரைபொத்தான்(\"a\", அகலம்: 60, உரைபொ_பாணி(வளைவு: 3))",
     pressTest("60, 40") + box("60, 40", "3, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"normal\", 60")},
    {"FirstSizeKeyWins", "உரைபொத்தான்(\"a\", அகலம்: 60, எழுத்து_அளவு: 20, அளவு: 30)",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "6", "\"a\", \"#1E88E5\", 20, \"center\", \"normal\", 60")},
    {"BoldWeight", "உரைபொத்தான்(\"a\", அகலம்: 60, உரைபொ_பாணி(தடிமன்: \"bold\"))",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"700\", 60")},
    {"NumberWeight", "உரைபொத்தான்(\"a\", அகலம்: 60, உரைபொ_பாணி(தடிமன்: 600))",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"600\", 60")},
    {"OtherWeightWordAsWritten", "உரைபொத்தான்(\"a\", அகலம்: 60, உரைபொ_பாணி(தடிமன்: \"semibold\"))",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"semibold\", 60")},
    {"StyleWeightBeatsPlainWeight", "உரைபொத்தான்(\"a\", அகலம்: 60, உரைபொ_பாணி(தடிமன்: \"bold\"))",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"700\", 60"),
     addPlainWeights},
    {"PlainWeightAlone", "உரைபொத்தான்(\"a\", அகலம்: 60)",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"300\", 60"),
     addPlainWeights},
    {"LabelFromAnotherKeyAndTheOutline",
     "உரைபொத்தான்(லேபிள்: \"Save\", பின்னணி: \"#eeeeee\", கரை_நிறம்: \"red\", நிறம்: \"#111111\", "
     "உரைபொ_பாணி(கரை_அளவு: 2))",
     pressTest("60, 40") + box("60, 40", "8, \"#eeeeee\", \"red\", 2") +
         label("30", "8.8", "\"Save\", \"#111111\", 16, \"center\", \"normal\", 60")},
    {"LatinKeysSortFirst", "உரைபொத்தான்(லேபிள்: \"Save\", url: \"u\")",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"u\", \"#1E88E5\", 16, \"center\", \"normal\", 60") + "open_url(\"u\", 1)\n"},
    // The child labels with its size; the colour drawn is the style's, the child's only its fallback.
    {"StyleKeysAreNeverTheLabel", "உரைபொத்தான்(உரைபொ_பாணி(நிறம்: \"green\"))",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "6", "\"அ\", \"green\", 20, \"center\", \"400\", 60"),
     addStyleAndTextChildren},
    {"IconOfAFortyTextButton", "உரைபொத்தான்(\"a\", அகலம்: 60, பாதை: \"i.png\")",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") + "draw_image(10, (" + kDrawnY +
         " + 8), 24, 24, 12, \"i.png\")\n" + label("44", "8.8", "\"a\", \"#1E88E5\", 16, \"left\", \"normal\", 60") +
         pressEnd("60, 40")},
    {"IconOfALowTextButton", "உரைபொத்தான்(\"a\", அகலம்: 60, உயரம்: 12, சின்னம்: \"i.png\")",
     pressTest("60, 12") + box("60, 12", "8, \"transparent\", \"\", 0") + "draw_image(10, (" + kDrawnY +
         " + -4), 20, 20, 10, \"i.png\")\n" + label("16", "-5.2", "\"a\", \"#1E88E5\", 16, \"left\", \"normal\", 60") +
         pressEnd("60, 12")},
    {"IconPathAsANameDrawsNoIcon", "உரைபொத்தான்(\"a\", அகலம்: 60, பாதை: படம்_பாதை, சின்னம்: \"i.png\")",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"normal\", 60")},
    {"OutlineColourByNameIsNotEvaluated", "உரைபொத்தான்(\"a\", அகலம்: 60, கரை_நிறம்: கரை)",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"normal\", 60")},
    // Other children are drawn in the button's rectangle at its drawn y, so they move with the press.
    {"ChildrenMoveWithThePress", "உரைபொத்தான்(\"a\", அகலம்: 60)",
     pressTest("60, 40") + box("60, 40", "8, \"transparent\", \"\", 0") +
         label("30", "8.8", "\"a\", \"#1E88E5\", 16, \"center\", \"normal\", 60") + "ui_button(0, " + kDrawnY +
         ", 60, 40)\nget_button_offset_y(" + kState + ")\ndraw_button(0, (" + kDrawnY + " + irvam_get_button_offset_y()), "
         "60, 40, 8, \"transparent\", \"\", 0, " + kState + ")\ndraw_text(30, ((" + kDrawnY +
         " + irvam_get_button_offset_y()) + 8.8), \"b\", \"#1E88E5\", 16, \"center\", \"normal\", 60)\n" +
         pressEnd("60, 40"),
     addTextButtonChild},
};

// Runs the same test body as the plain button's table, under a prefix of its own.
INSTANTIATE_TEST_SUITE_P(TextButton, ButtonLooks, testing::ValuesIn(kTextButtonCases),
                         [](testing::TestParamInfo<LookCase> const& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A label read from named text state is evaluated every frame, after the box.
TEST(ButtonLabels, AnExpressionLabelIsEvaluatedEachFrame) {
    // Both button kinds must behave alike here, though one takes its label from a named property
    // and the other from its first argument.
    for (std::string widget : {"பொத்தான்(உரை: நிலை_பெறு_சரம்(\"பெயர்\"))", "உரைபொத்தான்(நிலை_பெறு_சரம்(\"பெயர்\"))"}) {
        std::string calls = bodyCalls(widget);
        size_t box = calls.find("draw_button(");
        size_t read = calls.find("ui_get_named_str(\"பெயர்\", \"\")\n");
        size_t text = calls.find("draw_text(");
        // The positions must rise from box to read to text. A missing box or read fails too, since
        // find then gives npos, the largest size_t, which is less than nothing.
        EXPECT_TRUE(box < read && read < text) << calls;
        // The result of the read has to stand as an argument of a later call, between two others,
        // so the label drawn is the value just read.
        EXPECT_NE(calls.find(", irvam_ui_get_named_str(), "), std::string::npos) << calls;
    }
}

// The press test comes first, the click block last, after the drawing and the children.
TEST(ButtonPresses, TheClickBlockFollowsTheDrawing) {
    struct Case {
        std::string widget;
        // The names of the frame function's basic blocks in their order, each in square brackets.
        std::string blocks;
    };
    // Without a handler the frame stays one block. With one it gains a block for the handler and a
    // block where both paths meet again, and the prefix of their names tells the two button kinds
    // apart.
    const Case cases[] = {
        {"பொத்தான்(உரை: \"a\")", "[render_entry]"},
        {"பொத்தான்(உரை: \"a\", கிளிக்: நிலை_மாற்று(\"x\"))", "[render_entry][btn_click_then][btn_click_merge]"},
        {"உரைபொத்தான்(\"a\", அழுத்தினால்: நிலை_மாற்று(\"x\"))", "[render_entry][txtbtn_click_then][txtbtn_click_merge]"},
    };
    for (Case const& c : cases) {
        // Prints the block names on the first line and the runtime calls below it, so that one run
        // of the generator serves both checks.
        RunResult r = generateWeb(webApp(c.widget), [](LLVMGenerator& g) {
            llvm::Function* frame = g.module->getFunction("irvam_render_frame");
            for (llvm::BasicBlock const& block : *frame) std::cout << "[" << block.getName().str() << "]";
            std::cout << "\n" << runtimeCalls(*frame);
        });
        // Ends the whole test at the first child that fails, as the checks below would only be
        // reading incomplete output.
        ASSERT_EQ(r.status, 0) << r;
        // Everything up to the first line feed is the block list.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.blocks) << c.widget;
        // Only the rows with a handler have a state change whose place can be compared with the
        // drawing.
        if (c.blocks.find("click") != std::string::npos) {
            // The label must be drawn before the handler changes the state.
            EXPECT_LT(r.out.find("draw_text("), r.out.find("ui_toggle_named_state(\"x\", 0)")) << r.out;
        }
    }
}

}  // namespace
