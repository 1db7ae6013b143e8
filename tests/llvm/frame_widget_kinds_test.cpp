// The widget kinds that once drew nothing, with numbers: containers lay out their children, fields, controls and shapes draw in their room.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// Puts the children in a column, the first at 12 spaces on a line of its own. A caller with
// several children on separate lines writes the newline and the 12 spaces between them itself. The
// column opens on the body's first line, so its first child is one line further down, which the
// warning tests below count on.
std::string column(std::string const& children) { return "நெடுவரிசை(\n            " + children + "\n        )"; }

// A row of both kindCases() and roomCases(). The two tests differ in one point: only the one over
// roomCases() passes the logic on, so a row whose body reads a variable has to go there.
struct KindCase {
    const char* name;
    std::string body;
    // An empty {} keeps the default setup, whose page is 1280 wide: a box without a width is
    // expected 1280 wide, and one of 50% in a column 640. Rows that depend on another size set the
    // screen themselves.
    FrameSetup setup;
    // This list only picks which calls are kept; they stay in the order they were made. A row
    // naming ui_button and draw_button for two buttons expects the two names in turn, not one
    // group after the other.
    std::vector<std::string> calls;  // the recorded calls of these names...
    // Compared for equality, so it has to list every call with one of the names above, in order
    // and each with its newline. A call left out fails the row just as a wrong number does.
    std::string expected;            // ...hold this text
    // The default lets rows without logic end at the expected text.
    std::string logic = "";          // the logic part's lines, when the body reads a variable
};

const std::vector<KindCase>& kindCases() {
    // The first argument of ui_toggle and ui_slider counts the container too: it is 1 for a
    // control that is the whole body and 2 for one inside column(). Wrapping a body therefore
    // changes its expected line. The check box row runs two frames but expects one ui_toggle and
    // one draw_box: the record holds a single frame, the one that already shows the click's mark
    // in "#1E88E5".
    static const std::vector<KindCase> cases = {
        {"a card paints its panel and lays its children down inside its 12 of padding; the next widget follows it",
         column("அட்டை(உரை(\"அ\"), உரை(\"ஆ\"))\n            உரை(\"இ\")"), {}, {"draw_box", "draw_text"},
         "draw_box(0, 0, 34.4, 68.8, 12, \"#FFFFFF\", \"#E5E7EB\", 1)\n"
         "draw_text(12, 12, \"அ\", \"#111111\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(12, 34.4, \"ஆ\", \"#111111\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 68.8, \"இ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a box's paint written on the box itself", "பெட்டி(பின்னணி: \"#3366CC\", வளைவு: 6, கரை_நிறம்: \"#FFFFFF\", கரை_அளவு: 2)",
         {}, {"draw_box"}, "draw_box(0, 0, 1280, 100, 6, \"#3366CC\", \"#FFFFFF\", 2)\n"},
        {"an avatar reserves the diameter its radius draws", column("வட்டபடம்(ஆரம்: 30)\n            உரை(\"அ\")"), {},
         {"draw_circle_avatar", "draw_text"},
         "draw_circle_avatar(0, 0, 60, \"\", \"\", 0, \"\", \"\")\ndraw_text(0, 60, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a password field hides what is typed", "கடவுமறை(\"கடவுச்சொல்\")", {}, {"ui_input_overlay_named"},
         "ui_input_overlay_named(\"text_1\", 0, 0, 320, 44, \"கடவுச்சொல்\", \"\", \"#0F172A\", 8, 14, 0, 1)\n"},
        {"a search field is a wider, taller field", "தேடுபொறி(\"தேடு\")", {}, {"ui_input_overlay_named"},
         "ui_input_overlay_named(\"text_1\", 0, 0, 350, 50, \"தேடு\", \"\", \"#0F172A\", 8, 14, 0, 0)\n"},
        {"a field starts from its written text", "உரைபெட்டி(உரை: \"தொடக்கம்\")", {}, {"ui_input_overlay_named"},
         "ui_input_overlay_named(\"text_1\", 0, 0, 320, 44, \"\", \"தொடக்கம்\", \"#0F172A\", 8, 14, 0, 0)\n"},
        {"a check box is a toggle: a click in its room marks it",
         column("தேர்வுபெட்டி(உரை: \"ஏற்கிறேன்\")"), FrameSetup().clickAt(5, 10).frameCount(2), {"ui_toggle", "draw_box"},
         "ui_toggle(2, 0, 0, 121.75, 24, 0)\ndraw_box(0, 1, 22, 22, 4, \"#1E88E5\", \"#1E88E5\", 2)\n"},
        {"a switch keeps its track at the right end of its room", "மாற்றி(உரை: \"இருள்\")", {}, {"ui_toggle", "draw_switch"},
         "ui_toggle(1, 0, 0, 112.75, 28, 0)\ndraw_switch(62.75, 0, 50, 28, 0, \"#1E88E5\", \"#9CA3AF\", \"\", \"#FFFFFF\")\n"},
        {"radio buttons of one group share one choice, the written one first",
         column("வட்டத்தேர்வு(உரை: \"அ\", குழு: \"g\")\n            வட்டத்தேர்வு(உரை: \"ஆ\", குழு: \"g\", தேர்வு: மெய்)"),
         {}, {"draw_radio"},
         "draw_radio(0, 1, 22, 0, \"#1E88E5\", \"#9CA3AF\", \"transparent\", 2)\n"
         "draw_radio(0, 25, 22, 1, \"#1E88E5\", \"#9CA3AF\", \"transparent\", 2)\n"},
        {"a slider starts at its written value's share", "அளவி(மதிப்பு: 40)", {}, {"ui_slider", "draw_slider"},
         "ui_slider(1, 0, 0, 200, 32, 0.4)\ndraw_slider(0, 0, 200, 32, 0.4, 4, 18, \"#1E88E5\", \"#9CA3AF\", \"#FFFFFF\", \"#1E88E5\")\n"},
        {"a tab bar is a row of its items, each its share of the bar",
         "தத்தல்(தத்தல்_உருப்படி(உரை: \"ஒன்று\"), தத்தல்_உருப்படி(உரை: \"இரண்டு\"))", FrameSetup().screen(400, 300),
         {"ui_tab_item"}, "ui_tab_item(1, 0, 0, 0, 200, 52, 0)\nui_tab_item(1, 1, 200, 0, 200, 52, 0)\n"},
        {"a divider is a line across the middle of its 20", "பிரிப்பான்()", FrameSetup().screen(400, 300), {"draw_box"},
         "draw_box(0, 9.5, 400, 1, 0, \"#9CA3AF\", \"\", 0)\n"},
        {"a progress bar draws its share of 100", "முன்னேற்றவரி(மதிப்பு: 0.5)", {}, {"draw_linear_progress"},
         "draw_linear_progress(0, 0, 280, 8, 4, \"#E5E7EB\", \"#1E88E5\", 50, \"\")\n"},
        {"a box of 50% in a column is half the column, applied once", column("பெட்டி(அகலம்: 50%, உயரம்: 10)"), {},
         {"draw_box"}, "draw_box(0, 0, 640, 10, 0, \"\", \"\", 0)\n"},
        {"a grid without a column count reserves the two rows of two it draws",
         column("கட்டம்_காட்சி(படம்(), படம்(), படம்())\n            உரை(\"அ\")"), {}, {"draw_text"},
         "draw_text(0, 212, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a wrap without a width reserves the lines it breaks at 680",
         column("மடிப்பு(இவெ(அகலம்: 500, உயரம்: 40), இவெ(அகலம்: 500, உயரம்: 40))\n            உரை(\"அ\")"), {},
         {"draw_text"}, "draw_text(0, 90, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        // Bare values where the kind gives them a meaning, and a tab item's children, take effect.
        {"a padding's amount in parentheses pads all four sides", column("உள்_இவெ((40), உரை(\"அ\"))\n            உரை(\"ஆ\")"),
         {}, {"draw_text"},
         "draw_text(40, 40, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 102.4, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a tab item alone shows its bare label, its children under it, and the next widget after them",
         column("தத்தல்_உருப்படி(\"தனி\", உரை(\"அ\"))\n            உரை(\"ஆ\")"), {}, {"draw_text"},
         "draw_text(60, 12.2, \"தனி\", \"#ffffff\", 14, \"center\", \"600\", 0)\n"
         "draw_text(0, 44, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 66.4, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a snack bar's bare text is its message", "அறிவிப்பு_பட்டை(\"சேமித்தது\")", {}, {"draw_text"},
         "draw_text(12, 16.5, \"சேமித்தது\", \"#ffffff\", 15, \"left\", \"400\", 0)\n"},
        {"a navigation item's bare text is its label", "அடி_உருப்படி(\"வீடு\")", {}, {"draw_text"},
         "draw_text(40, 20.2, \"வீடு\", \"#ffffff\", 14, \"center\", \"600\", 0)\n"},
        {"a progress bar's bare number is how far along it is", "முன்னேற்றவரி(60)", {}, {"draw_linear_progress"},
         "draw_linear_progress(0, 0, 280, 8, 4, \"#E5E7EB\", \"#1E88E5\", 60, \"\")\n"},
        {"a slider's bare number is its value", "அளவி(40)", {}, {"ui_slider"}, "ui_slider(1, 0, 0, 200, 32, 0.4)\n"},
        {"a spinner's bare number is how far round it is", "சுழல்_காட்டி(0.25)", {}, {"draw_circular_progress"},
         "draw_circular_progress(24, 24, 22, 4, \"#E5E7EB\", \"#1E88E5\", 25, \"\")\n"},
        {"a page is a column of its children", column("பக்கம்(உரை(\"அ\"), உரை(\"ஆ\"))\n            உரை(\"இ\")"), {},
         {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 22.4, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 44.8, \"இ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
    };
    return cases;
}

// Many rows end with a plain text after the widget under test. Its y shows the height the layout
// reserved, while the calls before it show what was drawn. With a padding of 40, for example, the
// next text must start at 40 + 22.4 + 40 = 102.4.
TEST(FrameWidgetKinds, DrawInTheRoomTheirLayoutReserves) {
    // The logic field is not handed on here, so these rows must stand without variables. A failure
    // names its row and the loop goes on to the next.
    for (KindCase const& c : kindCases())
        EXPECT_EQ(callsNamed(recordApp(c.body, c.setup), c.calls), c.expected) << c.name;
}

// The counterpart of column() for widths: in a row the next widget's x shows the width reserved
// for the one before it, as its y shows the height in a column.
std::string row(std::string const& children) { return "கிடைவரிசை(\n            " + children + "\n        )"; }

// Widgets whose room once disagreed with their drawing: the next widget starts where the drawing ends,
// down a column and across a row.
const std::vector<KindCase>& roomCases() {
    // Decimal sizes are used on purpose in several rows, because a room rounded to whole numbers
    // would move the next widget: a field of 60.5 must put the next text at 60.5. The conditional
    // row adds gaps: 22.4 + 10 = 32.4 for the second text, 64.8 for the third, and 64.8 + 22.4 =
    // 87.2 for the text after the column. A button of 50% must be 640 wide; taking the share a
    // second time would make it 320.
    static const std::vector<KindCase> cases = {
        {"a switch labelled by its hint leaves the hint its room before the track",
         row("மாற்றி(குறிப்பு: \"இருள்\")\n            உரை(\"அ\")"), {}, {"ui_toggle", "draw_switch", "draw_text"},
         "ui_toggle(2, 0, 0, 112.75, 28, 0)\ndraw_switch(62.75, 0, 50, 28, 0, \"#1E88E5\", \"#9CA3AF\", \"\", \"#FFFFFF\")\n"
         "draw_text(0, 3.5, \"இருள்\", \"#ffffff\", 15, \"left\", \"400\", 0)\n"
         "draw_text(112.75, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a field of a decimal height reserves that height",
         column("உரைபெட்டி(\"பெயர்\", உயரம்: 60.5)\n            உரை(\"அ\")"), {}, {"draw_box", "draw_text"},
         "draw_box(0, 0, 320, 60.5, 8, \"#FFFFFF\", \"#E5E7EB\", 1)\n"
         "draw_text(0, 60.5, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a field whose plain width is a decimal reserves that width",
         row("உரைபெட்டி(\"பெயர்\", அகலம்: 200.5)\n            உரை(\"அ\")"), {}, {"draw_box", "draw_text"},
         "draw_box(0, 0, 200.5, 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1)\n"
         "draw_text(200.5, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a text button labelled by its text child is as wide as that label",
         row("உரைபொத்தான்(உரை(\"சேமித்து மூடு\"))\n            உரை(\"அ\")"), {}, {"draw_button", "draw_text"},
         "draw_button(0, 0, 138.4, 40, 8, \"transparent\", \"\", 0, 0)\n"
         "draw_text(69.2, 8.8, \"சேமித்து மூடு\", \"#1E88E5\", 16, \"center\", \"normal\", 138.4)\n"
         "draw_text(138.4, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a conditional among a column's children takes its room and its gap while it holds; the column reserves them",
         column("நெடுவரிசை(இடைவெளி: 10)(\n                உரை(\"அ\")\n                எனில் மொத்தம் பெரிது 0:\n"
                "                    உரை(\"ஆ\")\n                உரை(\"இ\")\n            )\n            உரை(\"ஈ\")"),
         {}, {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 32.4, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 64.8, \"இ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 87.2, \"ஈ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n",
         "        மொத்தம் = 1\n"},
        {"a check box of a decimal mark size reserves that mark's height",
         column("தேர்வுபெட்டி(உரை: \"அ\", பெட்டி_அளவு: 30.5)\n            உரை(\"ஆ\")"), {}, {"draw_box", "draw_text"},
         "draw_box(0, 0, 30.5, 30.5, 4, \"transparent\", \"#9CA3AF\", 2)\n"
         "draw_text(15.25, 3.05, \"\", \"#FFFFFF\", 21.35, \"center\", \"700\", 0)\n"
         "draw_text(42.5, 4.75, \"அ\", \"#ffffff\", 15, \"left\", \"400\", 0)\n"
         "draw_text(0, 30.5, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a picture of a decimal height reserves that height",
         column("படம்(பாதை: \"a.png\", உயரம்: 40.5)\n            உரை(\"ஆ\")"), {}, {"draw_image", "draw_text"},
         "draw_image(0, 0, 100, 40.5, 0, \"a.png\")\ndraw_text(0, 40.5, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a button of 50% in a column is drawn half the column wide, as the column places it",
         column("பொத்தான்(\"சரி\", அகலம்: 50%)\n            உரைபொத்தான்(\"சரி\", அகலம்: 50%)"), {},
         {"ui_button", "draw_button"},
         "ui_button(0, 0, 640, 40)\ndraw_button(0, 0, 640, 40, 10, \"#3B82F6\", \"\", 0, 0)\n"
         "ui_button(0, 40, 640, 40)\ndraw_button(0, 40, 640, 40, 8, \"transparent\", \"\", 0, 0)\n"},
        {"a check box with a large label reserves the label's line",
         column("தேர்வுபெட்டி(உரை: \"அ\", அளவு: 40)\n            உரை(\"ஆ\")"), {}, {"draw_text"},
         "draw_text(11, 19.2, \"\", \"#FFFFFF\", 15.4, \"center\", \"700\", 0)\n"
         "draw_text(34, 0, \"அ\", \"#ffffff\", 40, \"left\", \"400\", 0)\n"
         "draw_text(0, 56, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a switch holding children reserves them all, down a column beside the track",
         column("மாற்றி(உரை(\"அ\"), உரை(\"இ\"))\n            உரை(\"ஆ\")"), {}, {"draw_switch", "draw_text"},
         "draw_switch(24.4, 8.4, 50, 28, 0, \"#1E88E5\", \"#9CA3AF\", \"\", \"#FFFFFF\")\n"
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 22.4, \"இ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
         "draw_text(0, 44.8, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a divider thicker than its 20 reserves its thickness",
         column("பிரிப்பான்(தடிமன்: 30)\n            உரை(\"ஆ\")"), FrameSetup().screen(400, 300), {"draw_box", "draw_text"},
         "draw_box(0, 0, 400, 30, 0, \"#9CA3AF\", \"\", 0)\ndraw_text(0, 30, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"an information bar draws its message after its icon's room and its close mark at its right end",
         column("தகவல்பட்டை(உரை: \"சேமித்தது\", சின்னம்: \"i\", நீக்கு: மெய்)\n            உரை(\"அ\")"), {},
         {"draw_box", "draw_text"},
         "draw_box(0, 0, 153, 40, 8, \"#E3F2FD\", \"\", 0)\n"
         "draw_text(38, 10.2, \"சேமித்தது\", \"#111111\", 14, \"left\", \"400\", 0)\n"
         "draw_text(129, 8.8, \"×\", \"#111111\", 16, \"center\", \"600\", 0)\n"
         "draw_text(0, 40, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"an information bar of a short message keeps its 80 across a row, in its written colour",
         row("தகவல்பட்டை(செய்தி: \"சரி\", பின்னணி: \"#202020\")\n            உரை(\"அ\")"), {},
         {"draw_box", "draw_text"},
         "draw_box(0, 0, 80, 40, 8, \"#202020\", \"\", 0)\n"
         "draw_text(14, 10.2, \"சரி\", \"#ffffff\", 14, \"left\", \"400\", 0)\n"
         "draw_text(80, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
        {"a box with both height keys reserves the plain one it draws",
         column("பெட்டி(style_உயரம்: 50, உயரம்: 60)\n            உரை(\"ஆ\")"), {}, {"draw_box", "draw_text"},
         "draw_box(0, 0, 100, 60, 0, \"\", \"\", 0)\ndraw_text(0, 60, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"},
    };
    return cases;
}

// Each row sets what was drawn beside where the next widget begins, so drawing and layout have to
// agree. For the check box with a label of size 40, the label's line is 40 x 1.4 = 56 high, more
// than its mark of 22, and the next text must start at 56.
TEST(FrameWidgetKinds, NextWidgetStartsWhereTheDrawingEnds) {
    // The logic goes along here, since the conditional row needs its variable: with the value 1
    // its condition "greater than 0" holds, and the text inside it takes its room.
    for (KindCase const& c : roomCases())
        EXPECT_EQ(callsNamed(recordApp(c.body, c.setup, c.logic), c.calls), c.expected) << c.name;
}

}  // namespace

namespace {

// An animation block is read but not played: the build says so once, naming the widget and its line.
TEST(FrameWidgetKinds, AnAnimationIsNamedInOneWarningLine) {
    RunResult r = runFrames(ui_test::webApp(
        "நெடுவரிசை(\n            உரை(\"அ\")\n            உரை(\"ஆ\", அசைவூட்டம்(நிலைமை: \"சுட்டி_மேல்\", காலம்: 1.5))\n        )"));
    // A failed build stops the test here, with the result printed, since the searches below only
    // mean something for a page that was built.
    ASSERT_EQ(r.status, 0) << r;
    // The block's state stands in parentheses after the widget's name in the warning. A block
    // written without a state is named by the widget alone.
    EXPECT_NE(r.err.find("⚠️  வரி 6: \"உரை (சுட்டி_மேல்)\" இன் அசைவூட்டம் இயக்கப்படாது"), std::string::npos) << r;
    // The second search starts one past the first hit, so it finds only a repeat. It counts on the
    // word standing once in the warning. When there is no hit at all, npos + 1 wraps round to 0
    // and this check passes, which leaves the failure to the check above.
    EXPECT_EQ(r.err.find("அசைவூட்டம்", r.err.find("அசைவூட்டம்") + 1), std::string::npos) << "one line only\n" << r;
}

// A positional value after a widget's text is kept but drawn by no kind: the build says so, with the line.
TEST(FrameWidgetKinds, ALaterPositionalValueIsNamedInOneWarningLine) {
    RunResult r = runFrames(ui_test::webApp("நெடுவரிசை(\n            உரை(\"அ\")\n            படம்(\"அ.png\", 120, 80)\n        )"));
    ASSERT_EQ(r.status, 0) << r;
    // Kept as a whole line, from the line number to the last word, so the check covers the place,
    // the widget's name and the reason together.
    std::string const warning = "⚠️  வரி 6: \"படம்\" இன் முதல் மதிப்புக்குப் பின் வரும் பெயரில்லாத மதிப்பு பயன்படாது";
    EXPECT_NE(r.err.find(warning), std::string::npos) << r;
    // The word looked for stands once in the warning above, so a second hit would mean a second
    // warning, such as one for the 80 after one for the 120. Rewording the message means choosing
    // a word here that it still holds exactly once.
    EXPECT_EQ(r.err.find("பெயரில்லாத", r.err.find("பெயரில்லாத") + 1), std::string::npos) << "one line only\n" << r;
}

}  // namespace
