// The row: its alignment words, and where its children go along and across, spread, flexible and named-state children.
#include "codegen/ui/child_layout.h"
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;
using irvam_ui::AlignmentFactors;

// Text children: "அ" at the default size is estimated 10.4 wide and 22.4 high.
std::string row(std::string const& settings, std::vector<std::string> const& children) {
    std::string text = settings.empty() ? "கிடைவரிசை(\n" : "கிடைவரிசை(" + settings + ")(\n";
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

std::string frameOf(std::string const& body, std::string const& logic = "") {
    RunResult r = frameCalls(webApp(body, logic));
    EXPECT_EQ(r.status, 0) << r;
    return r.out;
}

struct WordCase {
    const char* word;
    AlignmentFactors factors;
    bool distribute;
};
// Starting from the bottom right; the parser keeps these words from a row's
// "சீரமைப்பு" property, so they are read here directly.
const WordCase kRowWords[] = {
    {"மையம்", {0, 0}, false},        {"இடது", {-1, 0}, false},      {"கீழ்_இடது", {-1, 1}, false},
    {"மேல்", {0, -1}, false},         {"பகிர்வு", {1, 1}, true},      {"இடைவெளி_பகிர்வு", {1, 1}, true},
    {"center", {1, 1}, false},        {"", {1, 1}, false},
};

TEST(RowAlignment, WordsSetTheFactorsAndTwoWordsSpreadTheRow) {
    for (WordCase const& c : kRowWords) {
        AlignmentFactors factors{1, 1};
        bool distribute = false;
        irvam_ui::alignmentFromWord(c.word, factors, distribute);
        EXPECT_EQ(factors.hx, c.factors.hx) << c.word;
        EXPECT_EQ(factors.vy, c.factors.vy) << c.word;
        EXPECT_EQ(distribute, c.distribute) << c.word;
    }
    AlignmentFactors outside = irvam_ui::factorsOfPosition(static_cast<சீரமைப்பு_வகை>(9));
    EXPECT_EQ(outside.hx, -1);
    EXPECT_EQ(outside.vy, -1);
}

// The centred run starts at half the room left and each child advances by
// its width and the spacing; a text is given one line's height across.
TEST(Row, CentredChildrenStartAtHalfTheRoomLeft) {
    EXPECT_EQ(frameOf(row("இடைவெளி: 10, சீரமைப்பு: மையம்", {"உரை(\"அ\")", "உரை(\"ஆ\")"})),
              framed("get_screen_width()\nget_screen_height()\n"
                     "draw_text((0 + (select(((%scr_w - 30.8) olt 0), 0, (%scr_w - 30.8)) * 0.5)), "
                     "(0 + ((%scr_h - 22.4) * 0.5)), \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"
                     "draw_text(((0 + (select(((%scr_w - 30.8) olt 0), 0, (%scr_w - 30.8)) * 0.5)) + 20.4), "
                     "(0 + ((%scr_h - 22.4) * 0.5)), \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n"));
}

// The key spreads the row whatever its value, ignores the spacing and the alignment.
TEST(Row, TheSpreadKeySharesTheWholeWidthBetweenTheChildren) {
    std::string calls =
        frameOf(row("பகிர்வு: பொய், இடைவெளி: 10, சீரமைப்பு: மையம்", {"உரை(\"அ\")", "உரை(\"ஆ\")", "உரை(\"இ\")"}));
    EXPECT_NE(calls.find("draw_text(0, (0 + ((%scr_h - 22.4) * 0.5)), \"அ\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_text((0 + (10.4 + ((%scr_w - 31.2) / 2))), "), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_text(((0 + (10.4 + ((%scr_w - 31.2) / 2))) + (10.4 + ((%scr_w - 31.2) / 2))), "),
              std::string::npos)
        << calls;
}

// Which default each named child's room query gets: no rule for review names in a row.
TEST(Row, NamedChildrenQueryTheirStateForRoom) {
    RunResult r = generateWeb(
        webApp(row("இடைவெளி: 4", {"உரை(\"அ\", காட்சி_பெயர்: \"review_2\")", "உரை(\"ஆ\", காட்சி: \"settings_modal\")",
                                    "எச்சரிக்கை(காட்சி_பெயர்: \"box\")", "உரை(\"இ\")"})),
        [](LLVMGenerator& g) {
            llvm::Function* frame = g.module->getFunction("irvam_render_frame");
            std::cout << runtimeCalls(*frame);
            for (llvm::BasicBlock const& block : *frame) std::cout << "[" << block.getName().str() << "]";
        });
    ASSERT_EQ(r.status, 0) << r;
    // Each counts as shown exactly when it draws: a later review starts hidden, as it does in a column.
    for (const char* query : {"ui_get_named_state(\"review_2\", 0)\n", "ui_get_named_state(\"settings_modal\", 0)\n",
                              "ui_get_named_state(\"box\", 0)\n"})
        EXPECT_NE(r.out.find(query), std::string::npos) << query << r.out;
    EXPECT_NE(r.out.find("[line_ch_then][line_ch_merge]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("select(%is_vis_review_2, 14.4, 0)"), std::string::npos) << r.out;
}

// A dialog covers the row, fixed or flexible, and adds no gap (as in a column); a
// conditional's widget and the child after it are placed at the row's running cursor.
TEST(Row, DialogsCoverTheRowAndConditionalsTakeTheirPlace) {
    std::string dialog = "எச்சரிக்கை(உரை: \"x\")";
    std::string fixed = frameOf(row("இடைவெளி: 10", {"உரை(\"அ\")", dialog, "உரை(\"ஆ\")"}));
    std::string flexible = frameOf(row("இடைவெளி: 10", {"உரை(\"அ\")", dialog, "வெற்றிடம்()", "உரை(\"ஆ\")"}));
    EXPECT_NE(fixed.find("draw_text(20.4, 0, \"ஆ\""), std::string::npos) << fixed;
    EXPECT_NE(flexible.find("draw_text((20.4 + ((select(((%scr_w - 40.8) olt 0), 0, (%scr_w - 40.8)) * 1) + 10)), 0, "
                            "\"ஆ\""),
              std::string::npos)
        << flexible;
    std::string conditional =
        frameOf(row("இடைவெளி: 10", {"உரை(\"அ\")", "எனில் மொத்தம் பெரிது 0:\n                உரை(\"ஆ\")", "உரை(\"இ\")"}),
                "        மொத்தம் = 1\n");
    for (const char* letter : {"ஆ", "இ"})
        EXPECT_NE(conditional.find(std::string("draw_text(?, 0, \"") + letter + "\""), std::string::npos) << conditional;
}

}  // namespace
