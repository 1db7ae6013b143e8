// The recording frame layer: a web program's frame code run on this machine with its runtime calls recorded with numbers.
//
// How to use:
//   #include "tests/llvm/frame_recorder.h"
//   using namespace frame_test;
//   std::string calls = recordApp("உரை(\"அ\")");                         // the body of a web application
//   std::string calls = recordFrame(source, FrameSetup().clickAt(20, 10).frameCount(2));
// The result has one line per runtime call of the last frame drawn, in call order:
//   draw_text(0, 38, "இரண்டு", "#ffffff", 30, "left", "normal", 117)
// - the name without "irvam_" ("emscripten_" names stay whole); begin_frame and end_frame, which every
//   frame makes, are left out;
// - numbers (floats and whole numbers alike) as %g; texts quoted; a null pointer as `null`, any other
//   pointer that is not a text the program made or holds as `ptr`;
// - ids that come from where a widget lies in memory print as `#id`: the first whole-number argument of the
//   list and grid functions, and any whole-number argument too large for a widget number or index.
// The text helpers (joining, number to text, length, substring, comparison, the arithmetic evaluator) and
// the allocator are the web runtime's own C, so texts come out as the browser would see them; they are not
// recorded. Every other runtime function, known or not, answers as the setup says:
//   get_screen_width / get_screen_height   the setup's screen (1280 x 720)
//   get_scroll_y                           the setup's scroll
//   get_mouse_x / get_mouse_y              the click point (-1, -1 without one)
//   get_mouse_clicked                      1 in the first frame when there is a click point
//   ui_button                              2 for a rectangle holding the click point, 0 otherwise
//   is_hovered / is_clicked                1 for a rectangle holding the click point
//   ui_toggle, ui_radio, ui_tab_item, ui_page_dot, ui_dialog_action, ui_dropdown_trigger, ui_slider and the
//   get_active / get_dialog_state / get_dropdown_selection reads keep a state per id as the runtime does
//   ui_tab_press                           2 for a rectangle holding the click point (choosing its item), else 0
//   get_button_offset_y                    1 when pressed (2, 3), -1 when hovered (1), 0 otherwise
//   ui_listview_begin, ui_listview_h_begin the setup's list offsets in call order, then 0
//   ui_get_named_state / ui_get_named_str  the named state set (by the setup or a press) else the default
//   ui_set_named_state, ui_toggle_named_state, ui_set_named_str   change that state
//   any other                              0, or an empty text where a text is returned
// The click happens in the first frame only: with two frames the second shows what its press handlers did.
// With pressesThroughHitTest() the presses go through the runtime's own hit-testing instead (a press test wins only
// where it is the topmost thing under the pointer that takes presses or paints a background, as the previous frame
// drew it): the first frame is drawn with the pointer at the click point and the click comes in the second, whose
// calls (the press handlers' among them) are printed.
// The program's logic part (main) runs before the first frame; its calls are not printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/llvm/program_runner.h"
#include "tests/llvm/ui_test_support.h"

namespace frame_test {

using llvm_test::RunResult;

struct FrameSetup {
    float screenWidth = 1280;
    float screenHeight = 720;
    std::map<std::string, int32_t> namedStates;
    std::map<std::string, std::string> namedTexts;
    bool clicked = false;
    float clickX = -1;
    float clickY = -1;  // in the page's coordinates, as widgets place their rectangles
    float scrollY = 0;
    std::vector<float> listOffsets;  // for the list viewports in the order the frame begins them
    int frames = 1;                  // only the last frame's calls are printed
    // How the frame is cut into functions: as the web build cuts it, or 0 for not at all.
    size_t sliceInstructions = irvam_ui::kFrameSliceInstructions;

    FrameSetup& screen(float width, float height) {
        screenWidth = width;
        screenHeight = height;
        return *this;
    }
    FrameSetup& state(std::string const& name, int32_t value) {
        namedStates[name] = value;
        return *this;
    }
    FrameSetup& text(std::string const& name, std::string const& value) {
        namedTexts[name] = value;
        return *this;
    }
    FrameSetup& clickAt(float x, float y) {
        clicked = true;
        clickX = x;
        clickY = y;
        return *this;
    }
    FrameSetup& scrolledTo(float y) {
        scrollY = y;
        return *this;
    }
    FrameSetup& listOffset(float offset) {
        listOffsets.push_back(offset);
        return *this;
    }
    FrameSetup& frameCount(int count) {
        frames = count;
        return *this;
    }
    FrameSetup& slices(size_t instructions) {
        sliceInstructions = instructions;
        return *this;
    }
    bool hitTested = false;
    FrameSetup& pressesThroughHitTest() {
        hitTested = true;
        frames = 2;
        return *this;
    }
};

// Generates the program in web mode, runs its logic part and then its frame `setup.frames` times in a
// child; stdout holds the last frame's calls, a diagnostic shows as status 1 with its line on stderr.
RunResult runFrames(std::string const& source, FrameSetup const& setup = {});

// Runs a module already generated in web mode (inside ui_test::generateWeb's callback) as runFrames does:
// for tests that add calls of their own to the frame function first.
void recordGenerated(LLVMGenerator& generator, FrameSetup const& setup = {});

// The last frame's calls; a run that does not end with status 0 fails the test and gives "".
std::string recordFrame(std::string const& source, FrameSetup const& setup = {});

// The calls of a web application around this body (and logic lines, each indented by the caller), on the
// runtime's dark page (#0B0F1B), where a text without a colour of its own is white.
std::string recordApp(std::string const& body, FrameSetup const& setup = {}, std::string const& logic = "");

// The lines of the calls whose names (as printed) are among `names`, in order: a case about one widget
// then holds when other widgets in the frame draw more.
std::string callsNamed(std::string const& calls, std::vector<std::string> const& names);

}  // namespace frame_test
