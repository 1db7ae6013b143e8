// List views, grids and the scroll view with numbers: item positions, content sizes, offsets applied, page dots.
#include <cstdio>

#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// A widget with its settings and an indented list of children.
std::string widget(std::string const& kind, std::string const& settings, std::vector<std::string> const& children) {
    std::string text = kind + "(" + settings + ")(\n";
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

std::vector<std::string> repeated(std::string const& child, int times) { return std::vector<std::string>(times, child); }

const char* const kScreen = "get_screen_width()\nget_screen_height()\n";

std::string numbers(std::initializer_list<float> values) {
    std::string text;
    for (float value : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", value);
        text += (text.empty() ? "" : ", ") + std::string(number);
    }
    return text;
}

// The vertical viewport's pair of calls around what it shows.
std::string down(std::initializer_list<float> rectangleAndContent, std::string const& inside) {
    std::string values = numbers(rectangleAndContent);
    return "ui_listview_begin(#id, " + values + ")\n" + inside + "ui_listview_end(#id, " + values + ")\n";
}

// An empty carousel: its own viewport shows the rectangle it was given.
std::string emptyCarousel(float x, float y, float width, float height) {
    std::string values = numbers({x, y, width, height, 0});
    return "ui_listview_h_begin(#id, " + values + ")\nui_listview_h_end(#id, " + values + ", 1, 0, 1032)\n";
}

// Texts of one letter at size 16 are 10.4 wide and 22.4 high.
std::string text(const char* letter, float x, float y, float maxWidth = 10.4F) {
    char line[160];
    std::snprintf(line, sizeof line, "draw_text(%g, %g, \"%s\", \"#ffffff\", 16, \"left\", \"normal\", %g)\n", x, y, letter,
                  maxWidth);
    return line;
}

struct LayoutCase {
    const char* name;
    std::string body;
    FrameSetup setup;
    std::string calls;
};

const std::vector<LayoutCase>& listCases() {
    static const std::vector<LayoutCase> cases = {
        {"a list 300 high with four children 50 high, gaps of 10 and a pad of 5 holds 240; its offset moves them up",
         widget("பட்டியல்_காட்சி", "உயரம்: 300, இடைவெளி: 10, திண்டு: 5", repeated("சுழலி(உயரம்: 50)", 4)),
         FrameSetup().listOffset(12),
         kScreen + down({0, 0, 1280, 300, 240}, emptyCarousel(5, -7, 1270, 50) + emptyCarousel(5, 53, 1270, 50) +
                                                    emptyCarousel(5, 113, 1270, 50) + emptyCarousel(5, 173, 1270, 50))},
        {"texts take their own height and width; a child that says nothing of its height takes 52",
         widget("பட்டியல்_காட்சி", "", {"உரை(\"அ\")", "வெற்றிடம்()", "உரை(\"ஆ\")"}), {},
         kScreen + down({0, 0, 1280, 720, 112.8F}, text("அ", 0, 0) + text("ஆ", 0, 90.4F))},
        {"a child estimated 0 wide fills the padded width; a wider estimate is kept and clipped",
         widget("பட்டியல்_காட்சி", "அகலம்: 40, திண்டு: 5", {"சுழலி()", "உரை(\"அஆஇஈஉ\")"}), {},
         kScreen + down({0, 0, 40, 720, 162.4F}, emptyCarousel(5, 5, 30, 122) + text("அஆஇஈஉ", 5, 135, 52))},
        {"three children 200 wide across: content 616, pages of (8 + 200) x 4, three dots; the offset moves them left",
         widget("சுழலி", "", repeated("பட்டியல்_காட்சி(அகலம்: 200)", 3)), FrameSetup().listOffset(30),
         std::string(kScreen) + "ui_listview_h_begin(#id, 0, 0, 1280, 720, 616)\n" +
             down({-30, 0, 200, 200, 0}, "") + down({178, 0, 200, 200, 0}, "") + down({386, 0, 200, 200, 0}, "") +
             "ui_listview_h_end(#id, 0, 0, 1280, 720, 616, 1, 3, 832)\n"},
        {"across, a child estimated 0 wide takes 250 and the pad moves the children in and down",
         widget("பட்டியல்_காட்சி", "திசை: \"horizontal\", திண்டு: 6, இடைவெளி: 4", {"சுழலி()", "உரை(\"அ\")"}), {},
         std::string(kScreen) + "ui_listview_h_begin(#id, 0, 0, 1280, 720, 276.4)\n" + emptyCarousel(6, 6, 250, 122) +
             text("அ", 260, 6) + "ui_listview_h_end(#id, 0, 0, 1280, 720, 276.4, 0, 2, 536.8)\n"},
        {"an empty carousel holds its pad twice and pages of 250", widget("சுழலி", "திண்டு: 7", {}), {},
         std::string(kScreen) + "ui_listview_h_begin(#id, 0, 0, 1280, 720, 14)\n" +
             "ui_listview_h_end(#id, 0, 0, 1280, 720, 14, 1, 0, 1032)\n"},
        {"a list inside a list moves with the outer offset and scrolls by its own",
         widget("பட்டியல்_காட்சி", "திண்டு: 4", {"உரை(\"அ\")", widget("சுழலி", "உயரம்: 40", {"உரை(\"ஆ\")"})}),
         FrameSetup().listOffset(20).listOffset(3),
         kScreen + down({0, 0, 1280, 720, 78.4F},
                        text("அ", 4, -16) + "ui_listview_h_begin(#id, 4, 14.4, 10.4, 40, 10.4)\n" +
                            text("ஆ", 1, 14.4) + "ui_listview_h_end(#id, 4, 14.4, 10.4, 40, 10.4, 1, 1, 73.6)\n")},
    };
    return cases;
}

TEST(FrameLists, ChildrenTakeTheirSlotsWithNumbers) {
    for (LayoutCase const& c : listCases()) EXPECT_EQ(recordApp(c.body, c.setup), c.calls) << c.name;
}

const std::vector<LayoutCase>& gridCases() {
    static const std::vector<LayoutCase> cases = {
        {"a grid 600 wide: two columns of 294 with gaps of 12, rows of 120",
         widget("கட்டம்_காட்சி", "கட்டம்_உயரம்: 120", repeated("சுழலி()", 5)), FrameSetup().screen(600, 400),
         kScreen + emptyCarousel(0, 0, 294, 120) + emptyCarousel(306, 0, 294, 120) + emptyCarousel(0, 132, 294, 120) +
             emptyCarousel(306, 132, 294, 120) + emptyCarousel(0, 264, 294, 120)},
        {"a grid given a height scrolls its rows of 120 inside it: content 2 x 120 + 12",
         widget("கட்டம்_காட்சி", "உயரம்: 400, கட்டம்_உயரம்: 120", repeated("சுழலி()", 3)),
         FrameSetup().screen(600, 400).listOffset(50),
         kScreen + down({0, 0, 600, 400, 252}, emptyCarousel(0, -50, 294, 120) + emptyCarousel(306, -50, 294, 120) +
                                                   emptyCarousel(0, 82, 294, 120))},
        {"children that say nothing of their height make rows of 120",
         widget("கட்டம்_காட்சி", "உயரம்: 400", repeated("வெற்றிடம்()", 5)), FrameSetup().screen(600, 400),
         kScreen + down({0, 0, 600, 400, 384}, "")},
        {"three columns inside a pad of 10", widget("கட்டம்_காட்சி", "குறுக்கு_எண்ணிக்கை: 3, திண்டு: 10, கட்டம்_உயரம்: 50",
                                                  repeated("சுழலி()", 4)),
         FrameSetup().screen(600, 400),
         kScreen + emptyCarousel(10, 10, 556.0F / 3, 50) + emptyCarousel(10 + 556.0F / 3 + 12, 10, 556.0F / 3, 50) +
             emptyCarousel(10 + 2 * (556.0F / 3 + 12), 10, 556.0F / 3, 50) + emptyCarousel(10, 72, 556.0F / 3, 50)},
        {"gaps of their own across and down", widget("கட்டம்_காட்சி", "h_gap: 4, v_gap: 20, கட்டம்_உயரம்: 50",
                                                   repeated("சுழலி()", 3)),
         FrameSetup().screen(600, 400),
         kScreen + emptyCarousel(0, 0, 298, 50) + emptyCarousel(302, 0, 298, 50) + emptyCarousel(0, 70, 298, 50)},
        {"a ratio of 2 makes cells half as high as wide, and the rows they make are the content",
         widget("கட்டம்_காட்சி", "உயரம்: 200, விகிதம்: 2", repeated("சுழலி()", 3)), FrameSetup().screen(600, 400),
         kScreen + down({0, 0, 600, 200, 306}, emptyCarousel(0, 0, 294, 147) + emptyCarousel(306, 0, 294, 147) +
                                                   emptyCarousel(0, 159, 294, 147))},
    };
    return cases;
}

TEST(FrameGrids, CellsWithNumbers) {
    for (LayoutCase const& c : gridCases()) EXPECT_EQ(recordApp(c.body, c.setup), c.calls) << c.name;
}

TEST(FrameScrollView, ChildrenTakeTheViewsCornerAndWrittenSize) {
    // Below a text in a list: at (0, 30.4), estimated 400 wide, with a written height of 300.
    std::string body = widget("பட்டியல்_காட்சி", "", {"உரை(\"அ\")", widget("உருளும்பட்டை", "உயரம்: 300", {"சுழலி()", "சுழலி()"})});
    EXPECT_EQ(recordApp(body), kScreen + down({0, 0, 1280, 720, 330.4F}, text("அ", 0, 0) + emptyCarousel(0, 30.4F, 400, 300) +
                                                                        emptyCarousel(0, 30.4F, 400, 300)));
}

}  // namespace
