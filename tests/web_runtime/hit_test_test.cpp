// Hit-testing of the web runtime's frames: which registered rectangle takes the click, the hover and the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/web/hit_test.h"

namespace {

// Feeds frames of rectangles to the web runtime's hit test and checks which of them get the click
// or the wheel, which fields are covered and what is clipped away. A Registration describes one
// call; registerFrame replays a list of them, and winners runs two frames and returns the indices
// that won. A frame's winners come from the rectangles of the frame before it, so a case has to be
// registered twice to give an answer. The hit test keeps its state between calls, so the tests
// that register rectangles reset it first, directly or through winners.
struct Registration {
    enum irvam_hit_kind kind;
    irvam_rect rect;
    bool clipped = false;  // registered inside the list clip of the case
    bool drawing = false;  // a drawing noted (a painted one for a surface), not a rectangle registered
    bool ending = false;   // the end of the widget whose press test has this rectangle
};

Registration press(float x, float y, float w, float h) { return {IRVAM_HIT_PRESS, {x, y, w, h}}; }
Registration field(float x, float y, float w, float h) { return {IRVAM_HIT_FIELD, {x, y, w, h}}; }
// Covers the whole 1280 by 720 window, the size the drawing test below passes as well.
Registration backdrop() { return {IRVAM_HIT_BLOCKER, {0, 0, 1280, 720}}; }
Registration listY(float x, float y, float w, float h) { return {IRVAM_HIT_SCROLL_Y, {x, y, w, h}}; }
Registration listX(float x, float y, float w, float h) { return {IRVAM_HIT_SCROLL_X, {x, y, w, h}}; }
// The last values set clipped, drawing and ending, in field order. The press kind matters only in
// not being a surface, which makes registerFrame note a plain drawing.
Registration drawn(float x, float y, float w, float h) { return {IRVAM_HIT_PRESS, {x, y, w, h}, false, true}; }
// The surface kind makes registerFrame note a painting with an opaque fill, which can take the
// click from what lies under it.
Registration painted(float x, float y, float w, float h) { return {IRVAM_HIT_SURFACE, {x, y, w, h}, false, true}; }
// Has to carry the same rectangle as the press it ends, as that is all that ties the two together.
Registration pressEnd(float x, float y, float w, float h) { return {IRVAM_HIT_PRESS, {x, y, w, h}, false, false, true}; }
// Works on its own copy, so a registration shared by several cases stays unclipped.
Registration inList(Registration registration) {
    registration.clipped = true;
    return registration;
}

// The clip every case's clipped registrations lie in: a list viewport from y 100 to 300.
irvam_rect const kListClip{0, 100, 1280, 200};

// Returns one result for each entry, in order, so that an index into the results is also an index
// into the frame.
std::vector<int> registerFrame(std::vector<Registration> const& frame) {
    std::vector<int> results;
    for (Registration const& entry : frame) {
        if (entry.drawing || entry.ending) {
            if (entry.ending) irvam_hit_end_press(entry.rect.x, entry.rect.y, entry.rect.w, entry.rect.h);
            else if (entry.kind == IRVAM_HIT_SURFACE)
                irvam_hit_note_painting(entry.rect.x, entry.rect.y, entry.rect.w, entry.rect.h, "#333333");
            else irvam_hit_note_drawing(entry.rect.x, entry.rect.y, entry.rect.w, entry.rect.h);
            // Notes and ends report nothing; the 0 keeps the later results at the index of their
            // entry.
            results.push_back(0);
            continue;
        }
        // The clip is pushed and popped around this one registration, so it cannot cut the entries
        // that follow.
        if (entry.clipped) irvam_hit_push_clip(kListClip.x, kListClip.y, kListClip.w, kListClip.h);
        results.push_back(irvam_hit_register(entry.kind, entry.rect.x, entry.rect.y, entry.rect.w, entry.rect.h));
        if (entry.clipped) irvam_hit_pop_clip();
    }
    return results;
}

enum class Takes { Pointer, Wheel };

// Splits the results by what they report, because one frame can hold a click winner and wheel
// winners together. Blockers and surfaces belong to neither, so a place they win shows up as an
// empty list.
bool takes(irvam_hit_kind kind, Takes what) {
    if (what == Takes::Pointer) return kind == IRVAM_HIT_PRESS || kind == IRVAM_HIT_FIELD;
    return kind == IRVAM_HIT_SCROLL_Y || kind == IRVAM_HIT_SCROLL_X;
}

// Draws the previous frame, then this frame with the pointer at (x, y); the indices of this frame's
// winners among the rectangles that report the pointer (or the wheel). A backdrop reports nothing:
// where it wins, the list is empty.
std::vector<int> winners(std::vector<Registration> const& previous, float x, float y,
                         std::vector<Registration> const& now, Takes what = Takes::Pointer, float scrolled = 0) {
    irvam_hit_reset();
    // The pointer lies outside the window in this first frame, which serves only to record the
    // rectangles that the next one is judged by.
    irvam_hit_begin_frame(-1, -1, 0);
    registerFrame(previous);
    irvam_hit_begin_frame(x, y, scrolled);
    // Each registration gets its answer at once, before the later ones of this frame are known,
    // which is why the previous frame must decide.
    std::vector<int> const results = registerFrame(now);
    std::vector<int> won;
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i] && takes(now[i].kind, what)) won.push_back(static_cast<int>(i));
    }
    return won;
}

// Turns the indices into a text such as "[0,1]", or "[]" for none, so that a failure prints
// readable lists.
std::string text(std::vector<int> const& indices) {
    std::string joined;
    for (int index : indices) joined += (joined.empty() ? "" : ",") + std::to_string(index);
    return "[" + joined + "]";
}

TEST(WebHitTest, TheTopmostRectangleUnderThePointerWins) {
    // Spans x 500 to 700 and y 300 to 350, so the edge case at 700, 350 tests its far corner.
    auto const pageButton = press(500, 300, 200, 50);
    // Lies inside the page button: the point 530, 320 is in both, while 650, 320 is in the page
    // button only and so meets the backdrop.
    auto const dialogButton = press(520, 310, 100, 30);
    auto const menuItem = press(450, 290, 300, 40);
    auto const bigButton = press(0, 0, 200, 100);
    struct Case {
        char const* what;
        // Later entries lie on top, except that a press whose rectangle equals an earlier drawing
        // takes that drawing's layer. With the box drawn at 0 and the button at 1, the box's press
        // at 2 goes under the button, so 20, 20 gives the button. A press 401 wide matches no
        // drawing 400 wide, keeps its late place and wins.
        std::vector<Registration> frame;
        // A clipped entry counts only where it shows. The button from y 280 to 320 is cut at 300
        // by the list clip, so a point at y 310 goes to the button beneath and one at y 295 to the
        // clipped one.
        float x, y;
        // Backdrops, drawings and ends count in these indices too, so the dialog's button behind a
        // page button and a backdrop is 2.
        std::vector<int> expected;  // indices of the registrations that win
    } const cases[] = {
        {"one button under the pointer", {pageButton}, 510, 310, {0}},
        {"its edge counts as inside", {pageButton}, 700, 350, {0}},
        {"nothing under the pointer", {pageButton}, 100, 100, {}},
        {"a dialog's button drawn over a page button takes the click", {pageButton, backdrop(), dialogButton}, 530, 320, {2}},
        {"the backdrop takes a click beside the dialog's button", {pageButton, backdrop(), dialogButton}, 650, 320, {}},
        {"a menu item over a button", {pageButton, menuItem}, 510, 310, {1}},
        {"of two equal rectangles the later one", {pageButton, pageButton}, 510, 310, {1}},
        {"a text field over a button keeps the click from it", {pageButton, field(500, 300, 200, 50)}, 510, 310, {1}},
        {"a button over a text field", {field(500, 300, 200, 50), pageButton}, 510, 310, {1}},
        {"a list takes no click: the button inside it does", {listY(0, 100, 1280, 200), inList(press(10, 110, 100, 40))},
         20, 120, {1}},
        {"a button scrolled out of the list's viewport takes nothing; the one beneath does",
         {press(0, 290, 400, 100), inList(press(10, 280, 100, 40))}, 20, 310, {0}},
        {"the visible part of a half-hidden button still takes it",
         {press(0, 290, 400, 100), inList(press(10, 280, 100, 40))}, 20, 295, {1}},
        {"the first frame has no previous one: nothing wins", {}, 510, 310, {}},
        // A pressable box tests its press after drawing its children: it lies where it was drawn, under them.
        {"a button inside a pressable box", {drawn(0, 0, 400, 300), press(10, 10, 100, 40), press(0, 0, 400, 300)},
         20, 20, {1}},
        {"the pressable box beside its button", {drawn(0, 0, 400, 300), press(10, 10, 100, 40), press(0, 0, 400, 300)},
         200, 200, {2}},
        {"a press over a drawing of another rectangle keeps its own place", {press(10, 10, 100, 40), drawn(0, 0, 400, 300),
         press(0, 0, 401, 300)}, 20, 20, {2}},
        // A painted background takes the click from what was drawn before it, unless it lies in a press.
        {"a painted box over a button", {bigButton, painted(0, 0, 300, 200)}, 10, 10, {}},
        {"the button beside the painted box", {bigButton, painted(0, 0, 50, 50)}, 100, 80, {0}},
        {"a button over a painted box", {painted(0, 0, 300, 200), bigButton}, 10, 10, {1}},
        // A box tests its press after its children, at its drawing's layer: what it painted is its own.
        {"a painted child of a pressable box is the box's press",
         {painted(0, 0, 400, 300), painted(10, 10, 100, 50), press(0, 0, 400, 300)}, 20, 20, {2}},
        {"a painted box stacked over a pressable box takes it",
         {painted(0, 0, 400, 300), press(0, 0, 400, 300), painted(10, 10, 100, 50)}, 20, 20, {}},
        // A button tests its press first; its end says what it painted since.
        {"a button's painted icon is the button's once it ends",
         {bigButton, painted(10, 10, 30, 30), pressEnd(0, 0, 200, 100)}, 20, 20, {0}},
        {"a painted box drawn after the button ended takes it",
         {bigButton, pressEnd(0, 0, 200, 100), painted(10, 10, 30, 30)}, 20, 20, {}},
        {"of nested ends the inner press", {bigButton, press(5, 5, 100, 50), painted(10, 10, 30, 30),
         pressEnd(5, 5, 100, 50), pressEnd(0, 0, 200, 100)}, 20, 20, {1}},
    };
    // In the rows with painted boxes, a painting belongs to a press that encloses it and is tested
    // or ended after it. The icon painted between a button's press and its end gives the click
    // back to the button, but the same icon painted after the end keeps it. With nested ends, the
    // inner one claims the icon first, so the outer button does not get the click.
    for (Case const& c : cases) {
        // The same frame is given as previous and current, so the layout is steady and an index
        // means the same entry in both.
        EXPECT_EQ(text(winners(c.frame, c.x, c.y, c.frame)), text(c.expected)) << c.what;
    }
}

TEST(WebHitTest, AFillPaintsUnlessItIsEmptyTransparentOrOfAlphaZero) {
    // The alpha has to be read as a number: "0.0" and "0%" are zero, but the 10 in
    // "rgba(0,0,0,10)" is not, although it ends in 0. In the short and long hex forms, the fourth
    // digit or the last pair decides.
    struct Case {
        char const* fill;
        int paints;
    } const cases[] = {
        {"#333333", 1},        {"white", 1},           {"rgb(0, 0, 0)", 1},  {"rgba(0, 0, 0, 0.5)", 1},
        {"rgba(0,0,0,10)", 1}, {"#fff", 1},            {"", 0},              {"transparent", 0},
        {" Transparent ", 0},  {"none", 0},            {"rgba(0, 0, 0, 0)", 0}, {"rgba(10,20,30,0.0)", 0},
        {"hsla(0 0% 0% / 0%)", 0}, {"#0000", 0},       {"#11223300", 0},
    };
    for (Case const& c : cases) EXPECT_EQ(irvam_hit_fill_paints(c.fill), c.paints) << c.fill;
    EXPECT_EQ(irvam_hit_fill_paints(nullptr), 0);
}

TEST(WebHitTest, AChangedLayoutFindsTheWinnerByItsRectangleOrLosesIt) {
    // Spans x 100 to 180 and y 100 to 140, so the pointer at 110, 110 is inside it in the previous
    // frame.
    auto const target = press(100, 100, 80, 40);
    struct Case {
        char const* what;
        // The winner is found again by its rectangle, not its index, and among equal rectangles by
        // its place in their order. The second target, at index 1 before, is therefore the one at
        // index 2 once another widget comes first.
        std::vector<Registration> previous, now;
        std::vector<int> expected;
        // Set when the previous frame had a press winner that the current frame did not register
        // again.
        bool lost;
    } const cases[] = {
        {"a widget added before the winner", {target}, {press(0, 500, 10, 10), target}, {1}, false},
        {"a widget removed before the winner", {press(0, 500, 10, 10), target}, {target}, {0}, false},
        {"the second of two equal rectangles stays the second", {target, target}, {press(0, 500, 10, 10), target, target},
         {2}, false},
        {"the winner moved away", {target}, {press(100, 200, 80, 40)}, {}, true},
        {"the winner is gone", {target}, {}, {}, true},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(text(winners(c.previous, 110, 110, c.now)), text(c.expected)) << c.what;
        // Has to be asked before the next call of winners, which resets the hit test.
        EXPECT_EQ(irvam_hit_press_winner_lost(), c.lost ? 1 : 0) << c.what;
    }
    winners({backdrop()}, 110, 110, {});
    EXPECT_EQ(irvam_hit_press_winner_lost(), 0) << "a backdrop that went away took no press";
    // The page scrolled 30 down between the frames: its widgets moved 30 up the window, a dialog did not.
    EXPECT_EQ(text(winners({target}, 110, 110, {press(100, 70, 80, 40)}, Takes::Pointer, 30)), text({0}))
        << "a widget the page's scroll moved";
    // The unmoved rectangle is accepted as well as the shifted one, since a scroll does not move
    // such a widget.
    EXPECT_EQ(text(winners({target}, 110, 110, {target}, Takes::Pointer, 30)), text({0})) << "a widget fixed in the window";
    // At y 90 it fits neither 100 nor 70, so it is not taken for the same widget.
    EXPECT_EQ(text(winners({target}, 110, 110, {press(100, 90, 80, 40)}, Takes::Pointer, 30)), text({}))
        << "a widget that moved otherwise";
}

TEST(WebHitTest, EachWheelDirectionGoesToTheTopmostListThatCanTakeIt) {
    auto const outer = listY(0, 0, 600, 600);
    auto const inner = listY(50, 50, 300, 200);
    // Lies inside the outer list, from x 50 to 550 and y 300 to 450, so the point 60, 310 is in
    // both.
    auto const carousel = listX(50, 300, 500, 150);
    struct Case {
        char const* what;
        std::vector<Registration> frame;
        float x, y;
        // Can hold two indices, because the vertical and the horizontal direction each have a
        // winner of their own.
        std::vector<int> expected;
    } const cases[] = {
        {"the inner of two vertical lists", {outer, inner}, 60, 60, {1}},
        {"the outer list beside the inner", {outer, inner}, 500, 500, {0}},
        {"a carousel inside a vertical list: each takes its own direction", {outer, carousel}, 60, 310, {0, 1}},
        {"a backdrop over a list takes the wheel from it", {outer, backdrop()}, 60, 60, {}},
        {"a button over a list does not take the wheel", {outer, press(0, 0, 100, 100)}, 60, 60, {0}},
        {"a painted box over a list lets the wheel through", {outer, painted(0, 0, 100, 100)}, 60, 60, {0}},
        {"outside every list nothing", {inner}, 500, 500, {}},
    };
    // A backdrop stops both click and wheel, whereas a press or a painted box stops only the
    // click, so the list under it still scrolls.
    for (Case const& c : cases) {
        EXPECT_EQ(text(winners(c.frame, c.x, c.y, c.frame, Takes::Wheel)), text(c.expected)) << c.what;
    }
}

TEST(WebHitTest, AFieldDrawnOverByABackdropOrMenuIsCovered) {
    // Spans x 100 to 400 and y 100 to 144; the menu item starts at 120, 120 and overlaps it, and
    // the button at x 500 does not.
    auto const input = field(100, 100, 300, 44);
    struct Case {
        char const* what;
        std::vector<Registration> frame;  // the field is registered first; it is checked as registered again
        bool covered;
    } const cases[] = {
        {"nothing after it", {}, false},
        {"a backdrop after it", {backdrop()}, true},
        {"a menu item drawn over it", {press(120, 120, 200, 40)}, true},
        {"a button beside it", {press(500, 100, 100, 44)}, false},
        {"a list after it overlaps but draws nothing of its own", {listY(0, 0, 1280, 720)}, false},
    };
    for (Case const& c : cases) {
        std::vector<Registration> frame{input};
        frame.insert(frame.end(), c.frame.begin(), c.frame.end());
        // The current frame registers only the field, so the question below is about it. The
        // pointer at 0, 0 is outside the field: being covered does not depend on where the pointer
        // is.
        winners(frame, 0, 0, {input});
        EXPECT_EQ(irvam_hit_last_covered(), c.covered ? 1 : 0) << c.what;
    }
    // A field inside an open dialog: after the backdrop, so it is not covered.
    winners({backdrop(), input}, 0, 0, {backdrop(), input});
    // The field is again the last one registered, and the previous frame had nothing above it.
    EXPECT_EQ(irvam_hit_last_covered(), 0);
}

TEST(WebHitTest, AListClipCutsWhatIsRegisteredInside) {
    irvam_hit_reset();
    irvam_hit_begin_frame(0, 0, 0);
    irvam_hit_push_clip(0, 100, 500, 200);
    irvam_hit_push_clip(50, 0, 100, 1000);  // a nested viewport is cut by the outer one
    irvam_hit_register(IRVAM_HIT_FIELD, 0, 250, 400, 100);
    // The two clips leave x 50 to 150 and y 100 to 300. The field spans x 0 to 400 and y 250 to
    // 350, so x 50 to 150 and y 250 to 300 remain, which is 100 by 50.
    irvam_rect const visible = irvam_hit_last_visible();
    EXPECT_FLOAT_EQ(visible.x, 50);
    EXPECT_FLOAT_EQ(visible.y, 250);
    EXPECT_FLOAT_EQ(visible.w, 100);
    EXPECT_FLOAT_EQ(visible.h, 50);
    irvam_hit_pop_clip();
    irvam_hit_pop_clip();
    irvam_hit_register(IRVAM_HIT_FIELD, 0, 250, 400, 100);
    EXPECT_FLOAT_EQ(irvam_hit_last_visible().w, 400) << "the clips end with their lists";
    irvam_hit_pop_clip();  // an extra pop does no harm
}

TEST(WebHitTest, DrawingIsSkippedWhereNothingShows) {
    irvam_hit_reset();
    irvam_hit_begin_frame(0, 0, 0);
    struct Case {
        char const* what;
        irvam_rect rect;
        // Widens the rectangle on its sides, for drawing that reaches beyond it: a top at y 725
        // less 12 is 713, above the window's lower edge at 720.
        float margin;
        bool shows;
    } const cases[] = {
        {"inside the window", {100, 100, 50, 50}, 0, true},
        {"below the window", {100, 800, 50, 50}, 0, false},
        {"above the window", {100, -80, 50, 50}, 0, false},
        {"right of the window", {1300, 100, 50, 50}, 0, false},
        {"its margin reaches into the window", {100, 725, 50, 50}, 12, true},
        {"partly in the window", {1250, 700, 50, 50}, 0, true},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(irvam_hit_shows(c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.margin, 1280, 720), c.shows ? 1 : 0) << c.what;
    }
    // The viewport ends at y 300, so a rectangle from 320 is skipped though it is inside the
    // window, and one from 280 to 320 still shows.
    irvam_hit_push_clip(0, 100, 400, 200);
    EXPECT_EQ(irvam_hit_shows(10, 320, 100, 40, 0, 1280, 720), 0) << "scrolled out of the list's viewport";
    EXPECT_EQ(irvam_hit_shows(10, 280, 100, 40, 0, 1280, 720), 1) << "half in the viewport";
    irvam_hit_pop_clip();
}

TEST(WebHitTest, ATextsHeightBoundCountsItsPossibleLines) {
    struct Case {
        char const* text;
        float maxWidth;
        // The most lines the text may take: a newline adds one, and so does a blank when there is
        // a maximum width. An empty text still counts as one line.
        float lines;
    } const cases[] = {
        {"ஒரு வரி", 0, 1},           // without a maximum width it never wraps
        {"ஒரு வரி", 200, 2},         // it may wrap at its blank
        {"அ\nஆ\nஇ", 0, 3},
        {"", 200, 1},
    };
    for (Case const& c : cases) {
        // With 10 as the second argument, the bound is 14 for each line plus 10, so three lines
        // give 52 and the empty text gives 24.
        EXPECT_FLOAT_EQ(irvam_text_height_bound(c.text, 10, c.maxWidth), c.lines * 14 + 10) << c.text;
    }
}

}  // namespace
