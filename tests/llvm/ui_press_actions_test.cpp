// Press actions: when a pressable widget gets a press test, what its click block runs and in which order; link look-ups.
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Verifier.h>

#include "codegen/ui/press_actions.h"
#include "parser/ast_expressions.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;
using irvam_ui::Pressable;

// The press state the runtime reports when a click lands on the widget.
const char* const kClicked = "(%state == 2)";

// The web application's root widget, whose press actions the test emits on their own.
WidgetNode const& rootWidget(LLVMGenerator& g) {
    // The first web application among the top-level statements is used. The returned reference
    // points into the generator's program, so it must not outlive the generator.
    for (auto const& top : g.program->statements)
        if (auto const* app = dynamic_cast<WebAppNode const*>(top.get()))
            return *dynamic_cast<WidgetNode const*>(app->body.get());
    // The function returns a reference and so has no empty result to give; a source without a web
    // application has to end here.
    throw std::logic_error("no web application");
}

// Each block of the function as "[name]" followed by its runtime calls and the click test.
std::string blocksOf(llvm::Function const& function) {
    std::string out;
    for (llvm::BasicBlock const& block : function) {
        out += "[" + block.getName().str() + "]\n";
        // Only integer comparisons are printed. A block without one shows just its name, which is
        // how the cases without an action prove that no press test was emitted.
        for (llvm::Instruction const& instruction : block)
            if (auto const* compare = llvm::dyn_cast<llvm::ICmpInst>(&instruction))
                out += "(" + describe(compare->getOperand(0)) + (compare->isEquality() ? " == " : " ? ") +
                       describe(compare->getOperand(1)) + ")\n";
    }
    return out;
}

// Emits the root widget's press actions into a function of their own, with
// the state as its argument (button and text button) or over the rectangle
// 1, 2, 30, 40 (box and image); prints the blocks and then the runtime calls.
RunResult pressActionsOf(std::string const& widget, Pressable kind) {
    return generateWeb(webApp(widget), [kind](LLVMGenerator& g) {
        auto* type = llvm::FunctionType::get(g.builder.getVoidTy(), {g.i32Ty()}, false);
        auto* function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "press_probe", *g.module);
        // The expected texts contain "%state", so this name has to stay in step with kClicked and
        // the table.
        function->getArg(0)->setName("state");
        g.builder.SetInsertPoint(llvm::BasicBlock::Create(g.context, "entry", function));
        WidgetNode const& node = rootWidget(g);
        // Buttons are handed a press state that already exists. A box or image passes only its
        // rectangle, and the emitted code asks for the state itself, which is why those cases
        // expect a ui_button call before the comparison.
        if (kind == Pressable::Button || kind == Pressable::TextButton) {
            irvam_ui::emitPressActions(g, node, kind, function->getArg(0));
        } else {
            auto f = [&](float v) { return irvam_ui::floatConstant(g, v); };
            // Four different numbers, so that swapped or repeated rectangle arguments show up in
            // the printed ui_button call.
            irvam_ui::emitPressActions(g, node, kind, irvam_ui::PressRectangle{f(1), f(2), f(30), f(40)});
        }
        // The emitter leaves the builder where the flow goes on, in the merge block or still in
        // the entry block when there was no action. The return therefore ends the right block in
        // both cases.
        g.builder.CreateRetVoid();
        std::cout << blocksOf(*function) << "--\n" << runtimeCalls(*function);
    });
}

struct PressCase {
    const char* name;
    const char* widget;
    Pressable kind;
    const char* expected;  // the blocks, "--", then the runtime calls
};

// Cases that list only their runtime calls leave these blocks out, and the test compares them
// separately. The trailing divider belongs to the text, so the compared part must include it too.
const std::string kButtonBlocks = std::string("[entry]\n") + kClicked + "\n[btn_click_then]\n[btn_click_merge]\n--\n";

// Precedence among link keys does not follow the written order: வலைப்பக்கம் beats url and
// இணைய_முகவரி beats link although both are written second. In the last case the handler still runs
// before the scroll that is written ahead of it. There, setting a state to the number 5 stores
// both a text form and the number, while setting it to a text makes only the ui_set_named_str
// call.
const PressCase kCases[] = {
    {"NoActionNoTest", "பொத்தான்(உரை: \"x\")", Pressable::Button, "[entry]\n--\n"},
    {"NoActionBoxAsksNoPressState", "பெட்டி(அகலம்: 10)", Pressable::Box, "[entry]\n--\n"},
    {"LinkAloneOpensInANewTab", "பொத்தான்(இணைப்பு: \"https://a.in\")", Pressable::Button,
     "[entry]\n(%state == 2)\n[btn_click_then]\n[btn_click_merge]\n--\nopen_url(\"https://a.in\", 1)\n"},
    {"NewTabFalseOpensInTheSameTab", "பொத்தான்(url: \"u\", புதிய_தத்தல்: பொய்)", Pressable::Button,
     "open_url(\"u\", 0)\n"},
    {"NewTabZeroOpensInTheSameTab", "பொத்தான்(url: \"u\", புதிய_தத்தல்: 0)", Pressable::Button, "open_url(\"u\", 0)\n"},
    {"NewTabAsTextIsANewTab", "பொத்தான்(url: \"u\", புதிய_தத்தல்: \"பொய்\")", Pressable::Button,
     "open_url(\"u\", 1)\n"},
    {"NewTabTamilWordBeatsEnglish", "பொத்தான்(url: \"u\", புதிய_தத்தல்: 1, new_tab: 0)", Pressable::Button,
     "open_url(\"u\", 1)\n"},
    {"EnglishNewTabAlone", "பொத்தான்(url: \"u\", new_tab: 0)", Pressable::Button, "open_url(\"u\", 0)\n"},
    {"WebPageBeatsUrl", "பொத்தான்(url: \"b\", வலைப்பக்கம்: \"a\")", Pressable::Button, "open_url(\"a\", 1)\n"},
    {"LinkOnlyWhenNoOtherKey", "பொத்தான்(link: \"b\", இணைய_முகவரி: \"a\")", Pressable::Button,
     "open_url(\"a\", 1)\n"},
    {"ScrollBeforeTheLink", "உரைபொத்தான்(செல்க: \"contact\", இணைப்பு: \"u\")", Pressable::TextButton,
     "[entry]\n(%state == 2)\n[txtbtn_click_then]\n[txtbtn_click_merge]\n--\n"
     "scroll_to_anchor(\"contact\")\nopen_url(\"u\", 1)\n"},
    {"BoxTestsItsOwnRectangleAndPressBeatsClick", "பெட்டி(அழுத்தினால்: நிலை_மாற்று(\"அ\"), கிளிக்: நிலை_மாற்று(\"ஆ\"))",
     Pressable::Box,
     "[entry]\n(irvam_ui_button() == 2)\n[box_click_then]\n[box_click_merge]\n--\nui_button(1, 2, 30, 40)\n"
     "ui_toggle_named_state(\"அ\", 0)\n"},
    {"ImageIgnoresClick", "படம்(\"a.png\", கிளிக்: நிலை_மாற்று(\"ஆ\"))", Pressable::Image, "[entry]\n--\n"},
    {"ImageWithLink", "படம்(\"a.png\", இணைப்பு: \"u\")", Pressable::Image,
     "[entry]\n(irvam_ui_button() == 2)\n[img_click_then]\n[img_click_merge]\n--\nui_button(1, 2, 30, 40)\n"
     "open_url(\"u\", 1)\n"},
    {"StatementsThenHandlerThenScroll",
     "பொத்தான்(அழுத்தினால்(\n            அச்சிடு(\"அ\")\n            நிலை_அமை(\"எண்\", 5)\n            நிலை_மாற்று(\"பட்டி\")\n"
     "        ), செல்க: \"மேல்\", அழுத்தினால்: நிலை_அமை(\"பின்\", \"ஆ\"))",
     Pressable::Button,
     "ui_any_to_str(5)\nui_set_named_str(\"எண்\", irvam_ui_any_to_str())\nui_set_named_state(\"எண்\", 5)\n"
     "ui_toggle_named_state(\"பட்டி\", 0)\nui_set_named_str(\"பின்\", \"ஆ\")\nscroll_to_anchor(\"மேல்\")\n"},
};

// The fixture holds nothing: each case generates its own program, so cases share no state and may
// run in any order.
class PressActions : public testing::TestWithParam<PressCase> {};

// A case whose expectation has no blocks is compared from the runtime calls on.
TEST_P(PressActions, EmitsTheCasesCode) {
    PressCase const& c = GetParam();
    RunResult r = pressActionsOf(c.widget, c.kind);
    // This has to stop the test, because the cutting below relies on the divider being in the
    // output. Without it, find gives npos, and npos + 3 wraps round to 2.
    ASSERT_EQ(r.status, 0) << r;
    std::string expected = c.expected;
    // Searching backwards from position 0 can match only at the very start, so a bracket later in
    // the expectation does not matter.
    bool callsOnly = expected.rfind("[", 0) != 0;
    std::string actual = callsOnly ? r.out.substr(r.out.find("--\n") + 3) : r.out;
    EXPECT_EQ(actual, expected);
    // Limited to Button because kButtonBlocks contains the btn_ block names; a text button's
    // blocks start with txtbtn_, for example.
    if (callsOnly && c.kind == Pressable::Button) {
        EXPECT_EQ(r.out.substr(0, r.out.find("--\n") + 3), kButtonBlocks);
    }
}

// The case names become part of the test names, so each must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PressActions, testing::ValuesIn(kCases),
                         [](testing::TestParamInfo<PressCase> const& info) { return std::string(info.param.name); });

// The press statements run only in the click block; what follows runs every frame.
TEST(PressActionsFlow, StatementsAreInTheClickBlockOnly) {
    // The print statement is the only action here, so a call in any block must come from it or
    // from the press code around it.
    RunResult r = generateWeb(webApp("பொத்தான்(அழுத்தினால்(\n            அச்சிடு(\"அ\")\n        ))"), [](LLVMGenerator& g) {
        auto* type = llvm::FunctionType::get(g.builder.getVoidTy(), {g.i32Ty()}, false);
        auto* function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "press_probe", *g.module);
        g.builder.SetInsertPoint(llvm::BasicBlock::Create(g.context, "entry", function));
        irvam_ui::emitPressActions(g, rootWidget(g), Pressable::Button, function->getArg(0));
        g.builder.CreateRetVoid();
        for (llvm::BasicBlock const& block : *function) {
            size_t calls = 0;
            for (llvm::Instruction const& i : block) calls += llvm::isa<llvm::CallInst>(i);
            // Prints whether the block has calls, not how many, so the test does not depend on how
            // many calls printing takes.
            std::cout << block.getName().str() << ":" << (calls > 0) << " ";
        }
        // verifyFunction returns true when it finds an error, hence "broken" on the true branch;
        // its messages go to the error stream and stay out of the compared text.
        std::cout << (llvm::verifyFunction(*function, &llvm::errs()) ? "broken" : "sound");
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "entry:0 btn_click_then:1 btn_click_merge:0 sound");
}

// A missing flag means a new tab. Only the false literal and a number equal to zero turn it off. A
// text never does, even when it spells the false word, which matches the NewTabAsTextIsANewTab
// case.
TEST(PressActionsLookups, NewTabFlagValues) {
    BooleanLiteral yes("மெய்"), english("true"), no("பொய்");
    // Number literals keep their source text, so the flag has to be worked out from characters:
    // "12abc" counts as non-zero.
    NumberLiteral zero("0"), seven("7"), leading("12abc");
    StringLiteral text("பொய்");
    EXPECT_TRUE(irvam_ui::newTabFlagValue(nullptr));
    EXPECT_TRUE(irvam_ui::newTabFlagValue(&yes));
    EXPECT_TRUE(irvam_ui::newTabFlagValue(&english));
    EXPECT_FALSE(irvam_ui::newTabFlagValue(&no));
    EXPECT_FALSE(irvam_ui::newTabFlagValue(&zero));
    EXPECT_TRUE(irvam_ui::newTabFlagValue(&seven));
    EXPECT_TRUE(irvam_ui::newTabFlagValue(&leading));
    EXPECT_TRUE(irvam_ui::newTabFlagValue(&text));
    // The first number does not fit in 32 bits (the signed limit is 2147483647) and must still
    // count as non-zero. The second is the Tamil digit zero, which must be read as 0 and not as
    // unreadable text.
    NumberLiteral huge("99999999999"), tamilZero("௦");
    EXPECT_TRUE(irvam_ui::newTabFlagValue(&huge));
    EXPECT_FALSE(irvam_ui::newTabFlagValue(&tamilZero));
}

}  // namespace
