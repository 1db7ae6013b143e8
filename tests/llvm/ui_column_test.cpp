// The column: where its children go, for fixed, flexible and named-state children, and the page scroll.
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;

std::string column(std::string const& settings, std::vector<std::string> const& children) {
    // Settings come in a group of their own before the children.
    std::string text = settings.empty() ? "நெடுவரிசை(\n" : "நெடுவரிசை(" + settings + ")(\n";
    for (std::string const& child : children) text += "            " + child + "\n";
    return text + "        )";
}

std::string frameOf(std::string const& body) {
    RunResult r = frameCalls(webApp(body));
    EXPECT_EQ(r.status, 0) << r;
    return r.out;
}

// The page: a header, a column of texts and a logic part that prints.
TEST(Column, TextsStackByTheirEstimatedHeightsAndTheTopColumnScrollsThePage) {
    std::string calls = frameOf(column("இடைவெளி: 10", {"உரை(\"ஒன்று\", உரைபாணி(அளவு: 20))",
                                                        "உரை(\"இரண்டு\", உரைபாணி(அளவு: 30))", "உரை(\"மூன்று\")"}));
    // Heights 28, 42 and 22.4 (1.4 lines of the size), widths 0.65 x size x letters.
    EXPECT_EQ(calls,
              framed("get_screen_width()\nget_screen_height()\n"
                     "set_content_height(112.4)\n"
                     "get_scroll_y()\n"
                     "draw_text(0, (0 - %scrl_y), \"ஒன்று\", \"#ffffff\", 20, \"left\", \"normal\", "
                     "select((65 ogt %scr_w), %scr_w, 65))\n"
                     "draw_text(0, ((0 - %scrl_y) + 38), \"இரண்டு\", \"#ffffff\", 30, \"left\", \"normal\", "
                     "select((117 ogt %scr_w), %scr_w, 117))\n"
                     "draw_text(0, (((0 - %scrl_y) + 38) + 52), \"மூன்று\", \"#ffffff\", 16, \"left\", \"normal\", "
                     "select((62.4 ogt %scr_w), %scr_w, 62.4))\n"));
}

TEST(Column, ANestedColumnDoesNotScrollUnlessAskedWithATruthLiteral) {
    for (std::string flag : {"", ", உருளும்பட்டை: \"மெய்\"", ", உருளும்பட்டை: மெய்"}) {
        std::string inner = column("இடைவெளி: 10" + flag, {"உரை(\"அ\")"});
        std::string calls = frameOf(column("", {inner}));
        size_t scrolls = 0;
        for (size_t at = calls.find("get_scroll_y"); at != std::string::npos; at = calls.find("get_scroll_y", at + 1))
            ++scrolls;
        EXPECT_EQ(scrolls, flag.find(": மெய்") != std::string::npos ? 2u : 1u) << flag << calls;
    }
}

TEST(Column, CentredChildrenShareTheRoomLeftAcross) {
    std::string calls = frameOf(column("சீரமைப்பு: மையம்", {"உரை(\"அ\")"}));
    // A text is centred across by its measured width: the column's whole width, its middle at half of it.
    EXPECT_NE(calls.find("draw_text((0 + (%scr_w * 0.5)), "), std::string::npos) << calls;
    EXPECT_NE(calls.find("\"அ\", \"#ffffff\", 16, \"center\", \"normal\", %scr_w)"), std::string::npos) << calls;
}

// A page taller than the window must start at its top, or no scroll would
// reach what lies above it; a nested column may start above its place.
TEST(Column, TheTopColumnNeverStartsAboveThePage) {
    std::string top = frameOf(column("சீரமைப்பு: கீழ்_மையம்", {"உரை(\"அ\")"}));
    EXPECT_NE(top.find(", ((0 + (select(((%scr_h - 22.4) olt 0), 0, (%scr_h - 22.4)) * 1)) - %scrl_y), \"அ\""),
              std::string::npos)
        << top;
    std::string nested = frameOf("உள்_இவெ(" + column("சீரமைப்பு: கீழ்_மையம்", {"உரை(\"அ\")"}) + ")");
    EXPECT_NE(nested.find(", (16 + (((%scr_h - 32) - 22.4) * 1)), \"அ\""), std::string::npos) << nested;
}

// An expanded child takes what the fixed children leave (it draws nothing of
// its own here); the column then never scrolls.
TEST(Column, ExpandedChildrenShareTheRemainingHeight) {
    std::string calls = frameOf(column("", {"உரை(\"அ\", உரைபாணி(அளவு: 20))", "விரிவாக்கம்(உரை(\"ஆ\"))", "உரை(\"இ\")"}));
    EXPECT_EQ(calls.find("get_scroll_y"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("set_content_height"), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_text(0, (28 + ((select(((%scr_h - 50.4) olt 0), 0, (%scr_h - 50.4)) * 1) + 0)), \"இ\""),
              std::string::npos)
        << calls;
}

// A named child hidden by default takes no room: the next child's place is chosen at run time.
TEST(Column, NamedChildrenTakeRoomOnlyWhenShown) {
    RunResult r = generateWeb(
        webApp(column("", {"உரை(\"அ\", காட்சி_பெயர்: \"review_2\")", "உரை(\"ஆ\")"})), [](LLVMGenerator& g) {
            llvm::Function* frame = g.module->getFunction("irvam_render_frame");
            std::cout << runtimeCalls(*frame);
            for (llvm::BasicBlock const& block : *frame) std::cout << "[" << block.getName().str() << "]";
        });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("ui_get_named_state(\"review_2\", 0)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[line_ch_then]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[line_ch_merge]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"ஆ\", \"#ffffff\", 16, \"left\", \"normal\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("select(%is_vis_review_2, 22.4, 0)"), std::string::npos) << r.out;
}

TEST(Column, DialogsCoverTheColumnAndConditionalsTakeNoRoom) {
    std::string calls = frameOf(column("", {"உரை(\"அ\")", "எச்சரிக்கை(உரை: \"x\")", "உரை(\"ஆ\")"}));
    EXPECT_NE(calls.find("\"ஆ\", \"#ffffff\""), std::string::npos);
    EXPECT_NE(calls.find("draw_text(0, ((0 - %scrl_y) + 22.4), \"ஆ\""), std::string::npos) << calls;
}

}  // namespace
