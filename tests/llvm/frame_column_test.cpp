// The column with numbers: where its children go, how much room named children take, and the page's content height.
#include "parser/ast_widgets.h"
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// Builds the program text of one column. The result can itself be a child's text, so a nested
// column is written by passing one call's result in another's list. Without settings the children
// go straight into the first pair of brackets, since no empty settings group is written.
std::string column(std::string const& settings, std::vector<std::string> const& children) {
    // Settings come in a group of their own before the children.
    std::string text = settings.empty() ? "நெடுவரிசை(\n" : "நெடுவரிசை(" + settings + ")(\n";
    // The line break alone separates the children; no comma is added.
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

// Texts are 0.65 x size wide per letter and 1.4 x size high; a sized box (இவெ) takes room and draws nothing.
const char* const kScreen = "get_screen_width()\nget_screen_height()\n";
// The expected call for one letter drawn from its left edge. The last number is the letter's own
// width, 0.65 x 16 = 10.4, so this fits only one-letter texts at size 16; cases with size 20 or a
// set width write their line out.
std::string text(const char* letter, float x, float y) {
    char line[160];
    // %g keeps six significant digits and drops trailing zeros, so a float such as 112.4, which
    // binary cannot hold exactly, still prints as 112.4, and 50 prints as 50.
    std::snprintf(line, sizeof line, "draw_text(%g, %g, \"%s\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n", x, y,
                  letter);
    return line;
}
// A text a centred or end-aligned column places by its measured width: the point of it at x, the room it may fill.
std::string placed(const char* letter, float x, float y, const char* align, float room) {
    char line[160];
    std::snprintf(line, sizeof line, "draw_text(%g, %g, \"%s\", \"#ffffff\", 16, \"%s\", \"normal\", %g)\n", x, y,
                  letter, align, room);
    return line;
}
// The two calls of a scrolling column, made before its children draw. The offset read by the
// second is taken off the children's y. A nested column that scrolls too records a second pair and
// takes the offset off again, which is how a scroll of 5 puts its text at -10.
std::string scrolled(float contentHeight) {
    char line[80];
    std::snprintf(line, sizeof line, "set_content_height(%g)\nget_scroll_y()\n", contentHeight);
    return line;
}

struct ColumnCase {
    // A sentence for the failure message, not a test name, so spaces and punctuation are fine.
    const char* name;
    std::string body;
    // Left as {}, the page is 1280 by 720: a centred text 22.4 high lands at (720 - 22.4) / 2 =
    // 348.8.
    FrameSetup setup;
    // Order counts: the screen's size, the visibility reads of named children, the content height
    // and scroll, then the draws.
    std::string calls;
    // When set, only these calls are compared: the children named there draw more once they are written.
    std::vector<std::string> only = {};
};

// Low enough for a column to overflow: content 422.4 high, centred on 200, would start at -111.2,
// and the case for it expects 0.
const FrameSetup kSmallPage = FrameSetup().screen(300, 200);
// The screen and scroll calls drop out as well, so the expected text of a case with this list
// starts at set_content_height.
const std::vector<std::string> kPlaces = {"draw_text", "set_content_height"};

// How the numbers add up. Stacked: 40 + 10 + 22.4 + 10 + 20 + 10 + 22.4 = 134.8 of content, with
// the second text at 112.4. Shared: on a height of 600 two texts leave 555.2, split 1 : 3 into
// 138.8 and 416.4, so the last text starts at 577.6. With three gaps of 10 on a height of 200,
// 125.2 is left, in shares of 31.3 and 93.9.
const std::vector<ColumnCase>& columnCases() {
    // Built on the first call; later calls give the same table. A named child's visibility is read
    // once while the column is measured and, if it is shown, again as it draws, so a shown child
    // needs both reads in its expected calls. The read's second argument is the default: 0 hides,
    // 1 shows.
    static const std::vector<ColumnCase> cases = {
        {"fixed children stack by their heights and the gap; the page's content is all of them",
         column("இடைவெளி: 10", {"இவெ(உயரம்: 40)", "உரை(\"அ\")", "இவெ(உயரம்: 20)", "உரை(\"ஆ\")"}), {},
         kScreen + scrolled(134.8) + text("அ", 0, 50) + text("ஆ", 0, 112.4)},
        {"the page's scroll moves every child up",
         column("இடைவெளி: 10", {"இவெ(உயரம்: 40)", "உரை(\"அ\")", "இவெ(உயரம்: 20)", "உரை(\"ஆ\")"}),
         FrameSetup().scrolledTo(30), kScreen + scrolled(134.8) + text("அ", 0, 20) + text("ஆ", 0, 82.4)},
        {"a decimal gap is no gap", column("இடைவெளி: 8.5", {"உரை(\"அ\")", "உரை(\"ஆ\")"}), {},
         kScreen + scrolled(44.8) + text("அ", 0, 0) + text("ஆ", 0, 22.4)},
        {"a child estimated 0 high is drawn 40 high but advances only the gap",
         column("இடைவெளி: 10", {"இவெ()", "உரை(\"அ\")"}), {}, kScreen + scrolled(32.4) + text("அ", 0, 10)},
        {"a nested column, given a width, stacks at its place and leaves the scrolling to the page",
         column("", {"உரை(\"அ\")", column("இடைவெளி: 10", {"இவெ(உயரம்: 40)", "உரை(\"ஆ\")", "உரை(\"இ\")"})}), {},
         kScreen + scrolled(127.2) + text("அ", 0, 0) + text("ஆ", 0, 72.4) + text("இ", 0, 104.8)},
        {"a nested column asked to scroll with a truth literal scrolls too",
         column("", {column("உருளும்பட்டை: மெய்", {"உரை(\"அ\")"})}), FrameSetup().scrolledTo(5),
         kScreen + scrolled(22.4) + scrolled(22.4) + text("அ", 0, -10)},
        {"centred children share the room left across and down",
         column("சீரமைப்பு: மையம்", {"உரை(\"அ\")"}), {},
         kScreen + scrolled(22.4) + placed("அ", 640, 348.8, "center", 1280)},
        {"centring follows the screen's size", column("சீரமைப்பு: மையம்", {"உரை(\"அ\")"}),
         FrameSetup().screen(800, 600), kScreen + scrolled(22.4) + placed("அ", 400, 288.8, "center", 800)},
        {"children aligned to the end meet the right and bottom edges",
         column("சீரமைப்பு: சீரமைப்பு_வகை.கீழ்_வலது", {"உரை(\"அ\")", "உரை(\"ஆ\")"}), {},
         kScreen + scrolled(44.8) + placed("அ", 1280, 675.2, "right", 1280) + placed("ஆ", 1280, 697.6, "right", 1280)},
        {"centred down the right edge", column("சீரமைப்பு: மைய_வலது", {"உரை(\"அ\")"}), {},
         kScreen + scrolled(22.4) + placed("அ", 1280, 348.8, "right", 1280)},
        {"expanded children share what the fixed ones leave by their factors, draw their own child, and nothing scrolls",
         column("", {"விரிவாக்கம்(உரை(\"இ\"))", "உரை(\"அ\")", "விரிவாக்கம்(flex: 3, உரை(\"ஈ\"))", "உரை(\"ஆ\")"}),
         FrameSetup().screen(800, 600),
         kScreen + text("இ", 0, 0) + text("அ", 0, 138.8) + text("ஈ", 0, 161.2) + text("ஆ", 0, 577.6)},
        {"a spacer is flexible and the gaps count as fixed room",
         column("இடைவெளி: 10", {"உரை(\"அ\")", "வெற்றிடம்", "உரை(\"ஆ\")"}), FrameSetup().screen(800, 600),
         kScreen + text("அ", 0, 0) + text("ஆ", 0, 577.6)},
        {"a named child hidden by default takes no room, nor its gap",
         column("இடைவெளி: 10", {"உரை(\"அ\", காட்சி_பெயர்: \"review_2\")", "உரை(\"ஆ\")", "உரை(\"இ\")"}), {},
         std::string(kScreen) + "ui_get_named_state(\"review_2\", 0)\n" + scrolled(54.8) + text("ஆ", 0, 0) +
             text("இ", 0, 32.4)},
        {"shown, the named child takes its room and checks its own visibility as it draws",
         column("இடைவெளி: 10", {"உரை(\"அ\", காட்சி_பெயர்: \"review_2\")", "உரை(\"ஆ\")", "உரை(\"இ\")"}),
         FrameSetup().state("review_2", 1),
         std::string(kScreen) + "ui_get_named_state(\"review_2\", 0)\n" + scrolled(87.2) +
             "ui_get_named_state(\"review_2\", 0)\n" + text("அ", 0, 0) + text("ஆ", 0, 32.4) + text("இ", 0, 64.8)},
        {"review_1 and names without review_ or modal are shown by default; modal ones hidden",
         column("", {"உரை(\"அ\", காட்சி_பெயர்: \"review_1\")", "உரை(\"ஆ\", காட்சி_பெயர்: \"my_modal\")",
                     "உரை(\"இ\", காட்சி_பெயர்: \"panel\")"}),
         {},
         std::string(kScreen) + "ui_get_named_state(\"review_1\", 1)\nui_get_named_state(\"my_modal\", 0)\n" +
             "ui_get_named_state(\"panel\", 1)\n" + scrolled(44.8) + "ui_get_named_state(\"review_1\", 1)\n" +
             text("அ", 0, 0) + "ui_get_named_state(\"panel\", 1)\n" + text("இ", 0, 22.4)},
        {"a named column centred down a page too short for it starts at the page's top",
         column("சீரமைப்பு: மையம்", {"உரை(\"அ\", காட்சி_பெயர்: \"panel\")", "இவெ(உயரம்: 400)"}), kSmallPage,
         std::string(kScreen) + "ui_get_named_state(\"panel\", 1)\n" + scrolled(422.4) +
             "ui_get_named_state(\"panel\", 1)\n" + placed("அ", 150, 0, "center", 300)},
        {"a named column at the bottom ends at the page's bottom",
         column("சீரமைப்பு: கீழ்_மையம்", {"உரை(\"அ\", காட்சி_பெயர்: \"panel\")", "இவெ(உயரம்: 100)"}), kSmallPage,
         std::string(kScreen) + "ui_get_named_state(\"panel\", 1)\n" + scrolled(122.4) +
             "ui_get_named_state(\"panel\", 1)\n" + placed("அ", 150, 77.6, "center", 300)},
        {"at the right edge a text ends at the edge by its measured width, a text wider than the page too",
         column("சீரமைப்பு: மைய_வலது",
                {"உரை(\"அஆ\", உரைபாணி(அளவு: 20))", "உரை(\"அஆஇஈஉஊஎஏஐஒஓஔகஙசஞடணதநபமயரலவழளறன\", உரைபாணி(அளவு: 20))"}),
         kSmallPage,
         std::string(kScreen) + scrolled(56) +
             "draw_text(300, 72, \"அஆ\", \"#ffffff\", 20, \"right\", \"normal\", 300)\n"
             "draw_text(300, 100, \"அஆஇஈஉஊஎஏஐஒஓஔகஙசஞடணதநபமயரலவழளறன\", \"#ffffff\", 20, \"right\", \"normal\", 300)\n"},
        {"a child wider than the column by its percentage keeps to the left edge",
         column("சீரமைப்பு: மைய_வலது", {"உரை(\"அ\", அகலம்: 150%)"}), kSmallPage,
         std::string(kScreen) + scrolled(22.4) + "draw_text(0, 88.8, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 450)\n"},
        {"flexible children with gaps: a share of 0 counts as 1, so 1 : 3 of what is left",
         column("இடைவெளி: 10", {"நெகிழ்வு(பங்கு: 0, உரை(\"இ\"))", "உரை(\"அ\")", "விரிவாக்கம்(பங்கு: 3, உரை(\"ஈ\"))",
                                "உரை(\"ஆ\")"}),
         kSmallPage, kScreen + text("இ", 0, 0) + text("அ", 0, 41.3) + text("ஈ", 0, 73.7) + text("ஆ", 0, 177.6)},
        {"a nested column asked to scroll with the text மெய் does not scroll",
         column("", {column("உருளும்பட்டை: \"மெய்\"", {"உரை(\"அ\")"})}), {}, kScreen + scrolled(22.4) + text("அ", 0, 0)},
        {"a dialog covers the column, takes no room and adds no gap",
         column("இடைவெளி: 10", {"உரை(\"அ\")", "எச்சரிக்கை(உரை: \"x\")", "உரை(\"ஆ\")"}), {},
         "set_content_height(54.8)\n" + text("அ", 0, 0) + text("ஆ", 0, 32.4), kPlaces},
        {"beside named children a dialog moves nothing and adds no gap to the content either",
         column("இடைவெளி: 10", {"உரை(\"அ\", காட்சி_பெயர்: \"panel\")", "எச்சரிக்கை(உரை: \"x\")", "உரை(\"ஆ\")"}), {},
         "set_content_height(54.8)\n" + text("அ", 0, 0) + text("ஆ", 0, 32.4), kPlaces},
    };
    return cases;
}

// All cases run in one test. EXPECT_EQ notes a failure and goes on, so one wrong number does not
// hide the cases after it.
TEST(FrameColumn, ChildrenTakeTheirPlacesWithNumbers) {
    for (ColumnCase const& c : columnCases()) {
        std::string calls = recordApp(c.body, c.setup);
        // An empty list compares the whole recording, so an added, missing or reordered call fails
        // the case too. The message carries the full recording even when only some calls are
        // compared.
        EXPECT_EQ(c.only.empty() ? calls : callsNamed(calls, c.only), c.calls) << c.name << "\n" << calls;
    }
}

}  // namespace

namespace {
using namespace frame_test;

// A text known only at run time gets the room to the column's right edge as its wrapping width,
// not the ten-letter guess of its size (104 at size 16), which broke short lines in two.
TEST(FrameColumn, ATextKnownOnlyAtRunTimeWrapsAtTheColumnsEdge) {
    // The text widget names this variable instead of holding a literal, so its letters cannot be
    // counted from the widget itself.
    const std::string logic = "        செய்தி = \"இரண்டாம் வரி\"\n";
    // The last number is the column's width of 300, as the text starts at x 0. The centred case
    // below keeps that 300 but has x at 300 / 2 = 150, and its y is (200 - 22.4) / 2 = 88.8, so
    // the height is still reckoned as one line.
    EXPECT_EQ(callsNamed(recordApp(column("", {"உரை(செய்தி)"}), kSmallPage, logic), {"draw_text"}),
              "draw_text(0, 0, \"இரண்டாம் வரி\", \"#ffffff\", 16, \"left\", \"normal\", 300)\n");
    // Centred, it is centred by its measured width in the column's whole width.
    EXPECT_EQ(callsNamed(recordApp(column("சீரமைப்பு: மையம்", {"உரை(செய்தி)"}), kSmallPage, logic), {"draw_text"}),
              "draw_text(150, 88.8, \"இரண்டாம் வரி\", \"#ffffff\", 16, \"center\", \"normal\", 300)\n");
}

}  // namespace
