// Widgets under an if among a layout's children, with numbers: they take their room in the flow while their
// branch runs and none otherwise, and the children after them move, in every layout that places children.
#include <cstdio>

#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// A layout with its settings and an indented list of children.
std::string layout(std::string const& kind, std::string const& settings, std::vector<std::string> const& children) {
    // Settings, when there are any, take a first group and the children a second. Only the first
    // line of each child is indented here, by twelve spaces. A child of several lines, such as
    // kShowIf, must carry the indentation of its later lines itself: sixteen for a widget under
    // the if, which marks it as part of the branch.
    std::string text = settings.empty() ? kind + "(\n" : kind + "(" + settings + ")(\n";
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

// The conditional children: "ஆ" while the state காட்டு is 1; with an else branch, "உ" and "ஊ" otherwise.
const std::string kShowIf = "எனில் நிலை_பெறு(\"காட்டு\", 0) சமம் 1:\n                உரை(\"ஆ\")";
// The else stands at twelve spaces, the same depth layout() gives the if, so the two pair up. Its
// branch holds two widgets against one, so the branches differ in height: 44.8 against 22.4.
const std::string kShowIfElse = kShowIf + "\n            இல்லை:\n                உரை(\"உ\")\n                உரை(\"ஊ\")";
// A nested one: "ஆ", then "ஈ" too while மேலும் is 1.
const std::string kNested = kShowIf + "\n                எனில் நிலை_பெறு(\"மேலும்\", 0) சமம் 1:\n                    உரை(\"ஈ\")";
// Cases that need more settings copy this first, as in FrameSetup(kShown).frameCount(2), so the
// shared one stays as it is.
const FrameSetup kShown = FrameSetup().state("காட்டு", 1);
// The state is left unset, so the read falls back on its default of 0, which is not 1: the if does
// not run and an else does.
const FrameSetup kHidden = FrameSetup();

// Texts of one letter at size 16 are 10.4 wide and 22.4 high.
std::string text(const char* letter, float x, float y, float maxWidth = 10.4F) {
    char line[160];
    // Six significant digits print 22.4F and 389.6F as 22.4 and 389.6 despite their rounding in
    // binary. The width is the letter's own 10.4 unless a case passes another, such as a grid
    // cell's 200 or the 389.6 left to an expanded child.
    std::snprintf(line, sizeof line, "draw_text(%g, %g, \"%s\", \"#ffffff\", 16, \"left\", \"normal\", %g)\n", x, y, letter,
                  maxWidth);
    return line;
}
// The values are compared as written, so numbers need the short form of the recording (67.2, not
// 67.20), and #id is matched as that very text.
std::string call(const char* name, std::string const& values) { return std::string(name) + "(" + values + ")\n"; }

struct ConditionalCase {
    const char* name;
    std::string body;
    // With frameCount(2) the recording holds the second frame alone. Cases use it where a layout
    // relies on what the frame before measured.
    FrameSetup setup;
    std::vector<std::string> calls;  // the recorded calls of these names...
    std::string expected;            // ...are these
};

const std::vector<std::string> kTexts = {"draw_text"};
// With a conditional child the content height follows from the branch that ran, so
// set_content_height is expected after the draws, not before them.
const std::vector<std::string> kPage = {"draw_text", "set_content_height"};
// This also serves the grid view, which opens the same viewport when it is given a height.
const std::vector<std::string> kList = {"draw_text", "ui_listview_begin", "ui_listview_end"};
const std::vector<std::string> kAcross = {"draw_text", "ui_listview_h_begin", "ui_listview_h_end"};

// Column and row numbers. With a gap of 10 the else branch puts its texts at 32.4 and 64.8, the
// next child at 97.2, and the content ends at 119.6. An outer column cannot follow an inner one's
// branch: it reserves 44.8 even when the 22.4 branch runs. A spread row of 400 has 400 - 31.2 =
// 368.8 to share between two gaps, 184.4 each, so its texts stand at 0, 194.8 and 389.6.
const std::vector<ConditionalCase>& conditionalCases() {
    // List and grid numbers. A list puts 8 between slots, so its texts stand at 0, 30.4 and 60.8
    // and three fill 83.2. In a first frame the opening call counts only the unconditional
    // children, 2 x 22.4 + 8 = 52.8, while the closing call already has 83.2. A grid on 412 has
    // two cells of 200 with 12 between, so a third widget starts a row at 22.4 + 12 = 34.4 and two
    // rows fill 56.8.
    static const std::vector<ConditionalCase> cases = {
        {"column: shown, it takes its room and the page's content holds it",
         layout("நெடுவரிசை", "", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), kShown, kPage,
         text("அ", 0, 0) + text("ஆ", 0, 22.4F) + text("இ", 0, 44.8F) + call("set_content_height", "67.2")},
        {"column: hidden, the next child moves up and the content shrinks",
         layout("நெடுவரிசை", "", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), kHidden, kPage,
         text("அ", 0, 0) + text("இ", 0, 22.4F) + call("set_content_height", "44.8")},
        {"column: the else branch's two widgets take their room, a gap after each",
         layout("நெடுவரிசை", "இடைவெளி: 10", {"உரை(\"அ\")", kShowIfElse, "உரை(\"இ\")"}), kHidden, kPage,
         text("அ", 0, 0) + text("உ", 0, 32.4F) + text("ஊ", 0, 64.8F) + text("இ", 0, 97.2F) +
             call("set_content_height", "119.6")},
        {"column: a nested if inside the branch that runs places its widget after the branch's first",
         layout("நெடுவரிசை", "", {kNested, "உரை(\"இ\")"}), FrameSetup(kShown).state("மேலும்", 1), kPage,
         text("ஆ", 0, 0) + text("ஈ", 0, 22.4F) + text("இ", 0, 44.8F) + call("set_content_height", "67.2")},
        {"column: a nested if that does not run takes nothing",
         layout("நெடுவரிசை", "", {kNested, "உரை(\"இ\")"}), kShown, kPage,
         text("ஆ", 0, 0) + text("இ", 0, 22.4F) + call("set_content_height", "44.8")},
        {"column inside a column: the outer reserves the largest branch for it",
         layout("நெடுவரிசை", "", {layout("நெடுவரிசை", "", {kShowIfElse}), "உரை(\"இ\")"}), kShown, kTexts,
         text("ஆ", 0, 0) + text("இ", 0, 44.8F)},
        {"column centred down the page: the second frame centres what the first drew",
         layout("நெடுவரிசை", "சீரமைப்பு: மேல்_மையம்", {"இவெ(உயரம்: 100)", kShowIf}),
         FrameSetup(kShown).screen(300, 200).frameCount(2), kPage,
         "draw_text(150, 100, \"ஆ\", \"#ffffff\", 16, \"center\", \"normal\", 300)\n" +
             call("set_content_height", "122.4")},
        {"column bottom-aligned: the second frame ends what the first drew at the bottom",
         layout("நெடுவரிசை", "சீரமைப்பு: கீழ்_இடது", {"இவெ(உயரம்: 100)", kShowIf}),
         FrameSetup(kShown).screen(300, 200).frameCount(2), kPage,
         text("ஆ", 0, 177.6F) + call("set_content_height", "122.4")},
        {"row: shown, it takes its width", layout("கிடைவரிசை", "", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), kShown,
         kTexts, text("அ", 0, 0) + text("ஆ", 10.4F, 0) + text("இ", 20.8F, 0)},
        {"row: hidden, the next child moves left", layout("கிடைவரிசை", "", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}),
         kHidden, kTexts, text("அ", 0, 0) + text("இ", 10.4F, 0)},
        {"row spread over its width counts the conditional widgets of the frame before",
         layout("கிடைவரிசை", "பகிர்வு: மெய்", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}),
         FrameSetup(kShown).screen(400, 300).frameCount(2), kTexts,
         text("அ", 0, 0) + text("ஆ", 194.8F, 0) + text("இ", 389.6F, 0)},
        {"row with an expanded child: the expanded one takes what the conditional leaves",
         layout("கிடைவரிசை", "", {"விரிவாக்கம்(உரை(\"அ\"))", kShowIf}), FrameSetup(kShown).screen(400, 300).frameCount(2),
         kTexts, text("அ", 0, 0, 389.6F) + text("ஆ", 389.6F, 0)},
        {"row with a named child and a conditional one: both move the children after them",
         layout("கிடைவரிசை", "", {"உரை(\"அ\", காட்சி_பெயர்: \"panel\")", kShowIf, "உரை(\"இ\")"}),
         FrameSetup(kShown).state("panel", 0), kTexts, text("ஆ", 0, 0) + text("இ", 10.4F, 0)},
        {"stack: each widget of the branch that runs lies at the stack's place",
         layout("நெடுவரிசை", "", {layout("அடுக்கி", "", {"உரை(\"அ\")", kShowIfElse}), "உரை(\"இ\")"}), kHidden, kTexts,
         text("அ", 0, 0) + text("உ", 0, 0) + text("ஊ", 0, 0) + text("இ", 0, 22.4F)},
        {"list view: shown, it takes its slot; the viewport opens with the last frame's length and closes with this one's",
         layout("பட்டியல்_காட்சி", "உயரம்: 100", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), kShown, kList,
         call("ui_listview_begin", "#id, 0, 0, 1280, 100, 52.8") + text("அ", 0, 0) + text("ஆ", 0, 30.4F) +
             text("இ", 0, 60.8F) + call("ui_listview_end", "#id, 0, 0, 1280, 100, 83.2")},
        {"list view: from the second frame on, both calls hold the conditional widget",
         layout("பட்டியல்_காட்சி", "உயரம்: 100", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), FrameSetup(kShown).frameCount(2),
         kList,
         call("ui_listview_begin", "#id, 0, 0, 1280, 100, 83.2") + text("அ", 0, 0) + text("ஆ", 0, 30.4F) +
             text("இ", 0, 60.8F) + call("ui_listview_end", "#id, 0, 0, 1280, 100, 83.2")},
        {"list view: hidden, the next child moves up and the content is two slots",
         layout("பட்டியல்_காட்சி", "உயரம்: 100", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), kHidden, kList,
         call("ui_listview_begin", "#id, 0, 0, 1280, 100, 52.8") + text("அ", 0, 0) + text("இ", 0, 30.4F) +
             call("ui_listview_end", "#id, 0, 0, 1280, 100, 52.8")},
        {"list view scrolled: the conditional widgets move with the offset",
         layout("பட்டியல்_காட்சி", "உயரம்: 50", {"உரை(\"அ\")", kShowIfElse}), FrameSetup().listOffset(20), kList,
         call("ui_listview_begin", "#id, 0, 0, 1280, 50, 22.4") + text("அ", 0, -20) + text("உ", 0, 10.4F) +
             text("ஊ", 0, 40.8F) + call("ui_listview_end", "#id, 0, 0, 1280, 50, 83.2")},
        {"list view across: the conditional widget takes its slot and counts among the page dots' items",
         layout("சுழலி", "உயரம்: 100", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), FrameSetup(kShown).frameCount(2), kAcross,
         call("ui_listview_h_begin", "#id, 0, 0, 1280, 100, 47.2") + text("அ", 0, 0) + text("ஆ", 18.4F, 0) +
             text("இ", 36.8F, 0) + call("ui_listview_h_end", "#id, 0, 0, 1280, 100, 47.2, 1, 3, 73.6")},
        {"grid view: shown, it takes the next cell and the child after it the one after",
         layout("கட்டம்_காட்சி", "", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), FrameSetup(kShown).screen(412, 300), kTexts,
         text("அ", 0, 0, 200) + text("ஆ", 212, 0, 200) + text("இ", 0, 34.4F, 200)},
        {"grid view: hidden, the child after it takes its cell",
         layout("கட்டம்_காட்சி", "", {"உரை(\"அ\")", kShowIf, "உரை(\"இ\")"}), FrameSetup().screen(412, 300), kTexts,
         text("அ", 0, 0, 200) + text("இ", 212, 0, 200)},
        {"grid view with a height: its viewport counts the rows the conditional widgets fill",
         layout("கட்டம்_காட்சி", "உயரம்: 50", {"உரை(\"அ\")", kShowIfElse}), FrameSetup().screen(412, 300).frameCount(2),
         kList,
         call("ui_listview_begin", "#id, 0, 0, 412, 50, 56.8") + text("அ", 0, 0, 200) + text("உ", 212, 0, 200) +
             text("ஊ", 0, 34.4F, 200) + call("ui_listview_end", "#id, 0, 0, 412, 50, 56.8")},
    };
    return cases;
}

TEST(FrameConditional, AConditionalChildTakesRoomOnlyWhileItsBranchRuns) {
    // The cases share one test, and a failing one does not stop the rest; its name and whole
    // recording are printed to tell it apart.
    for (ConditionalCase const& c : conditionalCases()) {
        std::string calls = recordApp(c.body, c.setup);
        EXPECT_EQ(callsNamed(calls, c.calls), c.expected) << c.name << "\n" << calls;
    }
}

// Statements under the conditional that are not widgets run where they stand, in the branch that runs.
TEST(FrameConditional, StatementsUnderTheConditionalRunInPlace) {
    // The branch sets a state to 7 before its text, and the child after the if reads that state
    // with a default of 0. Drawing 7 therefore shows that the statement ran, and ran before the
    // later child was worked out in the same frame.
    std::string body = layout("நெடுவரிசை", "",
                              {"எனில் நிலை_பெறு(\"காட்டு\", 0) சமம் 1:\n                நிலை_அமை(\"கண்டது\", 7)\n"
                               "                உரை(\"ஆ\")",
                               "உரை(நிலை_பெறு(\"கண்டது\", 0))"});
    // The state call has to come first, ahead of the branch's own text. The number is a text known
    // only at run time, so its last value is the room to the column's edge, 1280, instead of a
    // measured width; its y of 22.4 lies one line below the branch's text.
    EXPECT_EQ(callsNamed(recordApp(body, kShown), {"ui_set_named_state", "draw_text"}),
              call("ui_set_named_state", "\"கண்டது\", 7") + text("ஆ", 0, 0) +
                  "draw_text(0, 22.4, \"7\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
}

// A widget met as a statement outside any layout keeps its place at the page's corner.
TEST(FrameConditional, AWidgetUnderAConditionalOutsideALayoutKeepsItsPlace) {
    // Here the if stands among a box's children, after another text. A box does not stack them, so
    // the conditional text is expected at 0, 0 and not one line down.
    std::string body = layout("பெட்டி", "உயரம்: 80", {"உரை(\"அ\")", kShowIf});
    std::string calls = callsNamed(recordApp(body, kShown), kTexts);
    // Only the conditional text is looked for, with the page's full width of 1280 as its room; the
    // draw of the box's other text is left unchecked.
    EXPECT_NE(calls.find(text("ஆ", 0, 0, 1280)), std::string::npos) << calls;
}

}  // namespace
