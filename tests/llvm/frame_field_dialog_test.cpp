// Text fields, dialogs and dropdowns with numbers: where the field, the dialog's panel and the menu's items land.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

const char* const kScreen = "get_screen_width()\nget_screen_height()\n";

template <class... Numbers>
std::string format(const char* pattern, Numbers... numbers) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, static_cast<double>(numbers)...);
    return line;
}

// A field with the usual look: its box, then its input over the same rectangle.
std::string field(std::string const& key, double x, double y, double w, double h) {
    return format("draw_box(%g, %g, %g, %g, 8, \"#FFFFFF\", \"#E5E7EB\", 1)\n", x, y, w, h) + "ui_input_overlay_named(\"" +
           key + "\", " + format("%g, %g, %g, %g", x, y, w, h) + ", \"\", \"\", \"#0F172A\", 8, 14, 0, 0)\n";
}

// A dialog with the usual look on a screen of w x h: backdrop and panel.
std::string dialog(double screenWidth, double screenHeight, double w, double h) {
    return kScreen + format("draw_modal_backdrop(%g, %g, \"rgba(0, 0, 0, 0.65)\")\n", screenWidth, screenHeight) +
           format("draw_box(%g, %g, %g, %g, 16, \"#FFFFFF\", \"\", 0)\n", (screenWidth - w) * 0.5,
                  (screenHeight - h) * 0.5, w, h);
}

std::string text(std::string const& shown, double x, double y, double maxWidth) {
    return format("draw_text(%g, %g, ", x, y) + "\"" + shown + "\", \"#ffffff\", 16, \"left\", \"normal\", " +
           format("%g)\n", maxWidth);
}

struct LayoutCase {
    const char* name;
    std::string body;
    FrameSetup setup;
    std::string calls;
};

// A dialog of 300 x 40 centred on a screen of 500 x 140 hands its child the
// place (100, 50) and the room 300 x 40: the dropdown's own room in the cases below.
std::string inRoom(std::string const& dropdown) {
    return "AlertDialog(அகலம்: 300, உயரம்: 40)(\n            " + dropdown + "\n        )";
}
const FrameSetup kRoomScreen = FrameSetup().screen(500, 140);
const std::string kRoom = dialog(500, 140, 300, 40);

const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases = {
        {"a field at the page's corner", "உரைபெட்டி()", {}, kScreen + field("text_1", 0, 0, 320, 44)},
        {"a percentage of the room offered", "உரைபெட்டி(அகலம்: 50%, உயரம்: 60)", FrameSetup().screen(600, 400),
         kScreen + field("text_1", 0, 0, 300, 60)},
        // The column places the field below the text; its key counts the widgets drawn before it.
        {"a field in a column", "நெடுவரிசை(இடைவெளி: 10)(\n            உரை(\"அ\")\n            உரைபெட்டி()\n        )", {},
         std::string(kScreen) + "set_content_height(80.4)\nget_scroll_y()\n" + text("அ", 0, 0, 10.4) +
             field("text_3", 0, 32.4, 320, 44)},
        {"a dialog on 1280 x 720", "AlertDialog()(உரை(\"அ\"))", {}, kScreen + dialog(1280, 720, 440, 500) + text("அ", 420, 110, 440)},
        {"the dialog follows the screen", "AlertDialog()(உரை(\"அ\"))", FrameSetup().screen(800, 600),
         kScreen + dialog(800, 600, 440, 500) + text("அ", 180, 50, 440)},
        {"a screen smaller than the panel: nothing is clamped", "AlertDialog()(உரை(\"அ\"))", FrameSetup().screen(400, 300),
         kScreen + dialog(400, 300, 440, 500) + text("அ", -20, -100, 440)},
        {"a closed dialog draws nothing", "எச்சரிக்கை(காட்சி_பெயர்: \"settings\")(உரை(\"அ\"))", {},
         std::string(kScreen) + "ui_get_named_state(\"settings\", 0)\n"},
        {"an open one draws", "எச்சரிக்கை(காட்சி_பெயர்: \"settings\")(உரை(\"அ\"))", FrameSetup().state("settings", 1),
         std::string(kScreen) + "ui_get_named_state(\"settings\", 0)\n" + dialog(1280, 720, 440, 500) +
             text("அ", 420, 110, 440)},
        {"a menu item opens below the room, at its right edge", inRoom("கீழிறங்கி(உரைபெட்டி(அகலம்: 200, உயரம்: 150))"),
         kRoomScreen, kScreen + kRoom + field("text_3", 200, 98, 200, 150)},
        {"a wide item starts left of the room", inRoom("கீழிறங்கி(உரைபெட்டி(அகலம்: 350, உயரம்: 150))"), kRoomScreen,
         kScreen + kRoom + field("text_3", 50, 98, 350, 150)},
        {"a wider one keeps 8 from the page's edge", inRoom("கீழிறங்கி(உரைபெட்டி(அகலம்: 400, உயரம்: 150))"),
         kRoomScreen, kScreen + kRoom + field("text_3", 8, 98, 400, 150)},
        {"centred items may lie left of the room",
         inRoom("கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: \"center\"), உரைபெட்டி(அகலம்: 200), உரைபெட்டி(அகலம்: 400))"),
         kRoomScreen, kScreen + kRoom + field("text_3", 150, 98, 200, 44) + field("text_4", 50, 98, 400, 44)},
        {"left items at the room's left, below a decimal gap",
         inRoom("கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: \"left\"), இடைவெளி: 12.5, உரைபெட்டி())"), kRoomScreen,
         kScreen + kRoom + field("text_3", 100, 102.5, 320, 44)},
        // An inner dropdown says nothing of its size: it gets 320 x 400 at x 80 (ending
        // at the room's right edge, 400), so its own item opens 408 further down and ends at 400 too.
        {"an item without estimates", inRoom("கீழிறங்கி(கீழிறங்கி(உரைபெட்டி(அகலம்: 100)))"), kRoomScreen,
         kScreen + kRoom + field("text_4", 300, 506, 100, 44)},
    };
    return cases;
}

// What the user typed lives in the text state under the field's key, where any widget reads it.
TEST(FieldDialogFrames, TypedTextReachesAWidgetReadingTheFieldsKey) {
    std::string body = "நெடுவரிசை(\n            உரைபெட்டி(பெயர்: \"பெயர்\")\n"
                       "            உரை(நிலை_பெறு_சரம்(\"பெயர்\"))\n        )";
    std::string calls = recordApp(body, FrameSetup().text("பெயர்", "முகில்"));
    EXPECT_NE(calls.find("ui_input_overlay_named(\"பெயர்\", 0, 0, 320, 44,"), std::string::npos) << calls;
    EXPECT_NE(calls.find("ui_get_named_str(\"பெயர்\", \"\")\ndraw_text(0, 48, \"முகில்\""), std::string::npos) << calls;
}

TEST(FieldDialogFrames, PlacesAsTheLayoutCasesSay) {
    for (LayoutCase const& c : layoutCases()) EXPECT_EQ(recordApp(c.body, c.setup), c.calls) << c.name;
}

}  // namespace
