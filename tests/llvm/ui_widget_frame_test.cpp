// The widget frame (visibility, anchors, dispatch), the text widget and the column, by the runtime calls of the frame.
#include <algorithm>

#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"

#include "codegen/ui/widget_frame.h"
#include "diagnostics/hostdiag.h"
#include "codegen/ui/widget_room.h"
#include "parser/widget_kinds.h"
#include "tests/unit/parser_test_support.h"

namespace {
using namespace ui_test;
using parser_test::Parsed;

const std::string kScreen = "get_screen_width()\nget_screen_height()\n";

// The frame's calls for one body widget, without the begin, end and screen calls of the root.
std::string bodyCalls(std::string const& body, std::string const& logic = "") {
    // EXPECT is used because a GoogleTest ASSERT returns without a value and does not compile in a
    // function that returns a string. After a failed run the output is still cut and compared.
    RunResult r = frameCalls(webApp(body, logic));
    EXPECT_EQ(r.status, 0) << r;
    std::string calls = r.out;
    for (std::string const& frame : {std::string("web_begin_frame()\n"), kScreen, std::string("web_end_frame()\n")}) {
        // Only the first match of each text is removed, which is the root's own call. A widget
        // that asks for the screen size again, such as a dialog, keeps those calls in the result.
        // A text that is not found is passed over, since erase at npos would throw.
        size_t at = calls.find(frame);
        if (at != std::string::npos) calls.erase(at, frame.size());
    }
    return calls;
}

// The x argument is pasted in as describe spells it, for example "(0 + %scr_w)", while the shown
// text is put in quotes as a constant. A computed text therefore cannot be expected through this
// helper. The y coordinate is fixed at 0, and the defaults are those of an unstyled text on the
// dark page.
std::string text(std::string const& x, std::string const& shown, std::string const& colour = "#ffffff",
                 std::string const& rest = "16, \"left\", \"normal\", %scr_w") {
    return "draw_text(" + x + ", 0, \"" + shown + "\", \"" + colour + "\", " + rest + ")\n";
}

// Every kind a widget word names has one room that measures it and, but for the kinds that only hold room,
// draws it; the style groups that their parents read have none.
TEST(WidgetRooms, EveryKindAWordNamesHasARoom) {
    const WidgetKind styleGroups[] = {WidgetKind::BoxStyle, WidgetKind::ButtonStyle, WidgetKind::CardStyle,
                                      WidgetKind::DialogStyle};
    const WidgetKind drawNothing[] = {WidgetKind::Spacer};
    for (WidgetKindRow const& row : widgetKindTable()) {
        irvam_ui::WidgetRoom const* room = irvam_ui::roomOf(row.kind);
        // The style groups are expected to have no room at all, so the loop must leave them before
        // the checks that read through the pointer.
        bool styleGroup = std::count(std::begin(styleGroups), std::end(styleGroups), row.kind) > 0;
        if (styleGroup) {
            EXPECT_EQ(room, nullptr) << row.word.text;
            continue;
        }
        // ASSERT ends the test on a missing room, since the lines below read through it.
        ASSERT_NE(room, nullptr) << row.word.text;
        EXPECT_TRUE(room->measureWidth && room->measureHeight) << row.word.text;
        bool drawsNothing = std::count(std::begin(drawNothing), std::end(drawNothing), row.kind) > 0;
        EXPECT_EQ(room->draw != nullptr, !drawsNothing) << row.word.text;
        // The room must list the kind itself. A lookup that returned another kind's room would
        // fail here even if that room can measure and draw.
        EXPECT_NE(std::find(std::begin(room->kinds), std::end(room->kinds), row.kind), std::end(room->kinds))
            << row.word.text;
    }
}

TEST(WidgetFrame, VisibilityDefaultsByKindAndName) {
    struct Case {
        std::string widget;
        std::string query;  // "" when no test is made
    };
    // The number is the default passed with the query: 0 starts hidden, 1 shown. கீழிறங்கி,
    // MenuAnchor and எச்சரிக்கை get 0 even for names like "box"; for the others the name decides:
    // "x_modal", "x_drop" and "review_2" give 0, "profile" and "review_1" give 1, yet
    // "my_review_1" gives 0. A bare word or the last part of a member expression serves as the
    // name. With காட்சி_பெயர்: 5 no query is made, and the literal under காட்சி is not tried
    // instead.
    const Case cases[] = {
        {"உரை(\"x\")", ""},
        {"உரை(\"x\", காட்சி_பெயர்: \"settings_modal\")", "\"settings_modal\", 0"},
        {"உரை(\"x\", காட்சி_பெயர்: \"profile\")", "\"profile\", 1"},
        {"கீழிறங்கி(காட்சி: \"menu\")", "\"menu\", 0"},
        {"எச்சரிக்கை(காட்சி: \"box\")", "\"box\", 0"},
        // A dialog written with an English word starts hidden only by its name.
        {"AlertDialog(காட்சி: \"box\")", "\"box\", 1"},
        {"Dialog(காட்சி_பெயர்: \"சாளரம்\")", "\"சாளரம்\", 1"},
        {"Dialog(காட்சி_பெயர்: \"x_modal\")", "\"x_modal\", 0"},
        {"AlertDialog(காட்சி_பெயர்: \"x_drop\")", "\"x_drop\", 0"},
        {"Dialog(காட்சி_பெயர்: \"review_2\")", "\"review_2\", 0"},
        {"Dialog(காட்சி_பெயர்: \"review_1\")", "\"review_1\", 1"},
        {"MenuAnchor(காட்சி: \"box\")", "\"box\", 0"},
        {"உரை(\"x\", காட்சி_பெயர்: \"review_1\")", "\"review_1\", 1"},
        {"உரை(\"x\", காட்சி_பெயர்: \"review_2\")", "\"review_2\", 0"},
        {"உரை(\"x\", காட்சி_பெயர்: \"my_review_1\")", "\"my_review_1\", 0"},
        {"உரை(\"x\", காட்சி_பெயர்: 5, காட்சி: \"menu\")", ""},
        {"உரை(\"x\", காட்சி: திறந்தது)", "\"திறந்தது\", 1"},
        {"உரை(\"x\", காட்சி_நிலை: நிலை.menu_modal)", "\"menu_modal\", 0"},
    };
    for (Case const& c : cases) {
        // The comparison below keeps what comes before the first drawing or screen call. For an
        // absent text find gives npos, the largest value, so min picks the one that is present. A
        // text without a name has draw_text at position 0, and the cut leaves "", which is what an
        // empty query expects.
        std::string calls = bodyCalls(c.widget);
        std::string expected = c.query.empty() ? "" : "ui_get_named_state(" + c.query + ")\n";
        // What follows the query: a text's drawing, or a dialog asking the screen's size.
        EXPECT_EQ(calls.substr(0, std::min(calls.find("draw_text"), calls.find("get_screen"))), expected) << c.widget;
    }
}

TEST(WidgetFrame, AHiddenWidgetSkipsItsDrawingAndAnchorButNotTheScreenSize) {
    RunResult r = generateWeb(webApp("உரை(\"x\", காட்சி_பெயர்: \"a_modal\", அடையாளம்: \"மேல்\")"), [](LLVMGenerator& g) {
        llvm::Function* frame = g.module->getFunction("irvam_render_frame");
        // Each block is printed with its calls, so the expected text shows on which side of the
        // branch a call stands. The screen size is asked in the entry block, before the state is
        // known. The frame is ended in widget_skip, so the visible path has to run on into that
        // block, and a hidden widget still closes the frame.
        for (llvm::BasicBlock const& block : *frame) {
            std::cout << "[" << block.getName().str() << "]";
            for (llvm::Instruction const& i : block)
                if (auto const* call = llvm::dyn_cast<llvm::CallInst>(&i))
                    std::cout << " " << call->getCalledFunction()->getName().str();
            std::cout << "\n";
        }
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("[render_entry] irvam_web_begin_frame irvam_get_screen_width irvam_get_screen_height "
                         "irvam_ui_get_named_state\n"
                         "[widget_visible] irvam_register_anchor irvam_draw_text\n"
                         "[widget_skip] irvam_web_end_frame\n"),
              std::string::npos)
        << r.out;
}

TEST(WidgetFrame, AnchorsComeOnlyFromStringLiterals) {
    EXPECT_EQ(bodyCalls("உரை(\"x\", பெயர்: \"contact\")"), "register_anchor(\"contact\", 0)\n" + text("0", "x"));
    // The key அடையாளம் is taken before பெயர். Its value here is a bare word, so no anchor is
    // registered, and the literal "contact" beside it does not step in.
    EXPECT_EQ(bodyCalls("உரை(\"x\", அடையாளம்: இடம், பெயர்: \"contact\")"), text("0", "x"));
}

TEST(WidgetFrame, KindsWithoutAHandlerGetThePreludeOnlyAndTheirChildrenAreNotDrawn) {
    // The visibility query is still made, with default 1 because neither the kind nor the name "p"
    // hides the widget. No draw_text follows for the text nested inside.
    EXPECT_EQ(bodyCalls("வெற்றிடம்(காட்சி_பெயர்: \"p\", உரை(\"உள்ளே\"))"), "ui_get_named_state(\"p\", 1)\n");
}

// A column or row counts a named child as shown exactly when the child draws: menus and "எச்சரிக்கை" start
// hidden in both, a dialog written with an English word only when its name says so.
TEST(WidgetFrame, LayoutsCountANamedChildShownExactlyWhenItDraws) {
    const std::pair<const char*, int> cases[] = {
        {"எச்சரிக்கை", 0}, {"AlertDialog", 1}, {"Dialog", 1}, {"கீழிறங்கி", 0}, {"Dropdown", 0}, {"MenuAnchor", 0},
    };
    for (std::string layout : {"நெடுவரிசை", "கிடைவரிசை"}) {
        for (auto const& [word, shown] : cases) {
            std::string calls =
                bodyCalls(layout + "(உரை(\"a\"), " + word + "(காட்சி_பெயர்: \"p\", உரை(\"b\")))");
            // The query can be made both for the child's room and for its drawing, so finding the
            // right default once is not enough; the opposite one must be absent too. For
            // எச்சரிக்கை shown is 0: "p" with 0 must appear and "p" with 1 must not.
            std::string asked = "ui_get_named_state(\"p\", " + std::to_string(shown) + ")";
            std::string other = "ui_get_named_state(\"p\", " + std::to_string(1 - shown) + ")";
            EXPECT_EQ(calls.find(other), std::string::npos) << layout << " " << word << calls;
            EXPECT_NE(calls.find(asked), std::string::npos) << layout << " " << word << calls;
        }
    }
}

TEST(WidgetFrame, TwoWidgetsWithOneVisibilityNameGetTwoGlobals) {
    RunResult r = generateWeb(
        webApp("நெடுவரிசை(\n            உரை(\"a\", காட்சி_பெயர்: \"p\")\n            உரை(\"b\", காட்சி_பெயர்: \"p\")\n        )"),
        [](LLVMGenerator& g) {
            // LLVM keeps the names of globals unique by adding a suffix to a later one, so the
            // first is exactly vis_key_p and the second only begins with it. The prefix finds
            // both, and the number of line ends is the number of globals.
            for (llvm::GlobalVariable const& global : g.module->globals())
                if (global.getName().startswith("vis_key_")) std::cout << global.getName().str() << "\n";
        });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "vis_key_p") << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
}

TEST(TextWidget, TextColourSizeWeightAndAlignment) {
    // The value is pasted without quotes, as it is a named value such as "%பெயர்" or a call
    // result. runtimeCalls strips "irvam_" from the name that starts a line, but describe keeps it
    // inside an argument; the table below therefore holds both ui_any_to_str( and
    // irvam_ui_any_to_str().
    auto drawnValue = [](std::string const& value) {
        return "draw_text(0, 0, " + value + ", \"#ffffff\", 16, \"left\", \"normal\", %scr_w)\n";
    };
    struct Case {
        std::string widget;
        // webApp pastes these lines unchanged, so they bring their own indentation and line end.
        std::string logic;
        // All calls of the body, not just the drawing: a number's conversion to text or a joining
        // of texts comes before it.
        std::string draw;
    };
    // Number literals are drawn as written, so 2.50 keeps its last zero, and a bare word that no
    // logic line sets is drawn as the word itself. Size 0 falls back to 16, "bold" becomes "700",
    // "justify" is drawn as "left", and a colour word passes unchanged. The alignment also moves
    // x: on a screen 1000 wide, "center" gives 0 + 1000 * 0.5 = 500 and "right" gives 0 + 1000 =
    // 1000.
    const Case cases[] = {
        {"உரை(\"வணக்கம்\")", "", text("0", "வணக்கம்")},
        {"உரை(42)", "", text("0", "42")},
        {"உரை(2.50)", "", text("0", "2.50")},
        // A variable of the logic part is read in the frame; a number is made a text there.
        {"உரை(உரை: பெயர்)", "        பெயர் = \"முதல்\"\n        பெயர் = \"இரண்டு\"\n", drawnValue("%பெயர்")},
        {"உரை(உரை: பெயர்)", "        பெயர் = நீளம்(\"அ\")\n",
         "ui_any_to_str(%பெயர்)\n" + drawnValue("irvam_ui_any_to_str()")},
        {"உரை(உரை: பெயர்)", "        பெயர் = \"மொத்தம்\" கூட்டு 5\n", drawnValue("%பெயர்")},
        {"உரை(உரை: பெயர்)", "        எனில் மெய்:\n            பெயர் = \"உள்ளே\"\n", drawnValue("%பெயர்")},
        {"உரை(உரை: பெயர்)", "", text("0", "பெயர்")},
        {"உரை(\"மொத்தம்\" கூட்டு மொத்தம்)", "        மொத்தம் = 1\n",
         "ui_any_to_str(%மொத்தம்)\nui_str_concat(\"மொத்தம்\", irvam_ui_any_to_str())\n" +
             drawnValue("irvam_ui_str_concat()")},
        {"உரை()", "", text("0", "")},
        {"உரை(\"x\", உரைபாணி(நிறம்: \"#000000\"))", "", text("0", "x", "#000000")},
        {"உரை(\"x\", நிறம்: \"#000000\")", "", text("0", "x", "#000000")},
        {"உரை(\"x\", உரைபாணி(நிறம்: \"#ff0000\"))", "", text("0", "x", "#ff0000")},
        {"உரை(\"x\", நிறம்: \"blue\")", "", text("0", "x", "blue")},
        {"உரை(\"x\", உரைபாணி(அளவு: 0))", "", text("0", "x", "#ffffff", "16, \"left\", \"normal\", %scr_w")},
        {"உரை(\"x\", உரைபாணி(அளவு: 24, தடிமன்: \"bold\"))", "", text("0", "x", "#ffffff", "24, \"left\", \"700\", %scr_w")},
        {"உரை(\"x\", உரைபாணி(சீரமைப்பு: \"center\"))", "",
         text("(0 + (%scr_w * 0.5))", "x", "#ffffff", "16, \"center\", \"normal\", %scr_w")},
        {"உரை(\"x\", உரைபாணி(சீரமைப்பு: \"right\"))", "",
         text("(0 + %scr_w)", "x", "#ffffff", "16, \"right\", \"normal\", %scr_w")},
        {"உரை(\"x\", உரைபாணி(சீரமைப்பு: \"justify\"))", "", text("0", "x")},
    };
    for (Case const& c : cases) EXPECT_EQ(bodyCalls(c.widget, c.logic), c.draw) << c.widget;
}

// Calls, member reads and conditionals are evaluated every frame, with what the logic part set.
TEST(TextWidget, ComputedTextsAreEvaluatedInTheFrame) {
    std::string calls = bodyCalls("உரை(காட்டு சமம் 1 ? \"ஒன்று\" : \"வேறு\")", "        காட்டு = 1\n");
    EXPECT_EQ(calls.find("\"txt_str\""), std::string::npos);
    // describe prints a named instruction result with a leading %, while a text fixed during
    // generation would stand in quotes. The match therefore shows that the choice between the two
    // texts is left to the running frame.
    EXPECT_NE(calls.find("draw_text(0, 0, %"), std::string::npos) << calls;
    // A value that is no text is drawn as the console would print it.
    EXPECT_NE(bodyCalls("உரை(காட்டு சமம் 1 ? 7 : 8)", "        காட்டு = 1\n").find("ui_any_to_str("), std::string::npos);
}

TEST(TextWidget, CentredPositionsOfTheWidgetBeatRightTexts) {
    // The widget is first parsed alone, to show that its own சீரமைப்பு ends up in the alignment
    // field of the node. The generated call then shows that this field wins over "right" from the
    // style: x is half the screen width, and the word passed is "center".
    Parsed parsed = parser_test::parseText("உரை(\"x\", சீரமைப்பு: மையம், உரைபாணி(சீரமைப்பு: \"right\"))\n");
    auto const* widget = dynamic_cast<WidgetNode const*>(parsed.program.statements.at(0).get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->alignment, சீரமைப்பு_வகை::மையம்);
    EXPECT_EQ(bodyCalls("உரை(\"x\", சீரமைப்பு: மையம், உரைபாணி(சீரமைப்பு: \"right\"))"),
              text("(0 + (%scr_w * 0.5))", "x", "#ffffff", "16, \"center\", \"normal\", %scr_w"));
}

// Built by hand: the widget reader folds style blocks into the property map.
std::unique_ptr<WidgetNode> boxWith(std::unique_ptr<Expression> own, std::unique_ptr<Expression> styled,
                                    std::unique_ptr<Expression> styleChild) {
    // Each argument is one place a width can come from: the box's own key, the style_ key of a
    // folded style block, and a style group among the children. Null leaves that place out, so the
    // map gets no entry and the box no child. The expressions are moved into the node, which then
    // owns them.
    PropertyMap properties;
    if (own) properties["அகலம்"] = std::move(own);
    if (styled) properties["style_அகலம்"] = std::move(styled);
    StatementList children;
    if (styleChild) {
        PropertyMap style;
        style["அகலம்"] = std::move(styleChild);
        children.push_back(std::make_unique<WidgetNode>("பெட்டி_பாணி", std::move(style), StatementList{}));
    }
    return std::make_unique<WidgetNode>("பெட்டி", std::move(properties), std::move(children));
}

std::unique_ptr<Expression> pixels(const char* text) { return std::make_unique<NumberLiteral>(text); }
// The text includes the percent sign, as in "50%", whereas pixels takes bare digits.
std::unique_ptr<Expression> percent(const char* text) { return std::make_unique<PercentageLiteral>(text); }

TEST(WidgetFrame, WidthSpecsFromPercentsPixelsAndStyleChildren) {
    struct Case {
        std::unique_ptr<WidgetNode> box;
        bool hasPercent;
        float percent;
        bool hasFixed;
        float fixed;
    };
    // Percent and fixed width are found separately: in the first case the own key gives 50 percent
    // and the child still gives 200. For the fixed width the own key comes before the style_ key,
    // and that before the child: 120 wins over 150 and 200, then 150 over 200. The DoubleLiteral
    // 120.5 sets neither flag, and values whose flag is false stay 0.
    Case cases[] = {
        {boxWith(percent("50%"), nullptr, pixels("200")), true, 50, true, 200},
        {boxWith(std::make_unique<DoubleLiteral>("120.5"), nullptr, nullptr), false, 0, false, 0},
        {boxWith(pixels("120"), pixels("150"), pixels("200")), false, 0, true, 120},
        {boxWith(nullptr, pixels("150"), pixels("200")), false, 0, true, 150},
        {boxWith(pixels("௧௨"), nullptr, nullptr), false, 0, true, 12},  // Tamil digits are digits
        {boxWith(nullptr, nullptr, nullptr), false, 0, false, 0},
    };
    // The index labels a failure, matching the row's place in the table.
    for (size_t i = 0; i < std::size(cases); ++i) {
        irvam_ui::WidthSpec spec = irvam_ui::extractWidthSpec(cases[i].box.get());
        EXPECT_EQ(spec.hasPercent, cases[i].hasPercent) << i;
        EXPECT_EQ(spec.percent, cases[i].percent) << i;
        EXPECT_EQ(spec.hasFixed, cases[i].hasFixed) << i;
        EXPECT_EQ(spec.fixed, cases[i].fixed) << i;
    }
    // A null widget is allowed and gives a spec without a fixed width.
    EXPECT_FALSE(irvam_ui::extractWidthSpec(nullptr).hasFixed);
}

}  // namespace

// The development server builds one program after another in one process, and a build may end halfway on a
// diagnostic: what the frame's widgets keep while a program is emitted must not reach the next program.
TEST(WidgetFrame, ABuildEndedHalfwayLeavesNothingForTheNext) {
    // Both builds run in the same child, one after the other, so anything the first leaves in the
    // process is there when the second starts.
    RunResult r = llvm_test::inChild([] {
        // This object must outlive the first build: the test counts on its diagnostic arriving as
        // the DiagnosticReported caught below, so that the same process can go on.
        RecoverableReports recoverable;
        // The menu stands before the button, whose handler calls இல்லாதசெயல், a function this
        // program does not define. The column thus holds a menu ahead of the widget that ends the
        // build.
        std::string failing = webApp(
            "நெடுவரிசை(கீழிறங்கி(காட்சி_பெயர்: \"menu\", உரை(\"a\")), பொத்தான்(\"b\", அழுத்தினால்: இல்லாதசெயல்()))");
        try {
            llvm_test::withGenerator(failing, [](LLVMGenerator& g) {
                g.webMode = true;
                g.generate();
            });
            // Reached only if the first build runs through. The check on r.out then fails, because
            // without an interrupted build the second one would prove nothing.
            std::cout << "no diagnostic\n";
        } catch (DiagnosticReported const&) {
        }
        // The second program uses the name "menu" again, so anything still kept for the first
        // program's menu would meet this one. Its query must be followed directly by the menu's
        // ui_button call.
        llvm_test::withGenerator(webApp("கீழிறங்கி(காட்சி_பெயர்: \"menu\", உரை(\"a\"))"), [](LLVMGenerator& g) {
            g.webMode = true;
            g.generate();
            std::cout << runtimeCalls(*g.module->getFunction("irvam_render_frame"));
        });
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out.find("no diagnostic"), std::string::npos) << r.out;
    // The second program's open menu is still drawn after its whole tree.
    EXPECT_NE(r.out.find("ui_get_named_state(\"menu\", 0)\nui_button("), std::string::npos) << r.out;
}
