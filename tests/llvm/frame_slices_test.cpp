// The frame cut into functions draws and presses exactly as the frame in one: every container, overlay,
// condition and press handler, cut as finely as it can be and as the web build cuts it.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <llvm/IR/Function.h>

#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// The functions the frame was cut into (named after it), generated as the web build does.
int slicesOf(std::string const& source, size_t sliceInstructions) {
    RunResult r = ui_test::generateWeb(
        source,
        [](LLVMGenerator& g) {
            int slices = 0;
            for (llvm::Function const& f : *g.module)
                if (!f.isDeclaration() && f.getName().startswith("irvam_render_frame.")) ++slices;
            std::cout << slices;
        },
        sliceInstructions);
    EXPECT_EQ(r.status, 0) << r;
    return std::atoi(r.out.c_str());
}

std::string many(std::string const& widget, int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += "            " + widget + std::to_string(i) + "\")\n";
    return lines;
}

struct Case {
    const char* name;
    std::string body;
    std::vector<FrameSetup> setups;
    std::string logic;
};

const char* const kLogic =
    "        மொத்தம் = 2\n"
    "        செயல் மூடு():\n"
    "            நிலை_அமை(\"நிகழ்வு\", \"மூடப்பட்டது\")\n"
    "            நிலை_அமை(\"modal_சாளரம்\", 0)\n";

std::vector<Case> cases() {
    FrameSetup quiet;
    return {
        {"a column of texts, buttons with press handlers, a hidden line, a box and a field",
         "நெடுவரிசை(\n"
         "            உரை(நிலை_பெறு_சரம்(\"நிகழ்வு\", \"தொடக்கம்\"))\n"
         "            பொத்தான்(\"மாற்று\", அழுத்தினால்: நிலை_அமை(\"நிகழ்வு\", \"மாறியது\"))\n"
         "            உரை(\"மறையும்\", காட்சி_பெயர்: \"விவரம்\")\n"
         "            பெட்டி(அகலம்: 200, உயரம்: 50, அழுத்தினால்: நிலை_மாற்று(\"விவரம்\"))(உரை(\"உள்ளே\"))\n"
         "            உரைபெட்டி(குறிப்பு: \"பெயர்\", பெயர்: \"பெயர்\")\n" +
             many("உரை(\"வரி ", 12) + "        )",
         {quiet, FrameSetup().clickAt(20, 50).frameCount(2), FrameSetup().clickAt(20, 100).frameCount(2),
          FrameSetup().text("பெயர்", "முகில்")},
         kLogic},
        {"rows, a wrap, padding and a stack",
         "நெடுவரிசை(\n"
         "            கிடைவரிசை(இடைவெளி: 10)(\n" + many("உரை(\"இ", 6) + "            )\n"
         "            மடிப்பு(\n" + many("உரைபொத்தான்(\"ம", 8) + "            )\n"
         "            உள்_இவெ(திண்டு: 12)(உரை(\"திண்டு\"))\n"
         "            அடுக்கி(பெட்டி(உயரம்: 30), வட்டபடம்())\n"
         "        )",
         {quiet, FrameSetup().clickAt(30, 60).frameCount(2)},
         kLogic},
        {"a list of buttons scrolled, a carousel and a grid",
         "நெடுவரிசை(\n"
         "            பட்டியல்_காட்சி(அகலம்: 400, உயரம்: 200,\n" + many("பொத்தான்(\"பொ", 10) + "            )\n"
         "            கேரோசல்(\n" + many("உரை(\"க", 5) + "            )\n"
         "            கட்டம்_காட்சி(\n" + many("உரை(\"க", 9) + "            )\n"
         "        )",
         {quiet, FrameSetup().listOffset(60).clickAt(20, 30).frameCount(2)},
         kLogic},
        {"a dropdown's menu over everything and a dialog's buttons over the page",
         "நெடுவரிசை(\n"
         "            உரை(நிலை_பெறு_சரம்(\"நிகழ்வு\", \"ஒன்றுமில்லை\"))\n"
         "            பொத்தான்(\"திற\", அழுத்தினால்: நிலை_அமை(\"modal_சாளரம்\", 1))\n"
         "            கீழிறங்கி(காட்சி_பெயர்: \"drop_பட்டி\", சீரமைப்பு: \"left\",\n" +
             many("பொத்தான்(\"தேர்வு", 4) +
             "            )\n"
             "            எச்சரிக்கை(காட்சி_பெயர்: \"modal_சாளரம்\", அகலம்: 400, உயரம்: 300,\n"
             "                நெடுவரிசை(\n"
             "                    உரை(\"உரையாடல்\")\n"
             "                    பொத்தான்(\"மூடு\", அழுத்தினால்: மூடு())\n"
             "                )\n"
             "            )\n" +
             many("உரை(\"அடி ", 6) + "        )",
         {quiet, FrameSetup().state("drop_பட்டி", 1).clickAt(20, 130).frameCount(2),
          FrameSetup().state("modal_சாளரம்", 1).clickAt(440, 300).frameCount(2),
          FrameSetup().clickAt(20, 50).frameCount(2)},
         kLogic},
        {"widgets under conditions among a column's children",
         "நெடுவரிசை(\n"
         "            உரை(\"அ\")\n"
         "            எனில் மொத்தம் பெரிது 0:\n" +
             many("    உரை(\"உள் ", 5) +
             "            இல்லை:\n" + many("    உரை(\"வேறு ", 5) + many("உரை(\"பின் ", 5) + "        )",
         {quiet},
         kLogic},
        {"tabs, a card and the small controls",
         "நெடுவரிசை(\n"
         "            தத்தல்(\n"
         "                தத்தல்_உருப்படி(உரை: \"ஒன்று\", பக்கம்(உரை(\"முதல் பக்கம்\")))\n"
         "                தத்தல்_உருப்படி(உரை: \"இரண்டு\", பக்கம்(உரை(\"இரண்டாம்\"), பெட்டி(அகலம்: 200, உயரம்: 60)))\n"
         "            )\n"
         "            அட்டை(உரை(\"அட்டை உரை\"))\n"
         "            தேர்வுபெட்டி(உரை: \"தேர்வு\")\n"
         "            மாற்றி(உரை: \"மாற்றி\")\n"
         "            அளவி(மதிப்பு: 30)\n"
         "        )",
         {quiet, FrameSetup().clickAt(150, 20).frameCount(2), FrameSetup().clickAt(10, 120).frameCount(2)},
         kLogic},
    };
}

// Cut as finely as it goes (every widget a function of its own, then runs of their calls) and as the
// build cuts it, each case draws in every setup exactly what the frame in one function draws.
TEST(FrameSlices, CutFramesDrawAndPressAsTheWholeFrame) {
    for (Case const& c : cases()) {
        std::string source = ui_test::webApp(c.body, c.logic);
        EXPECT_GT(slicesOf(source, 1), 1) << c.name;
        for (FrameSetup setup : c.setups) {
            std::string whole = recordFrame(source, setup.slices(0));
            EXPECT_FALSE(whole.empty()) << c.name;
            EXPECT_EQ(recordFrame(source, setup.slices(1)), whole) << c.name;
            EXPECT_EQ(recordFrame(source, setup.slices(irvam_ui::kFrameSliceInstructions)), whole) << c.name;
        }
    }
}

// A press in a slice changes what the next frame draws, as it does in the frame in one.
TEST(FrameSlices, APressInASliceShowsInTheNextFrame) {
    std::string source = ui_test::webApp(cases().front().body, kLogic);
    std::string before = callsNamed(recordFrame(source, FrameSetup().slices(1)), {"draw_text"});
    std::string after =
        callsNamed(recordFrame(source, FrameSetup().clickAt(20, 50).frameCount(2).slices(1)), {"draw_text"});
    EXPECT_NE(before.find("\"தொடக்கம்\""), std::string::npos) << before;
    EXPECT_NE(after.find("\"மாறியது\""), std::string::npos) << after;
}

// The build's cut keeps every function of a long page small: a page of 2,000 lines becomes slices of about
// the size asked, and none is left holding the page.
TEST(FrameSlices, ALongPageIsCutIntoSmallFunctions) {
    std::string source = ui_test::webApp("நெடுவரிசை(\n" + many("உரை(\"வரி ", 2000) + "        )");
    RunResult r = ui_test::generateWeb(
        source,
        [](LLVMGenerator& g) {
            size_t largest = 0;
            int functions = 0;
            for (llvm::Function const& f : *g.module)
                if (!f.isDeclaration() && f.getName().startswith("irvam_render_frame")) {
                    largest = std::max<size_t>(largest, f.getInstructionCount());
                    ++functions;
                }
            std::cout << functions << " " << largest;
        },
        irvam_ui::kFrameSliceInstructions);
    ASSERT_EQ(r.status, 0) << r;
    int functions = 0;
    size_t largest = 0;
    std::istringstream(r.out) >> functions >> largest;
    EXPECT_GT(functions, 10) << r.out;
    EXPECT_LT(largest, 3 * irvam_ui::kFrameSliceInstructions) << r.out;
}

}  // namespace
