// The row, the wrap, the padding widget and the page's own column with numbers: where each child is drawn.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// Starts the expected output in these cases, as the frame reads the screen size before it draws.
// Comparisons cover the whole output, so leaving it out fails a case. It is a plain C string: the
// operand joined to it with + must be a std::string, as the helpers below return.
const char* const kScreen = "get_screen_width()\nget_screen_height()\n";

// With settings the source has two bracket pairs, settings then children; without them the
// children go straight into the only pair, so no empty pair is written. Each child stands on its
// own line, indented one level deeper than the closing bracket.
std::string group(const char* kind, std::string const& settings, std::vector<std::string> const& children) {
    std::string text = std::string(kind) + (settings.empty() ? "(\n" : "(" + settings + ")(\n");
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}
std::string row(std::string const& settings, std::vector<std::string> const& children) {
    return group("கிடைவரிசை", settings, children);
}
std::string wrap(std::string const& settings, std::vector<std::string> const& children) {
    return group("மடிப்பு", settings, children);
}

// A child estimated w by h that shows where it was put: an inner wrap of
// that size whose label (estimated 10.4 wide) is drawn at its corner.
std::string probe(std::string const& label, int w, int h, std::string const& more = "") {
    // `more` lands inside the settings brackets straight after the height, so it must bring its
    // own leading comma. A size of 0 still draws the label, which lets a zero-wide probe mark a
    // position without taking width.
    return "மடிப்பு(அகலம்: " + std::to_string(w) + ", உயரம்: " + std::to_string(h) + more + ")(உரை(\"" + label +
           "\"))";
}
// Uses the recorder's own %g, so expected values need to agree to six significant digits only:
// 266.667F matches a computed 266.6666. std::to_string would give 77.600000 where the recorder
// prints 77.6.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
// The default width is that of one letter at size 16, so longer labels must pass theirs: sixty
// letters take 60 x 10.4 = 624. The label is quoted without escaping.
std::string text(std::string const& label, float x, float y, float maxWidth = 10.4F) {
    return "draw_text(" + number(x) + ", " + number(y) + ", \"" + label + "\", \"#ffffff\", 16, \"left\", \"normal\", " +
           number(maxWidth) + ")\n";
}
// The second number is the default that the frame passes, not the answer it gets: a state set in
// the setup changes what is drawn but leaves this line the same.
std::string named(std::string const& name, int shownByDefault) {
    return "ui_get_named_state(\"" + name + "\", " + std::to_string(shownByDefault) + ")\n";
}
// Expected only where a column is the page's own; it comes before the children's calls. The height
// is that of the whole content, not of the window.
std::string scrolled(float contentHeight) {
    return "set_content_height(" + number(contentHeight) + ")\nget_scroll_y()\n";
}

// Filled by position in the tables below, so the order of the fields matters.
struct LayoutCase {
    const char* name;
    std::string body;
    // An empty one means the 1280 x 720 screen with no state, click or scroll.
    FrameSetup setup;
    // The complete output in call order: an extra, missing or reordered call fails the case.
    std::string calls;
};

void expectAll(std::vector<LayoutCase> const& cases) {
    for (LayoutCase const& c : cases) EXPECT_EQ(recordApp(c.body, c.setup), c.calls) << c.name;
}

// 0.55 x 16 x 60 = 528 is more than one line of 500: two lines, 44.8 high; 624 wide.
std::string sixtyLetters() {
    // Appended letter by letter because the letter takes several bytes in UTF-8, which the
    // repeating constructor of std::string cannot fill with.
    std::string letters;
    for (int i = 0; i < 60; ++i) letters += "அ";
    return letters;
}
const std::string kSixtyLetters = sixtyLetters();
// A child 40 high sits at y = (100 - 40) / 2 = 30 when centred and at 60 at the bottom. The width
// must stay below 528 for the sixty letters to count as two lines.
const FrameSetup kRow500By100 = FrameSetup().screen(500, 100);
const std::vector<std::string> kThreeOf100 = {probe("1", 100, 40), probe("2", 100, 40), probe("3", 100, 40)};

// Spreading puts (500 - 300) / 2 = 100 between children, giving 0, 200 and 400. With 600 of
// children the gap becomes -50, hence 0, 150 and 300, while an aligned run that is too wide is
// held at 0. At the bottom, one line of text starts at 100 - 22.4 = 77.6 and two lines at 100 -
// 44.8 = 55.2.
TEST(FrameRow, ChildrenAreAlignedSpreadAndPlacedAcross) {
    expectAll({
        {"a centred run of 320 starts at 90 and each child is centred down the row",
         row("இடைவெளி: 10, சீரமைப்பு: மையம்", kThreeOf100), kRow500By100,
         kScreen + text("1", 90, 30) + text("2", 200, 30) + text("3", 310, 30)},
        {"spread children share the width whatever the alignment and the spacing",
         row("பகிர்வு: மெய், இடைவெளி: 10, சீரமைப்பு: வலது", kThreeOf100), kRow500By100,
         kScreen + text("1", 0, 30) + text("2", 200, 30) + text("3", 400, 30)},
        {"the key spreads the row even when it says no", row("பகிர்வு: பொய்", kThreeOf100), kRow500By100,
         kScreen + text("1", 0, 0) + text("2", 200, 0) + text("3", 400, 0)},
        {"children wider than a spread row overlap",
         row("பகிர்வு: மெய்", {probe("1", 200, 40), probe("2", 200, 40), probe("3", 200, 40)}), kRow500By100,
         kScreen + text("1", 0, 0) + text("2", 150, 0) + text("3", 300, 0)},
        {"a run wider than the row starts at its left edge",
         row("சீரமைப்பு: வலது", {probe("1", 300, 40), probe("2", 300, 40)}), kRow500By100,
         kScreen + text("1", 0, 30) + text("2", 300, 30)},
        {"a child estimated 0 wide takes no room but its spacing; one 0 high gets the whole height at the top",
         row("இடைவெளி: 10, சீரமைப்பு: கீழ்_இடது", {probe("1", 0, 40), probe("2", 100, 0), probe("3", 100, 40)}),
         kRow500By100, kScreen + text("1", 0, 60) + text("2", 10, 0) + text("3", 120, 60)},
        {"a text is given one line of its size; a text estimated two lines keeps its estimate",
         row("சீரமைப்பு: கீழ்_இடது", {"உரை(\"அ\")", "உரை(\"" + kSixtyLetters + "\")"}), kRow500By100,
         kScreen + text("அ", 0, 77.6) + text(kSixtyLetters, 10.4, 55.2, 624)},
    });
}

// First case: 500 / 3 = 166.667 puts `a` at 266.667, and the remaining 333.333 puts `b` at 600.
// Second: the blank gets 500 - 200 - 2 x 10 = 280, so the last child starts at 100 + 10 + 280 + 10
// = 400. In the third the shortage of 100 counts as 0, so the children do not overlap.
TEST(FrameRow, FlexibleChildrenShareWhatTheOthersLeave) {
    // Expanded children draw nothing of their own: the zero-wide probes after them show their widths.
    expectAll({
        {"shares of 1 and 2 of the 500 left by a child of 100",
         row("", {probe("f", 100, 40), "விரிவாக்கம்(உரை(\"அ\"))", probe("a", 0, 40), "விரிவாக்கம்(பங்கு: 2)(உரை(\"ஆ\"))",
                  probe("b", 0, 40)}),
         FrameSetup().screen(600, 100), kScreen + text("f", 0, 0) + text("a", 266.667F, 0) + text("b", 600, 0)},
        {"the spacing counts as fixed room and there is no alignment",
         row("இடைவெளி: 10, சீரமைப்பு: மைய_வலது", {probe("1", 100, 40), "வெற்றிடம்()", probe("2", 100, 40)}),
         kRow500By100, kScreen + text("1", 0, 30) + text("2", 400, 30)},
        {"a row narrower than its fixed children leaves the flexible ones nothing",
         row("", {probe("1", 300, 40), "வெற்றிடம்()", probe("2", 300, 40)}), kRow500By100,
         kScreen + text("1", 0, 0) + text("2", 300, 0)},
    });
}

// A shown child's name is read twice: before anything is drawn, since centring needs the total
// width, and again just before the child itself is drawn. A hidden child has only the first read.
TEST(FrameRow, HiddenChildrenTakeNoRoom) {
    // The named child is in the middle so that hiding it moves both neighbours: the run shrinks to
    // 210, starting at (500 - 210) / 2 = 145, and the third child follows at 255.
    std::vector<std::string> children = {probe("1", 100, 40), probe("2", 100, 40, ", காட்சி_பெயர்: \"panel\""),
                                         probe("3", 100, 40)};
    // Both cases share this source, so only the state differs; the hidden one sets it on a copy of
    // the constant setup.
    std::string centred = row("இடைவெளி: 10, சீரமைப்பு: மையம்", children);
    expectAll({
        {"shown by default, the named child takes its room and its gap", centred, kRow500By100,
         kScreen + named("panel", 1) + text("1", 90, 30) + named("panel", 1) + text("2", 200, 30) +
             text("3", 310, 30)},
        {"hidden, it gives its room and one gap back to the centring", centred, FrameSetup(kRow500By100).state("panel", 0),
         kScreen + named("panel", 1) + text("1", 145, 30) + text("3", 255, 30)},
        {"a name with modal starts hidden",
         row("", {probe("1", 100, 40, ", காட்சி: \"my_modal\""), probe("2", 100, 40)}), kRow500By100,
         kScreen + named("my_modal", 0) + text("2", 0, 0)},
    });
}

// A child moves down when its right edge would pass the line width: six children end at 6 x 100 +
// 5 x 10 = 650, a seventh would end at 760, beyond 680. The unsized child counts as 80 by 34, so
// its neighbour starts at 90 and the next line at 34 + 10 = 44. With spacing 7 below a tallest
// child of 50, the next line starts at 57.
TEST(FrameWrap, BreaksLinesAtItsOwnWidth) {
    expectAll({
        {"six of seven children fit the default line of 680, the seventh starts the next line below 30 and 10",
         wrap("", {probe("1", 100, 30), probe("2", 100, 30), probe("3", 100, 30), probe("4", 100, 30),
                   probe("5", 100, 30), probe("6", 100, 30), probe("7", 100, 30)}),
         {},
         kScreen + text("1", 0, 0) + text("2", 110, 0) + text("3", 220, 0) + text("4", 330, 0) + text("5", 440, 0) +
             text("6", 550, 0) + text("7", 0, 40)},
        {"a line of 250 holds two of 100", wrap("அகலம்: 250", {probe("1", 100, 30), probe("2", 100, 30), probe("3", 100, 30)}),
         {}, kScreen + text("1", 0, 0) + text("2", 110, 0) + text("3", 0, 40)},
        {"a child without a size takes an 80 by 34 slot",
         wrap("", {probe("1", 0, 0), probe("2", 100, 30), probe("3", 600, 30)}), {},
         kScreen + text("1", 0, 0) + text("2", 90, 0) + text("3", 0, 44)},
        {"a child wider than the line stands alone at its start",
         wrap("", {probe("1", 700, 30), probe("2", 100, 30)}), {}, kScreen + text("1", 0, 0) + text("2", 0, 40)},
        {"the next line starts below the tallest child of the line and the line spacing",
         wrap("இடைவெளி: 5, வரி_இடைவெளி: 7", {probe("1", 100, 30), probe("2", 100, 50), probe("3", 600, 30)}), {},
         kScreen + text("1", 0, 0) + text("2", 105, 0) + text("3", 0, 57)},
        {"a decimal line spacing is the default and the second key is then not asked",
         wrap("வரி_இடைவெளி: 12.5, செங்குத்து_இடைவெளி: 30", {probe("1", 400, 30), probe("2", 400, 30)}), {},
         kScreen + text("1", 0, 0) + text("2", 0, 40)},
        {"the second line spacing key and the style width serve alone",
         wrap("செங்குத்து_இடைவெளி: 30, style_அகலம்: 500", {probe("1", 400, 30), probe("2", 400, 30)}), {},
         kScreen + text("1", 0, 0) + text("2", 0, 60)},
        {"a line width of 0 is the default", wrap("அகலம்: 0", {probe("1", 400, 30), probe("2", 200, 30), probe("3", 100, 30)}),
         {}, kScreen + text("1", 0, 0) + text("2", 410, 0) + text("3", 0, 40)},
        {"a narrow screen does not narrow the line", wrap("", {probe("1", 400, 30), probe("2", 200, 30)}),
         FrameSetup().screen(300, 300), kScreen + text("1", 0, 0) + text("2", 410, 0)},
    });
}

// A plain text shows its place and the width it is given; a row at the
// bottom right shows where the given room ends (10.4 wide, 22.4 high).
const std::string kPlainText = "உரை(\"அ\")";
// Its label is drawn at the room's right edge less 10.4 and its bottom edge less 22.4: with 10 on
// each side of 200 by 100, at 190 - 10.4 = 179.6 and 90 - 22.4 = 67.6.
const std::string kCornerRow = "கிடைவரிசை(சீரமைப்பு: கீழ்_வலது)(உரை(\"ஆ\"))";

// The width passed to the text is the room less the left and right distances: 200 - 30 - 10 = 160
// with one side overridden. It is not held at 0, so 200 - 300 arrives as -100.
TEST(FramePadding, ChildrenGetTheRoomInsideTheFourDistances) {
    expectAll({
        {"ten on every side of 200 by 100", "உள்_இவெ(அளவு: 10)(" + kPlainText + ", " + kCornerRow + ")",
         FrameSetup().screen(200, 100), kScreen + text("அ", 10, 10, 180) + text("ஆ", 179.6F, 67.6F)},
        {"sixteen on every side when no distance is written", "உள்_இவெ(" + kPlainText + ", " + kCornerRow + ")",
         FrameSetup().screen(200, 100), kScreen + text("அ", 16, 16, 168) + text("ஆ", 173.6F, 61.6F)},
        {"one side written beside the uniform amount",
         "உள்_இவெ(அளவு: 10, இடது: 30)(" + kPlainText + ")", FrameSetup().screen(200, 100),
         kScreen + text("அ", 30, 10, 160)},
        {"distances beyond the room give a negative width, passed on",
         "உள்_இவெ(அளவு: 150)(" + kPlainText + ")", FrameSetup().screen(200, 100),
         kScreen + text("அ", 150, 150, -100)},
    });
}

// The page's own column taller than the window starts at the page top and
// scrolls; a nested one may start above its place.
TEST(FrameColumn, ThePageColumnTallerThanTheWindowStartsAtItsTop) {
    // The empty box draws nothing but adds 150 to the text's 22.4, making 172.4. Bottom alignment
    // alone would start the column at 100 - 172.4 = -72.4, out of reach of scrolling; the page
    // column starts at 0 instead. Nested, it keeps the negative start: 16 + 68 - 172.4 = -88.4, so
    // the text lands at 61.6, and no scroll calls appear.
    std::string tall = group("நெடுவரிசை", "சீரமைப்பு: கீழ்_இடது", {"இவெ(உயரம்: 150)", kPlainText});
    expectAll({
        {"at the top", tall, FrameSetup().screen(300, 100), kScreen + scrolled(172.4F) + text("அ", 0, 150, 10.4F)},
        {"scrolled to its end", tall, FrameSetup().screen(300, 100).scrolledTo(72.4F),
         kScreen + scrolled(172.4F) + text("அ", 0, 77.6F, 10.4F)},
        {"a short page column still sits at the bottom", group("நெடுவரிசை", "சீரமைப்பு: கீழ்_இடது", {kPlainText}),
         FrameSetup().screen(300, 100), kScreen + scrolled(22.4F) + text("அ", 0, 77.6F, 10.4F)},
        {"nested in a padding it starts at 16 + (68 - 172.4), above its place", "உள்_இவெ(" + tall + ")",
         FrameSetup().screen(300, 100), kScreen + text("அ", 16, 61.6F, 10.4F)},
    });
}

}  // namespace
