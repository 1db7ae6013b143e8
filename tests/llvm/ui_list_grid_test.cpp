// List views, grid views and the scroll view: the settings they read and where their generated code puts the children.
#include <regex>
#include <sstream>

#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;

// A list's id is its node's address: the same for one list's calls, different each build.
std::string maskListIds(std::string const& calls) {
    static const std::regex id("(ui_listview(_h)?_(begin|end)\\()\\d+");
    return std::regex_replace(calls, id, "$1ID");
}

std::string frameOf(std::string const& body) {
    RunResult r = frameCalls(webApp(body));
    EXPECT_EQ(r.status, 0) << r;
    return maskListIds(r.out);
}

// A widget with its settings and an indented list of children.
std::string widget(std::string const& kind, std::string const& settings, std::vector<std::string> const& children) {
    std::string text = kind + "(" + settings + ")(\n";
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

std::vector<std::string> repeated(std::string const& child, int times) { return std::vector<std::string>(times, child); }

// The line of the frame's calls that starts with this call's name.
std::string callLine(std::string const& calls, std::string const& name) {
    size_t at = calls.find("\n" + name + "(");
    if (at == std::string::npos) return "";
    size_t end = calls.find('\n', at + 1);
    return calls.substr(at + 1, end - at - 1);
}

// The opening call that goes with a closing call: the same id, rectangle and content length.
std::string openingOf(std::string const& closing) {
    size_t open = closing.find('(');
    std::string name = closing.substr(0, open);
    std::string opening = name.substr(0, name.size() - 3) + "begin(";
    size_t at = open + 1;
    for (int argument = 0; argument < 6; ++argument) {
        size_t comma = closing.find(", ", at);
        size_t end = comma == std::string::npos ? closing.size() - 1 : comma;
        opening += (argument ? ", " : "") + closing.substr(at, end - at);
        at = end + 2;
    }
    return opening + ")";
}

struct ListChoice {
    const char* name;
    std::string list;
    std::string closing;  // the list's closing call
};

// Empty lists at the page's corner: the closing call shows the direction,
// the dots, the size and the page width the settings give.
const ListChoice kListChoices[] = {
    {"PlainListRunsDown", "பட்டியல்_காட்சி()", "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 0)"},
    {"CarouselRunsAcrossWithDots", "சுழலி()", "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"EveryCarouselWord", "கேரோசல்()", "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"EnglishCarousel", "Carousel()", "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"TurningCarousel", "சுழல்_காட்சி()", "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"ListTurnedAcrossHasNoDots", "பட்டியல்_காட்சி(திசை: \"horizontal\")",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 0, 0, 1032)"},
    {"ListTurnedAcrossInTamil", "பட்டியல்_காட்சி(திசை: \"கிடைமட்டம்\")",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 0, 0, 1032)"},
    {"CarouselTurnedDown", "Carousel(திசை: \"vertical\")", "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 0)"},
    {"CarouselTurnedDownInTamil", "சுழலி(திசை: \"செங்குத்து\")", "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 0)"},
    {"UnknownDirectionKeepsTheKinds", "சுழலி(திசை: \"சாய்வு\")",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"DirectionAsNameIsIgnored", "பட்டியல்_காட்சி(திசை: horizontal)", "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 0)"},
    {"DotsOffByTruthLiteral", "சுழலி(புள்ளிகள்: பொய்)", "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 0, 0, 1032)"},
    {"DotsOffByName", "சுழலி(புள்ளிகள்: false)", "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 0, 0, 1032)"},
    {"DotsOnByTruthLiteral", "பட்டியல்_காட்சி(திசை: \"horizontal\", புள்ளிகள்: மெய்)",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"DotsOnByName", "பட்டியல்_காட்சி(திசை: \"horizontal\", புள்ளிகள்: true)",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"DotsAsTextKeepTheKinds", "பட்டியல்_காட்சி(திசை: \"horizontal\", புள்ளிகள்: \"மெய்\")",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 0, 0, 1032)"},
    {"OtherNameKeepsTheCarouselsDots", "சுழலி(புள்ளிகள்: காட்டு)",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
    {"WrittenSizeReplacesTheAvailable", "பட்டியல்_காட்சி(அகலம்: 320, உயரம்: 200)",
     "ui_listview_end(ID, 0, 0, 320, 200, 0)"},
    {"StyleSize", "பட்டியல்_காட்சி(style_அகலம்: 300, style_உயரம்: 150)", "ui_listview_end(ID, 0, 0, 300, 150, 0)"},
    {"DecimalSizeIsNotRead", "பட்டியல்_காட்சி(அகலம்: 320.5)", "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 0)"},
    {"FirstPresentSizeKeyDecides", "பட்டியல்_காட்சி(அகலம்: \"பெரிது\", style_அகலம்: 300)",
     "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 0)"},
    {"PadCountsTwiceInTheContent", "பட்டியல்_காட்சி(திண்டு: 5)", "ui_listview_end(ID, 0, 0, %scr_w, %scr_h, 10)"},
    {"VisibleItemsMakeThePage", "சுழலி(காட்டும்_எண்ணிக்கை: 2, இடைவெளி: 10)",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 520)"},
    {"SettingsOfAnotherKindKeepTheirDefaults", "சுழலி(காட்டும்_எண்ணிக்கை: 2.5, இடைவெளி: \"10\", திண்டு: 1.5)",
     "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 0, 1, 0, 1032)"},
};

void PrintTo(ListChoice const& c, std::ostream* out) { *out << c.list; }

class ListChoices : public ::testing::TestWithParam<ListChoice> {};

TEST_P(ListChoices, ClosingCallShowsTheSettings) {
    ListChoice const& c = GetParam();
    std::string calls = frameOf(c.list);
    std::string kind = c.closing.substr(0, c.closing.find('('));
    EXPECT_EQ(callLine(calls, kind), c.closing) << calls;
    EXPECT_EQ(callLine(calls, kind.substr(0, kind.size() - 3) + "begin"), openingOf(c.closing)) << calls;
}

INSTANTIATE_TEST_SUITE_P(Lists, ListChoices, ::testing::ValuesIn(kListChoices),
                         [](auto const& info) { return std::string(info.param.name); });

// Four children 50 high in a list 300 high with gaps of 10 and a pad of 5:
// content 4 x 50 + 30 + 10; each empty carousel shows the slot it is given.
TEST(ListGeometry, VerticalListStacksSlotsInsideItsPad) {
    std::string slot = "சுழலி(உயரம்: 50)";
    std::string calls = frameOf(widget("பட்டியல்_காட்சி", "உயரம்: 300, இடைவெளி: 10, திண்டு: 5", repeated(slot, 4)));
    std::string expected = "get_screen_width()\nget_screen_height()\nui_listview_begin(ID, 0, 0, %scr_w, 300, 240)\n";
    std::string top = "(5 - irvam_ui_listview_begin())";
    for (int i = 0; i < 4; ++i) {
        std::string rectangle = "ID, 5, " + top + ", (%scr_w - 10), 50, 0";
        expected += "ui_listview_h_begin(" + rectangle + ")\nui_listview_h_end(" + rectangle + ", 1, 0, 1032)\n";
        top = "(" + top + " + 60)";
    }
    EXPECT_EQ(calls, framed(expected + "ui_listview_end(ID, 0, 0, %scr_w, 300, 240)\n"));
}

// A text estimated 52 wide keeps that width in a list 40 wide; its 22.4 is its slot, and a
// child that says nothing of its height takes 52: content 22.4 + 52 + 22.4 + 2 x 8.
TEST(ListGeometry, VerticalChildrenKeepTheirEstimatesAndUnknownHeightsTake52) {
    std::string calls = frameOf(widget("பட்டியல்_காட்சி", "அகலம்: 40", {"உரை(\"அஆஇஈஉ\")", "வெற்றிடம்()", "உரை(\"அ\")"}));
    EXPECT_NE(calls.find("ui_listview_begin(ID, 0, 0, 40, %scr_h, 112.8)\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_text(0, (0 - irvam_ui_listview_begin()), \"அஆஇஈஉ\", \"#ffffff\", 16, \"left\", "
                         "\"normal\", 52)"),
              std::string::npos)
        << calls;
    EXPECT_NE(calls.find("draw_text(0, (((0 - irvam_ui_listview_begin()) + 30.4) + 60), \"அ\""), std::string::npos)
        << calls;
}

// Three children 200 wide with the default gap: content 616, pages of (8 + 200) x 4.
TEST(ListGeometry, HorizontalListPlacesChildrenAcross) {
    std::string calls = frameOf(widget("சுழலி", "", repeated("பட்டியல்_காட்சி(அகலம்: 200)", 3)));
    std::string expected = "get_screen_width()\nget_screen_height()\nui_listview_h_begin(ID, 0, 0, %scr_w, %scr_h, 616)\n";
    std::string left = "(0 - irvam_ui_listview_h_begin())";
    for (int i = 0; i < 3; ++i) {
        std::string rectangle = "ID, " + left + ", 0, 200, 200, 0";
        expected += "ui_listview_begin(" + rectangle + ")\nui_listview_end(" + rectangle + ")\n";
        left = "(" + left + " + 208)";
    }
    EXPECT_EQ(calls, framed(expected + "ui_listview_h_end(ID, 0, 0, %scr_w, %scr_h, 616, 1, 3, 832)\n"));
}

// A child estimated 0 wide takes 250; the pad moves the children in; a conditional's widget and the child after it
// follow the running cursor, and the page dots count the widgets drawn.
TEST(ListGeometry, HorizontalPadAndUnknownWidths) {
    std::string calls = frameOf(widget("சுழலி", "திண்டு: 6", {"சுழலி()", "எனில் மெய்:\n                உரை(\"அ\")",
                                                             "சுழலி()"}));
    EXPECT_NE(calls.find("ui_listview_h_begin(ID, (6 - irvam_ui_listview_h_begin()), 6, 250, 122, 0)\n"),
              std::string::npos)
        << calls;
    EXPECT_NE(calls.find("draw_text(?, 6, \"அ\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("ui_listview_h_begin(ID, ?, 6, 250, 122, 0)\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find(", 1, ?, 1032)\n"), std::string::npos) << calls;
}

// The cells of a grid 600 wide whose children are texts 22.4 high, as (left, top, cell width).
std::vector<std::string> textCells(std::string const& calls) {
    static const std::regex draw("draw_text\\(([^,]+), ([^,]+), \"[^\"]*\", .*, ([^,]+)\\)");
    std::vector<std::string> cells;
    std::istringstream lines(calls);
    std::smatch found;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, found, draw)) cells.push_back(found[1].str() + " " + found[2].str() + " " + found[3].str());
    return cells;
}

struct GridChoice {
    const char* name;
    std::string settings;
    int children;
    std::vector<std::string> cells;
};

const GridChoice kGridChoices[] = {
    {"TwoColumnsAndGapsOf12", "", 5, {"0 0 294", "306 0 294", "0 34.4 294", "306 34.4 294", "0 68.8 294"}},
    {"NoColumnsMeansOne", "cols: 0", 2, {"0 0 600", "0 34.4 600"}},
    {"DecimalColumnCountIsNotRead", "cols: 2.5", 3, {"0 0 294", "306 0 294", "0 34.4 294"}},
    {"FirstColumnKeyDecides", "குறுக்கு_எண்ணிக்கை: 3, cols: 4", 4, {"0 0 192", "204 0 192", "408 0 192", "0 34.4 192"}},
    {"OneGapServesBoth", "இடைவெளி: 8", 3, {"0 0 296", "304 0 296", "0 30.4 296"}},
    {"SpecificGapBeatsTheShared", "h_gap: 4, இடைவெளி: 8", 3, {"0 0 298", "302 0 298", "0 30.4 298"}},
    {"RowGapKey", "mainAxisSpacing: 20", 3, {"0 0 294", "306 0 294", "0 42.4 294"}},
    {"PaddingMovesTheOriginAndNarrowsTheCells", "திண்டு: 10", 3, {"10 10 284", "306 10 284", "10 44.4 284"}},
    {"CellHeightBeatsTheRatio", "கட்டம்_உயரம்: 100, விகிதம்: 2", 3, {"0 0 294", "306 0 294", "0 112 294"}},
    {"RatioMakesTheCellHeight", "விகிதம்: 2", 3, {"0 0 294", "306 0 294", "0 159 294"}},
    {"DecimalRatioIsIgnored", "aspectRatio: 1.5", 3, {"0 0 294", "306 0 294", "0 34.4 294"}},
};

void PrintTo(GridChoice const& c, std::ostream* out) { *out << c.settings; }

class GridChoices : public ::testing::TestWithParam<GridChoice> {};

TEST_P(GridChoices, CellsFollowTheSettings) {
    GridChoice const& c = GetParam();
    std::string settings = "அகலம்: 600" + (c.settings.empty() ? "" : ", " + c.settings);
    std::string calls = frameOf(widget("கட்டம்_காட்சி", settings, repeated("உரை(\"அ\")", c.children)));
    EXPECT_EQ(textCells(calls), c.cells) << calls;
    EXPECT_EQ(calls.find("listview"), std::string::npos) << calls;
}

INSTANTIATE_TEST_SUITE_P(Grids, GridChoices, ::testing::ValuesIn(kGridChoices),
                         [](auto const& info) { return std::string(info.param.name); });

// Without a width the cells share the available width at run time.
TEST(GridGeometry, CellsShareTheAvailableWidth) {
    std::vector<std::string> cells = textCells(frameOf(widget("கட்டம்_காட்சி", "", repeated("உரை(\"அ\")", 2))));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1], "(0 + (1 * (((%scr_w - 12) / 2) + 12))) 0 ((%scr_w - 12) / 2)");
}

// Rows of 120 and gaps of 12: content 3 x 120 + 2 x 12, and every top moves up by the offset.
TEST(GridGeometry, AGridWithAHeightScrollsInsideItsViewport) {
    std::string calls =
        frameOf(widget("கட்டம்_காட்சி", "உயரம்: 400, அகலம்: 600, கட்டம்_உயரம்: 120", repeated("உரை(\"அ\")", 5)));
    std::string top = "(0 - irvam_ui_listview_begin())";
    EXPECT_EQ(textCells(calls), (std::vector<std::string>{"0 " + top + " 294", "306 " + top + " 294",
                                                          "0 (" + top + " + 132) 294", "306 (" + top + " + 132) 294",
                                                          "0 (" + top + " + 264) 294"}))
        << calls;
    EXPECT_NE(calls.find("ui_listview_begin(ID, 0, 0, 600, 400, 384)\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("ui_listview_end(ID, 0, 0, 600, 400, 384)\n"), std::string::npos) << calls;
    // Children that say nothing of their height make rows of 120 too.
    calls = frameOf(widget("கட்டம்_காட்சி", "உயரம்: 400", repeated("வெற்றிடம்()", 5)));
    EXPECT_NE(calls.find("ui_listview_begin(ID, 0, 0, %scr_w, 400, 384)\n"), std::string::npos) << calls;
}

// The viewport is the grid's own rectangle; the pad moves only the cells.
TEST(GridGeometry, PaddedViewportAndAnEmptyGrid) {
    std::string calls = frameOf(widget("கட்டம்_காட்சி", "உயரம்: 300, அகலம்: 600, திண்டு: 10", {"உரை(\"அ\")"}));
    EXPECT_NE(calls.find("ui_listview_begin(ID, 0, 0, 600, 300, 42.4)\n"), std::string::npos) << calls;
    EXPECT_EQ(textCells(calls), std::vector<std::string>{"10 (10 - irvam_ui_listview_begin()) 284"}) << calls;
    calls = frameOf("கட்டம்_காட்சி(உயரம்: 300, திண்டு: 10)");
    EXPECT_NE(calls.find("ui_listview_begin(ID, 0, 0, %scr_w, 300, 20)\nui_listview_end(ID, 0, 0, %scr_w, 300, 20)\n"),
              std::string::npos)
        << calls;
}

// The cell height follows the run-time width, so the content height does too:
// an estimate would stop the scrolling short of the last row or past it.
TEST(GridGeometry, ARatioGridCountsItsContentAtRunTime) {
    std::string calls = frameOf(widget("கட்டம்_காட்சி", "உயரம்: 400, விகிதம்: 2", repeated("உரை(\"அ\")", 3)));
    EXPECT_NE(calls.find("ui_listview_begin(ID, 0, 0, %scr_w, 400, (12 + (2 * (((%scr_w - 12) / 2) / 2))))\n"),
              std::string::npos)
        << calls;
}

// A conditional in second place keeps its cell: the next widget takes the third.
TEST(GridGeometry, AConditionalChildTakesItsCell) {
    std::string calls = frameOf(widget("கட்டம்_காட்சி", "அகலம்: 600",
                                       {"உரை(\"அ\")", "எனில் பொய்:\n                அச்சிடு(1)", "உரை(\"ஆ\")"}));
    EXPECT_EQ(textCells(calls), (std::vector<std::string>{"0 0 294", "0 34.4 294"})) << calls;
}

TEST(ScrollView, ChildrenTakeItsCornerAndItsWrittenSize) {
    struct Case {
        std::string settings, rectangle;
    } cases[] = {
        {"", "0, 0, %scr_w, %scr_h"},
        {"உயரம்: 300", "0, 0, %scr_w, 300"},
        {"உயரம்: 300.5", "0, 0, %scr_w, %scr_h"},
        {"style_அகலம்: 200, style_உயரம்: 100", "0, 0, 200, 100"},
        // The first key holding a number decides, as it does the room the view reserves.
        {"அகலம்: \"அகலம்\", style_அகலம்: 200", "0, 0, 200, %scr_h"},
        {"width: 250", "0, 0, 250, %scr_h"},
    };
    for (Case const& c : cases) {
        std::string calls = frameOf(widget("உருளும்பட்டை", c.settings, {"சுழலி()", "சுழலி()"}));
        std::string rectangle = "ui_listview_h_begin(ID, " + c.rectangle + ", 0)\n";
        size_t first = calls.find(rectangle);
        EXPECT_NE(first, std::string::npos) << c.settings << calls;
        EXPECT_NE(calls.find(rectangle, first + 1), std::string::npos) << c.settings << calls;
    }
}

}  // namespace
