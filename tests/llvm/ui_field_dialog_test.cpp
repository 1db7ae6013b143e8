// The text field, the alert dialog and the dropdown: which settings they take from which keys, and what they emit.
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;

// The frame of a page whose root widget is the body: the root asks the screen's size first.
std::string rootFrame(std::string const& calls) {
    return framed("get_screen_width()\nget_screen_height()\n" + calls);
}

struct FrameCase {
    const char* name;
    std::string body;
    std::string calls;  // after the root's screen-size questions
};

void expectFrames(std::vector<FrameCase> const& cases) {
    for (FrameCase const& c : cases) {
        RunResult r = frameCalls(webApp(c.body));
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r;
        EXPECT_EQ(r.out, rootFrame(c.calls)) << c.name;
    }
}

std::string field(std::string const& box, std::string const& overlay) {
    return "draw_box(" + box + ")\nui_input_overlay_named(" + overlay + ")\n";
}

TEST(TextField, SettingsComeFromTheFirstPresentKeyOfEachRow) {
    expectFrames({
        {"defaults", "உரைபெட்டி()",
         field("0, 0, 320, 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1",
               "\"text_1\", 0, 0, 320, 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 0")},
        {"every setting written",
         "உரைபெட்டி(குறிப்பு: \"பெயர்\", அகலம்: 200, உயரம்: 50.5, வளைவு: 4, பின்னணி: \"#112233\", "
         "கரை_நிறம்: \"red\", கரை_அளவு: 2, எழுத்து_நிறம்: \"blue\", அளவு: 18, பலவரி: மெய், பெயர்: \"name\")",
         "register_anchor(\"name\", 0)\n" + field("0, 0, 200, 50.5, 4, \"#112233\", \"red\", 2",
               "\"name\", 0, 0, 200, 50.5, \"பெயர்\", \"\", \"blue\", 4, 18, 1, 0")},
        // The percentage is of the room offered, worked out each frame.
        {"percent width", "உரைபெட்டி(அகலம்: 50%)",
         field("0, 0, (%scr_w * 0.5), 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1",
               "\"text_1\", 0, 0, (%scr_w * 0.5), 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 0")},
        // Whole pixels from the style group beat the plain key's decimal, which only the field's own width reads.
        {"style width beats a decimal width", "உரைபெட்டி(அகலம்: 250.5, தேடல்_பாணி(அகலம்: 300))",
         field("0, 0, 300, 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1",
               "\"text_1\", 0, 0, 300, 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 0")},
        // Radius, border width and font size take whole numbers only; a present
        // colour key always decides, even holding a number.
        {"decimals and odd colours", "உரைபெட்டி(அகலம்: 250.5, வளைவு: 12.5, கரை_அளவு: 1.5, அளவு: 20.5, பின்னணி: 3, "
                                     "களப்பின்னணி: \"red\", தேடல்_பாணி(பின்னணி: \"#000\"))",
         field("0, 0, 250.5, 44, 8, \"\", \"#E5E7EB\", 1",
               "\"text_1\", 0, 0, 250.5, 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 0")},
        {"the field background after the style one",
         "உரைபெட்டி(களப்பின்னணி: \"red\", தேடல்_பாணி(பின்னணி: \"#000\"))",
         field("0, 0, 320, 44, 8, \"#000\", \"#E5E7EB\", 1",
               "\"text_1\", 0, 0, 320, 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 0")},
        // Only a truth literal is a yes; a number as the name leaves the usual key
        // even when அடையாளம் holds a text (which still names the anchor).
        {"flags and keys", "உரைபெட்டி(கடவுச்சொல்: மெய், பலவரி: \"true\", பெயர்: 5, அடையாளம்: \"k\")",
         "register_anchor(\"k\", 0)\n" +
             field("0, 0, 320, 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1",
                   "\"text_1\", 0, 0, 320, 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 1")},
        {"the anchor's name is the key", "உரைபெட்டி(அடையாளம்: \"email\", கடவுச்சொல்: பொய்)",
         "register_anchor(\"email\", 0)\n" +
             field("0, 0, 320, 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1",
                   "\"email\", 0, 0, 320, 44, \"\", \"\", \"#0F172A\", 8, 14, 0, 0")},
        // Children are not drawn, and take no widget number.
        {"children draw nothing", "உரைபெட்டி(\"தேடு\", உரை(\"x\"))",
         field("0, 0, 320, 44, 8, \"#FFFFFF\", \"#E5E7EB\", 1",
               "\"text_1\", 0, 0, 320, 44, \"தேடு\", \"\", \"#0F172A\", 8, 14, 0, 0")},
    });
}

// The usual key names the widget number the frame gave, counted across the page.
TEST(TextField, TheUsualKeyCarriesTheWidgetNumber) {
    RunResult r = frameCalls(webApp("நெடுவரிசை(\n            உரை(\"a\")\n            உரைபெட்டி()\n"
                                    "            உரைபெட்டி(உரை(\"b\"))\n            உரைபெட்டி()\n        )"));
    ASSERT_EQ(r.status, 0) << r;
    for (const char* key : {"\"text_3\"", "\"text_4\"", "\"text_5\""})
        EXPECT_NE(r.out.find(std::string("ui_input_overlay_named(") + key), std::string::npos) << key << r.out;
}

TEST(AlertDialog, CentredBoxOverABackdropWithItsChildrenAtTheCorner) {
    const std::string centred = "((%modal_scr_w - 440) * 0.5), ((%modal_scr_h - 500) * 0.5)";
    const std::string prelude =
        "get_screen_width()\nget_screen_height()\n"
        "draw_modal_backdrop(%modal_scr_w, %modal_scr_h, \"rgba(0, 0, 0, 0.65)\")\n";
    expectFrames({
        {"defaults: no border", "AlertDialog()(உரை(\"y\"))",
         prelude + "draw_box(" + centred + ", 440, 500, 16, \"#FFFFFF\", \"\", 0)\n" +
             "draw_text(" + centred + ", \"y\", \"#111111\", 16, \"left\", \"normal\", 440)\n"},
        // The style group's keys arrive as style_ keys, applied after the plain ones.
        {"the style key wins", "AlertDialog(அகலம்: 600, உயரம்: 300, எச்சரிக்கை_பாணி(அகலம்: 300))",
         prelude + "draw_box(((%modal_scr_w - 300) * 0.5), ((%modal_scr_h - 300) * 0.5), 300, 300, 16, \"#FFFFFF\", "
                   "\"\", 0)\n"},
        // A number the setting does not take leaves it; a colour key that holds no colour empties it.
        {"unaccepted values",
         "AlertDialog(அகலம்: \"x\", வளைவு: 2.5, உயரம்: 200.5, பின்னணி: 5, கரை_நிறம்: \"#333\", கரை_அளவு: 2)",
         prelude + "draw_box(((%modal_scr_w - 440) * 0.5), ((%modal_scr_h - 200.5) * 0.5), 440, 200.5, 16, \"\", "
                   "\"#333\", 2)\n"},
    });
}

// A style block written as a child of the dialog (the parser folds the
// group into style_ keys, so the tree is built here) styles it after its own
// keys and draws nothing.
TEST(AlertDialog, AStyleChildWinsOverTheDialogsKeysAndDrawsNothing) {
    RunResult r = llvm_test::inChild([] {
        std::string source = webApp("AlertDialog(style_அகலம்: 600)(உரை(\"y\"))");
        std::vector<Token> tokens = Lexer(source, llvm_test::kFileName).tokenize();
        Parser parser(tokens, source, llvm_test::kFileName);
        Program program = parser.parse();
        for (auto& top : program.statements)
            if (auto* app = dynamic_cast<WebAppNode*>(top.get())) {
                auto* dialog = dynamic_cast<WidgetNode*>(app->body.get());
                PropertyMap style;
                style["அகலம்"] = std::make_unique<NumberLiteral>("520");
                dialog->children.insert(dialog->children.begin(),
                                        std::make_unique<WidgetNode>("எச்சரிக்கை_பாணி", std::move(style), StatementList{}));
            }
        LLVMGenerator g(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs, source,
                        llvm_test::kFileName);
        g.webMode = true;
        g.generate();
        std::cout << runtimeCalls(*g.module->getFunction("irvam_render_frame"));
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("draw_box(((%modal_scr_w - 520) * 0.5), ((%modal_scr_h - 500) * 0.5), 520, 500, 16"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"y\", \"#111111\", 16, \"left\", \"normal\", 520)\nweb_end_frame()"), std::string::npos) << r.out;
}

// Wherever it stands, a dialog is centred on the screen; the column leaves it no room. It is drawn after the
// widgets written after it, over them.
TEST(AlertDialog, ANestedDialogIsCentredOnTheScreenOverTheWidgetsAfterIt) {
    RunResult r = frameCalls(webApp("நெடுவரிசை(\n            உரை(\"a\")\n            எச்சரிக்கை(காட்சி_பெயர்: "
                                    "\"settings\")(உரை(\"y\"))\n            உரை(\"b\")\n        )"));
    ASSERT_EQ(r.status, 0) << r;
    size_t asked = r.out.find("ui_get_named_state(\"settings\", 0)\n");
    size_t after = r.out.find("\"b\"");
    size_t dialog = r.out.find("get_screen_width()\nget_screen_height()\n"
                               "draw_modal_backdrop(%modal_scr_w, %modal_scr_h, \"rgba(0, 0, 0, 0.65)\")\n"
                               "draw_box(((%modal_scr_w - 440) * 0.5), ((%modal_scr_h - 500) * 0.5), 440, 500");
    ASSERT_NE(dialog, std::string::npos) << r.out;
    EXPECT_LT(asked, after) << r.out;
    EXPECT_LT(after, dialog) << r.out;
    EXPECT_NE(r.out.find("draw_text(((%modal_scr_w - 440) * 0.5), ((%modal_scr_h - 500) * 0.5), \"y\""),
              std::string::npos)
        << r.out;
}

TEST(Dropdown, StartsClosedWhenNamed) {
    RunResult r = frameCalls(webApp("கீழிறங்கி(காட்சி_பெயர்: \"menu\", உரை(\"a\"))"));
    ASSERT_EQ(r.status, 0) << r;
    // The open menu is drawn after the whole tree; its item's rectangle takes the clicks first.
    EXPECT_NE(r.out.find("ui_get_named_state(\"menu\", 0)\nui_button("), std::string::npos) << r.out;
}

// A setting written in Tamil digits draws as the same number in ASCII digits.
TEST(OverlayWidgets, NumbersInTamilDigitsAreTheirNumbers) {
    const std::pair<std::string, std::string> cases[] = {
        {"உரைபெட்டி(அகலம்: ௧௨)", "உரைபெட்டி(அகலம்: 12)"},
        {"உரைபெட்டி(வளைவு: ௧௨)", "உரைபெட்டி(வளைவு: 12)"},
        {"AlertDialog(உயரம்: ௧௨)", "AlertDialog(உயரம்: 12)"},
        {"கீழிறங்கி(இடைவெளி: ௧௨)", "கீழிறங்கி(இடைவெளி: 12)"},
        {"கட்டம்_காட்சி(cols: ௩, உரை(\"a\"), உரை(\"b\"))", "கட்டம்_காட்சி(cols: 3, உரை(\"a\"), உரை(\"b\"))"},
        {"கட்டம்_காட்சி(இடைவெளி: ௮)", "கட்டம்_காட்சி(இடைவெளி: 8)"},
        {"சுழலி(இடைவெளி: ௮)", "சுழலி(இடைவெளி: 8)"},
        {"உருளும்பட்டை(உயரம்: ௩௦௦)", "உருளும்பட்டை(உயரம்: 300)"},
    };
    for (auto const& [tamil, ascii] : cases) {
        RunResult written = frameCalls(webApp(tamil));
        RunResult expected = frameCalls(webApp(ascii));
        ASSERT_EQ(written.status, 0) << tamil << "\n" << written;
        EXPECT_EQ(written.out, expected.out) << tamil;
    }
}

}  // namespace
