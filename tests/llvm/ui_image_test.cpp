// The image's choices at generation: path keys and which paths are read each frame, radius, size, offsets, alignment words.
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_widget_calls.h"

namespace {
using namespace ui_test;

struct ImageCase {
    const char* name;
    std::string body;
    std::string calls;
};

void PrintTo(ImageCase const& c, std::ostream* os) { *os << c.name; }

const std::string kCentred = "(0 + select(((%scr_w - 100) ogt 0), ((%scr_w - 100) * 0.5), 0))";

// The root image is offered the screen; its estimates are 100 by 100.
const ImageCase kImageCases[] = {
    {"NoPropertiesDrawsTheLogo", "படம்()", "draw_image(0, 0, 100, 100, 0, \"logo.png\")\n"},
    // The English name has no size estimate: 100 across, 0 down.
    {"EnglishNameAsTheTamilWord", "Image()", "draw_image(0, 0, 100, 100, 0, \"logo.png\")\n"},
    {"PathKeyBeatsSrcAndStyle", "படம்(பாதை: \"b.png\", src: \"c.png\", style_பாதை: \"d.png\")",
     "draw_image(0, 0, 100, 100, 0, \"b.png\")\n"},
    {"PathBeatsStyle", "படம்(path: \"p.png\", style_பாதை: \"d.png\")", "draw_image(0, 0, 100, 100, 0, \"p.png\")\n"},
    {"StylePathWhenAlone", "படம்(style_பாதை: \"d.png\")", "draw_image(0, 0, 100, 100, 0, \"d.png\")\n"},
    {"VariablePathDrawsTheLogo", "படம்(பாதை: படம்_பெயர்)", "draw_image(0, 0, 100, 100, 0, \"logo.png\")\n"},
    {"JoinedPathDrawsTheLogo", "படம்(பாதை: \"a\" கூட்டு \".png\")", "draw_image(0, 0, 100, 100, 0, \"logo.png\")\n"},
    {"ConditionalPathIsReadEachFrame", "படம்(பாதை: மெய் ? \"a.png\" : \"b.png\")",
     "draw_image(0, 0, 100, 100, 0, %தெர்னரி_முடிவு)\n"},
    {"DecimalRadius", "படம்(வளைவு: 12.5)", "draw_image(0, 0, 100, 100, 12.5, \"logo.png\")\n"},
    {"TextRadiusIsNone", "படம்(வளைவு: \"8\", style_வளைவு: 4)", "draw_image(0, 0, 100, 100, 0, \"logo.png\")\n"},
    {"WrittenSize", "படம்(அகலம்: 120, உயரம்: 80.5)", "draw_image(0, 0, 120, 80.5, 0, \"logo.png\")\n"},
    {"PercentWidth", "படம்(அகலம்: 50%)", "draw_image(0, 0, (%scr_w * 0.5), 100, 0, \"logo.png\")\n"},
    // A zero height falls back to the estimate, which reads the same zero.
    {"ZeroHeightIsTheEstimate", "படம்(உயரம்: 0)", "draw_image(0, 0, 100, 0, 0, \"logo.png\")\n"},
    {"Offsets", "படம்(நகர்வு_X: 10, நகர்வு_Y: 5)", "draw_image(10, 5, 100, 100, 0, \"logo.png\")\n"},
    {"DecimalOffsetIsIgnored", "படம்(நகர்வு_X: 2.5)", "draw_image(0, 0, 100, 100, 0, \"logo.png\")\n"},
    {"CentredByPosition", "படம்(அகலம்: 100, சீரமைப்பு: மையம்)",
     "draw_image(" + kCentred + ", 0, 100, 100, 0, \"logo.png\")\n"},
    {"RightByPosition", "படம்(அகலம்: 100, சீரமைப்பு: கீழ்_வலது)",
     "draw_image((0 + select(((%scr_w - 100) ogt 0), (%scr_w - 100), 0)), 0, 100, 100, 0, \"logo.png\")\n"},
    {"CentredByTextStyle", "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"center\"))",
     "draw_image(" + kCentred + ", 0, 100, 100, 0, \"logo.png\")\n"},
    {"CentringPositionBeatsRightWord", "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"right\"), சீரமைப்பு: மையம்)",
     "draw_image(" + kCentred + ", 0, 100, 100, 0, \"logo.png\")\n"},
    {"OffsetBeforeCentring", "படம்(அகலம்: 100, உரைபாணி(சீரமைப்பு: \"center\"), நகர்வு_X: 10)",
     "draw_image((10 + select(((%scr_w - 100) ogt 0), ((%scr_w - 100) * 0.5), 0)), 0, 100, 100, 0, \"logo.png\")\n"},
    {"ChildrenInTheImagesRectangle", "படம்(அகலம்: 50%, நகர்வு_Y: 5)(வட்டபடம்())",
     "draw_image(0, 5, (%scr_w * 0.5), 100, 0, \"logo.png\")\ndraw_circle_avatar(0, 5, 48, \"\", \"\", 0, \"\", \"\")\n"},
};

class Image : public ::testing::TestWithParam<ImageCase> {};

TEST_P(Image, DrawsAsItsPropertiesSay) {
    ImageCase const& c = GetParam();
    EXPECT_EQ(bodyCalls(c.body, "        படம்_பெயர் = \"x.png\"\n"), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Choices, Image, ::testing::ValuesIn(kImageCases),
                         [](auto const& info) { return std::string(info.param.name); });

// A call is read every frame with the logo as the fallback; a text built-in gives a text.
TEST(Image, CalledPathIsReadEachFrame) {
    std::string calls = bodyCalls("படம்(பாதை: பெரியஎ(\"a.png\"))");
    EXPECT_EQ(calls.find("\"logo.png\""), std::string::npos) << calls;
    EXPECT_EQ(calls.find("\"a.png\")\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("draw_image(0, 0, 100, 100, 0, "), std::string::npos) << calls;
}

// Alignment words are read from the keys only when the text style says nothing.
TEST(Image, AlignmentKeysCountWhenTheTextStyleIsEmpty) {
    std::string calls = editedBodyCalls("படம்(அகலம்: 100)", [](WidgetNode& image) {
        image.textStyle.textAlign = "";
        image.properties["style_சீரமைப்பு"] = text("வலது");
        image.properties["சீரமைப்பு"] = text("center");
    });
    EXPECT_EQ(calls, "draw_image((0 + select(((%scr_w - 100) ogt 0), (%scr_w - 100), 0)), 0, 100, 100, 0, \"logo.png\")\n");
}

// The press test covers the picture where it is finally drawn, before the children over it.
TEST(Image, PressTestOverTheShiftedPictureBeforeItsChildren) {
    RunResult r = generateWeb(webApp("படம்(அகலம்: 100, நகர்வு_Y: 5, உரைபாணி(சீரமைப்பு: \"center\"), "
                                     "அழுத்தினால்: நிலை_மாற்று(\"அ\"))(வட்டபடம்())"),
                              [](LLVMGenerator& g) {
                                  llvm::Function* frame = g.module->getFunction("irvam_render_frame");
                                  std::cout << runtimeCalls(*frame);
                                  for (llvm::BasicBlock const& block : *frame)
                                      std::cout << "[" << block.getName().str() << "]";
                              });
    ASSERT_EQ(r.status, 0) << r;
    std::string x = "(0 + select(((%scr_w - 100) ogt 0), ((%scr_w - 100) * 0.5), 0))";
    EXPECT_NE(r.out.find("draw_image(" + x + ", 5, 100, 100, 0, \"logo.png\")\nui_button(" + x + ", 5, 100, 100)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[img_click_then][img_click_merge]"), std::string::npos) << r.out;
    // The child is drawn in the merge block, after the click's statements.
    EXPECT_LT(r.out.find("ui_toggle_named_state"), r.out.find("draw_circle_avatar(" + x + ", 5, 48"));
}

// Of the two handler words the image knows only the press word.
TEST(Image, ClickAloneIsNoAction) {
    EXPECT_EQ(bodyCalls("படம்(கிளிக்: நிலை_மாற்று(\"ஆ\"))").find("ui_button"), std::string::npos);
}

}  // namespace
