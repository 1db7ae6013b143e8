// The recording frame layer itself: what it runs, what it prints and what its stubs answer.
#include "tests/llvm/frame_recorder.h"

#include <sstream>

#include <llvm/IR/IRBuilder.h>

namespace {
using namespace frame_test;

const char* const kScreen = "get_screen_width()\nget_screen_height()\n";

std::string drawn(std::string const& text) {
    return std::string(kScreen) + "draw_text(0, 0, " + text + ", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n";
}

TEST(FrameRecorder, ADiagnosticIsARunThatFailsWithItsCode) {
    RunResult r = runFrames(ui_test::webApp("உரை(\"அ\")") + "அச்சிடு(\"x\")\n");
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_NE(r.out.find("ஞவ-273"), std::string::npos) << r;
}

// The logic part runs before the frame; what it prints does not mix with the calls.
TEST(FrameRecorder, TheLogicPartRunsFirstAndPrintsApart) {
    RunResult r = runFrames(ui_test::webApp("உரை(பெரியஎ(\"abc\"))", "        அச்சிடு(\"தர்க்கம்\")\n"));
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, drawn("\"ABC\""));
    EXPECT_NE(r.err.find("தர்க்கம்"), std::string::npos) << r;
}

// Texts made while the frame runs print as texts; a pointer to anything else prints as ptr.
TEST(FrameRecorder, PointersPrintAsTextsOnlyWhenTheyAreTexts) {
    struct Case {
        const char* text;
        std::string printed;
    } const cases[] = {
        {"நீளம்(\"abc\")", "\"3\""},
        {"நிலை_பெறு_சரம்(\"பெயர்\", \"இயல்பு\")", "\"இயல்பு\""},
        {"பிரி(\"அ ஆ\")", "ptr"},
    };
    for (Case const& c : cases) {
        std::string calls = recordApp(std::string("உரை(") + c.text + ")");
        EXPECT_NE(calls.find("draw_text(0, 0, " + c.printed + ", "), std::string::npos) << c.text << "\n" << calls;
    }
}

// A widget's text from a list element shows the element by its kind, as the console prints it.
TEST(FrameRecorder, ElementsDrawnAsTextsByTheirKind) {
    struct Case {
        const char* text;
        const char* drawn;
    } const cases[] = {
        {"l[0]", "\"1.500000\""},
        {"l[1]", "\"அ\""},
        {"l[2] கூட்டு 1", "\"5\""},
        {"\"x\" கூட்டு l[0]", "\"x1.500000\""},
        {"l[1] கூட்டு l[2]", "\"அ4\""},
    };
    for (Case const& c : cases) {
        std::string calls = recordApp(std::string("உரை(") + c.text + ")", {}, "        l = [1.5, \"அ\", 4]\n");
        EXPECT_NE(calls.find(std::string("draw_text(0, 0, ") + c.drawn + ", "), std::string::npos) << c.text << "\n" << calls;
    }
}

TEST(FrameRecorder, NamedStateComesFromTheSetupOrTheLogicPart) {
    std::string text = "உரை(நிலை_பெறு_சரம்(\"பெயர்\", \"இயல்பு\"))";
    EXPECT_EQ(recordApp(text, FrameSetup().text("பெயர்", "அமுதா")),
              std::string(kScreen) + "ui_get_named_str(\"பெயர்\", \"இயல்பு\")\n" +
                  "draw_text(0, 0, \"அமுதா\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
    std::string hidden = "உரை(\"அ\", காட்சி_பெயர்: \"my_modal\")";
    EXPECT_EQ(recordApp(hidden), std::string(kScreen) + "ui_get_named_state(\"my_modal\", 0)\n");
    EXPECT_EQ(recordApp(hidden, FrameSetup().state("my_modal", 1)),
              std::string(kScreen) + "ui_get_named_state(\"my_modal\", 0)\n" +
                  "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
    // The logic part's setting holds in the frame.
    EXPECT_EQ(recordApp(hidden, {}, "        நிலை_அமை(\"my_modal\", 1)\n"),
              std::string(kScreen) + "ui_get_named_state(\"my_modal\", 0)\n" +
                  "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n");
}

// A runtime function declared where it is first used, outside the declaration table, is recorded as any other.
TEST(FrameRecorder, AFunctionDeclaredOnFirstUseIsRecordedWithItsNumbers) {
    std::string calls = recordApp("நெடுவரிசை(\n            உரை(\"அ\")\n            உரை(\"ஆ\", அடையாளம்: \"கீழே\")\n        )");
    EXPECT_NE(calls.find("register_anchor(\"கீழே\", 22.4)\n"), std::string::npos) << calls;
}

// With two frames only the second prints; the first's calls are not kept.
TEST(FrameRecorder, OnlyTheLastFrameIsPrinted) {
    std::string body = "உரை(\"அ\")";
    EXPECT_EQ(recordApp(body, FrameSetup().frameCount(2)), recordApp(body));
    EXPECT_EQ(recordApp(body, FrameSetup().screen(300, 200)),
              std::string(kScreen) + "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 300)\n");
}

}  // namespace

namespace {
using namespace frame_test;

// A runtime call put at the start of the frame, its answer passed on to a
// function the runtime does not have, so that the answer prints too.
struct Probe {
    const char* function;
    std::vector<double> arguments;
};

std::string probed(std::vector<Probe> const& probes, FrameSetup const& setup, std::string* calls = nullptr) {
    RunResult r = ui_test::generateWeb(ui_test::webApp("இவெ()"), [&](LLVMGenerator& g) {
        llvm::Function* frame = g.module->getFunction("irvam_render_frame");
        llvm::IRBuilder<> b(&*frame->getEntryBlock().getFirstInsertionPt());
        for (Probe const& probe : probes) {
            llvm::Function* callee = g.module->getFunction(probe.function);
            if (!callee) {  // declared on first use: a number read
                std::vector<llvm::Type*> numbers(probe.arguments.size(), b.getFloatTy());
                callee = llvm::Function::Create(llvm::FunctionType::get(b.getFloatTy(), numbers, false),
                                                llvm::GlobalValue::ExternalLinkage, probe.function, *g.module);
            }
            std::vector<llvm::Value*> arguments;
            for (unsigned i = 0; i < probe.arguments.size(); ++i) {
                llvm::Type* type = callee->getFunctionType()->getParamType(i);
                arguments.push_back(type->isFloatingPointTy()
                                        ? llvm::ConstantFP::get(type, probe.arguments[i])
                                        : llvm::ConstantInt::get(type, static_cast<int64_t>(probe.arguments[i]), true));
            }
            llvm::Value* answer = b.CreateCall(callee, arguments);
            answer = answer->getType()->isFloatingPointTy() ? b.CreateFPExt(answer, b.getDoubleTy())
                                                            : b.CreateSIToFP(answer, b.getDoubleTy());
            auto answered = g.module->getOrInsertFunction(
                "irvam_test_answer", llvm::FunctionType::get(b.getVoidTy(), {b.getDoubleTy()}, false));
            b.CreateCall(answered, {answer});
        }
        recordGenerated(g, setup);
    });
    EXPECT_EQ(r.status, 0) << r;
    if (calls) *calls = r.out;
    std::string answers;
    std::istringstream lines(callsNamed(r.out, {"test_answer"}));
    for (std::string line; std::getline(lines, line);) answers += line.substr(12, line.size() - 13) + " ";
    return answers;
}

TEST(FrameRecorderAnswers, PressesFollowTheClickPointInTheFirstFrame) {
    std::vector<Probe> presses = {{"irvam_ui_button", {10, 10, 100, 40}}, {"irvam_ui_button", {200, 10, 50, 40}},
                                  {"irvam_is_clicked", {10, 10, 100, 40}}, {"irvam_get_mouse_clicked", {}},
                                  {"irvam_get_mouse_x", {}},               {"irvam_get_mouse_y", {}}};
    EXPECT_EQ(probed(presses, FrameSetup().clickAt(50, 30)), "2 0 1 1 50 30 ");
    // The rectangle holds its edges.
    EXPECT_EQ(probed({{"irvam_ui_button", {10, 10, 100, 40}}}, FrameSetup().clickAt(110, 50)), "2 ");
    EXPECT_EQ(probed(presses, {}), "0 0 0 0 -1 -1 ");
    EXPECT_EQ(probed(presses, FrameSetup().clickAt(50, 30).frameCount(2)), "0 0 0 0 50 30 ");
}

TEST(FrameRecorderAnswers, ControlsKeepAStatePerIdAcrossFrames) {
    std::vector<Probe> toggles = {{"irvam_ui_toggle", {7, 0, 0, 40, 20, 0}}, {"irvam_ui_toggle", {8, 100, 0, 40, 20, 1}}};
    EXPECT_EQ(probed(toggles, FrameSetup().clickAt(10, 10)), "1 1 ");
    EXPECT_EQ(probed(toggles, FrameSetup().clickAt(10, 10).frameCount(2)), "1 1 ");
    std::vector<Probe> tabs = {{"irvam_ui_tab_item", {3, 0, 0, 0, 50, 20, 0}},
                               {"irvam_ui_tab_item", {3, 1, 50, 0, 50, 20, 0}},
                               {"irvam_ui_get_active_tab", {3, 0}}};
    EXPECT_EQ(probed(tabs, {}), "1 0 0 ");
    // Immediate mode: the first tab answers before the click on the second is seen; the next frame agrees.
    EXPECT_EQ(probed(tabs, FrameSetup().clickAt(60, 10)), "1 1 1 ");
    EXPECT_EQ(probed(tabs, FrameSetup().clickAt(60, 10).frameCount(2)), "0 1 1 ");
    std::vector<Probe> dialog = {{"irvam_ui_get_dialog_state", {4, 1}},
                                 {"irvam_ui_dialog_action", {4, 0, 0, 0, 80, 30, 0, 0, 300, 200}},
                                 {"irvam_ui_get_dialog_state", {4, 1}}};
    EXPECT_EQ(probed(dialog, FrameSetup().clickAt(5, 5)), "1 1 0 ");
    EXPECT_EQ(probed({{"irvam_ui_slider", {2, 0, 0, 200, 20, 0.25}}}, FrameSetup().clickAt(150, 10)), "0.75 ");
    EXPECT_EQ(probed({{"irvam_ui_slider", {2, 0, 0, 200, 20, 0.25}}}, {}), "0.25 ");
}

TEST(FrameRecorderAnswers, ScrollListOffsetsScreenAndButtonOffsets) {
    std::vector<Probe> reads = {{"irvam_get_scroll_y", {}},
                                {"irvam_ui_listview_begin", {1, 0, 0, 100, 100, 300}},
                                {"irvam_ui_listview_begin", {2, 0, 0, 100, 100, 300}},
                                {"irvam_ui_listview_begin", {3, 0, 0, 100, 100, 300}},
                                {"irvam_get_button_offset_y", {0}},
                                {"irvam_get_button_offset_y", {1}},
                                {"irvam_get_button_offset_y", {2}}};
    std::string calls;
    EXPECT_EQ(probed(reads, FrameSetup().scrolledTo(12).listOffset(15).listOffset(30), &calls), "12 15 30 0 0 -1 1 ");
    // A list's id comes from where its node lies in memory: masked.
    EXPECT_NE(calls.find("ui_listview_begin(#id, 0, 0, 100, 100, 300)\n"), std::string::npos) << calls;
    EXPECT_EQ(probed({{"irvam_get_screen_width", {}}, {"irvam_get_screen_height", {}}}, {}), "1280 720 ");
}
}  // namespace
