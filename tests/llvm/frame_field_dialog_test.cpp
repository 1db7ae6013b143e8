// Text fields, dialogs and dropdowns with numbers: where the field, panel and menu items land; what a click on them runs.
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

// A text of the dark page; on a dialog's white panel a text without a colour of its own is dark.
std::string text(std::string const& shown, double x, double y, double maxWidth, const char* colour = "#ffffff") {
    return format("draw_text(%g, %g, ", x, y) + "\"" + shown + "\", \"" + colour + "\", 16, \"left\", \"normal\", " +
           format("%g)\n", maxWidth);
}

const char* const kOnPanel = "#111111";

// An item of an open menu: its rectangle takes the clicks over it, then the item draws.
std::string menuItem(std::string const& key, double x, double y, double w, double h) {
    return format("ui_button(%g, %g, %g, %g)\n", x, y, w, h) + field(key, x, y, w, h);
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
         std::string(kScreen) + "set_content_height(76.4)\nget_scroll_y()\n" + text("அ", 0, 0, 10.4) +
             field("text_3", 0, 32.4, 320, 44)},
        {"a dialog on 1280 x 720", "AlertDialog()(உரை(\"அ\"))", {}, kScreen + dialog(1280, 720, 440, 500) + text("அ", 420, 110, 440, kOnPanel)},
        {"the dialog follows the screen", "AlertDialog()(உரை(\"அ\"))", FrameSetup().screen(800, 600),
         kScreen + dialog(800, 600, 440, 500) + text("அ", 180, 50, 440, kOnPanel)},
        {"a screen smaller than the panel: nothing is clamped", "AlertDialog()(உரை(\"அ\"))", FrameSetup().screen(400, 300),
         kScreen + dialog(400, 300, 440, 500) + text("அ", -20, -100, 440, kOnPanel)},
        {"a closed dialog draws nothing", "எச்சரிக்கை(காட்சி_பெயர்: \"settings\")(உரை(\"அ\"))", {},
         std::string(kScreen) + "ui_get_named_state(\"settings\", 0)\n"},
        {"an open one draws", "எச்சரிக்கை(காட்சி_பெயர்: \"settings\")(உரை(\"அ\"))", FrameSetup().state("settings", 1),
         std::string(kScreen) + "ui_get_named_state(\"settings\", 0)\n" + dialog(1280, 720, 440, 500) +
             text("அ", 420, 110, 440, kOnPanel)},
        {"a menu item opens below the room, at its right edge", inRoom("கீழிறங்கி(உரைபெட்டி(அகலம்: 200, உயரம்: 150))"),
         kRoomScreen, kScreen + kRoom + menuItem("text_3", 200, 98, 200, 150)},
        {"a wide item starts left of the room", inRoom("கீழிறங்கி(உரைபெட்டி(அகலம்: 350, உயரம்: 150))"), kRoomScreen,
         kScreen + kRoom + menuItem("text_3", 50, 98, 350, 150)},
        {"a wider one keeps 8 from the page's edge", inRoom("கீழிறங்கி(உரைபெட்டி(அகலம்: 400, உயரம்: 150))"),
         kRoomScreen, kScreen + kRoom + menuItem("text_3", 8, 98, 400, 150)},
        {"centred items may lie left of the room",
         inRoom("கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: \"center\"), உரைபெட்டி(அகலம்: 200), உரைபெட்டி(அகலம்: 400))"),
         kRoomScreen, kScreen + kRoom + menuItem("text_3", 150, 98, 200, 44) + menuItem("text_4", 50, 98, 400, 44)},
        {"left items at the room's left, below a decimal gap",
         inRoom("கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: \"left\"), இடைவெளி: 12.5, உரைபெட்டி())"), kRoomScreen,
         kScreen + kRoom + menuItem("text_3", 100, 102.5, 320, 44)},
        // An inner dropdown says nothing of its size: it gets 320 x 400 at x 80 (ending
        // at the room's right edge, 400), so its own item opens 408 further down and ends at 400 too.
        {"an item without estimates", inRoom("கீழிறங்கி(கீழிறங்கி(உரைபெட்டி(அகலம்: 100)))"), kRoomScreen,
         kScreen + kRoom + "ui_button(80, 98, 320, 400)\n" + menuItem("text_4", 300, 506, 100, 44)},
    };
    return cases;
}

// The default right edge: the menu ends where the dropdown's room (here the 1280 x 720 screen) ends, never
// nearer the page's edge than 8; it opens below the room, each item's rectangle taking the clicks over it.
TEST(FieldDialogFrames, MenuItemsOpenBelowTheRoomAtOneEdge) {
    auto item = [](const char* label, double x, double y) {
        return format("ui_button(%g, %g, 10.4, 22.4)\n", x, y) + text(label, x, y, 10.4);
    };
    const std::vector<LayoutCase> cases = {
        {"right by default, all items at one top", "கீழிறங்கி(உரை(\"a\"), உரை(\"b\"))", {},
         item("a", 1269.6, 728) + item("b", 1269.6, 728)},
        {"a decimal gap", "கீழிறங்கி(இடைவெளி: 12.5, உரை(\"a\"))", {}, item("a", 1269.6, 732.5)},
        {"centred", "கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: \"center\"), உரை(\"a\"))", {}, item("a", 634.8, 728)},
        // A number is no word: left.
        {"left", "கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: 5), இடைவெளி: \"x\", உரை(\"a\"))", {}, item("a", 0, 728)},
        // An item that says nothing of its size gets 320 by 400: an inner dropdown then opens 400 + 8 below
        // and its item ends 320 from its left.
        {"an item without estimates", "கீழிறங்கி(பெட்டி_பாணி(சீரமைப்பு: \"இடது\"), கீழிறங்கி(உரை(\"a\")))", {},
         "ui_button(0, 728, 320, 400)\n" + item("a", 309.6, 1136)},
    };
    for (LayoutCase const& c : cases)
        EXPECT_EQ(callsNamed(recordApp(c.body, c.setup), {"ui_button", "draw_text"}), c.calls) << c.name;
}

// An open menu lies over the widgets after its owner: drawn and registered after them, it is the topmost
// rectangle under the pointer, which the runtime gives the click (the recorder presses every rectangle).
TEST(FieldDialogFrames, AnOpenMenuIsDrawnOverTheWidgetsAfterIt) {
    std::string body = "நெடுவரிசை(\n            பெட்டி(உயரம்: 40, கீழிறங்கி(இடைவெளி: 0, பெட்டி(உயரம்: 40, அகலம்: 100, "
                       "அழுத்தினால்(\n                நிலை_அமை(\"தேர்வு\", \"மெனு\")\n            ))))\n"
                       "            பொத்தான்(\"கீழே\", அழுத்தினால்(\n                நிலை_அமை(\"தேர்வு\", \"பொத்தான்\")\n            ))\n        )";
    std::string calls = recordApp(body, FrameSetup().clickAt(20, 60));
    size_t menu = calls.rfind("ui_button(8, 40, 100, 40)");
    ASSERT_NE(menu, std::string::npos) << calls;
    EXPECT_LT(calls.find("draw_button("), menu) << "the menu comes last\n" << calls;
    EXPECT_NE(calls.find("ui_set_named_str(\"தேர்வு\", \"மெனு\")"), std::string::npos) << calls;
}

// Every overlay lies over the widgets of the page whatever the order they are written in: an open dialog's
// backdrop is drawn after a page button written after the dialog, under every word of the kind; a dialog lies
// over a page menu written after it; a menu inside a dialog lies over the dialog. Last drawn is topmost, and
// the runtime gives a click to the topmost rectangle (apps.mjs presses them in a browser).
TEST(FieldDialogFrames, OverlaysAreDrawnOverThePageWhateverTheOrder) {
    const std::string button = "            பொத்தான்(\"கீழே\", அகலம்: 1280, உயரம்: 680)\n";
    const std::string menu = "            பெட்டி(உயரம்: 40, கீழிறங்கி(இடைவெளி: 0, பெட்டி(உயரம்: 40, அகலம்: 100)))\n";
    struct Case {
        std::string name, body, under, over;
    };
    std::vector<Case> cases;
    for (std::string word : {"எச்சரிக்கை", "AlertDialog", "Dialog"})
        cases.push_back({word + " before a button",
                         "நெடுவரிசை(\n            " + word + "(காட்சி_பெயர்: \"p\", உரை(\"உள்ளே\"))\n" + button + "        )",
                         "draw_button(", "draw_modal_backdrop("});
    cases.push_back({"a dialog before a page menu",
                     "நெடுவரிசை(\n            Dialog(காட்சி_பெயர்: \"p\", உரை(\"உள்ளே\"))\n" + menu + "        )",
                     "ui_button(8, 40, 100, 40)", "draw_modal_backdrop("});
    cases.push_back({"a menu inside a dialog",
                     "நெடுவரிசை(\n            Dialog(காட்சி_பெயர்: \"p\",\n    " + menu + "            )\n" + button +
                         "        )",
                     "draw_modal_backdrop(", "ui_button(760, 150, 100, 40)"});
    for (Case const& c : cases) {
        std::string calls = recordApp(c.body, FrameSetup().state("p", 1));
        size_t under = calls.find(c.under);
        ASSERT_NE(under, std::string::npos) << c.name << "\n" << calls;
        EXPECT_NE(calls.find(c.over, under), std::string::npos) << c.name << "\n" << calls;
    }
}

// What the user typed lives in the text state under the field's key, where any widget reads it.
TEST(FieldDialogFrames, TypedTextReachesAWidgetReadingTheFieldsKey) {
    std::string body = "நெடுவரிசை(\n            உரைபெட்டி(பெயர்: \"பெயர்\")\n"
                       "            உரை(நிலை_பெறு_சரம்(\"பெயர்\"))\n        )";
    std::string calls = recordApp(body, FrameSetup().text("பெயர்", "முகில்"));
    EXPECT_NE(calls.find("ui_input_overlay_named(\"பெயர்\", 0, 0, 320, 44,"), std::string::npos) << calls;
    EXPECT_NE(calls.find("ui_get_named_str(\"பெயர்\", \"\")\ndraw_text(0, 44, \"முகில்\""), std::string::npos) << calls;
}

TEST(FieldDialogFrames, PlacesAsTheLayoutCasesSay) {
    for (LayoutCase const& c : layoutCases()) EXPECT_EQ(recordApp(c.body, c.setup), c.calls) << c.name;
}

// Whether `then` was recorded after `first`.
bool before(std::string const& calls, std::string const& first, std::string const& then) {
    size_t at = calls.find(first);
    return at != std::string::npos && calls.find(then, at + first.size()) != std::string::npos;
}

// A box at the corner of an open dialog closes it: in the frame of the click its
// press sets the state, and the next frame draws no dialog.
TEST(FieldDialogClicks, ADialogsButtonClosesTheDialogInTheFrameOfTheClick) {
    std::string body = "எச்சரிக்கை(காட்சி_பெயர்: \"settings\")(\n"
                       "            பெட்டி(அகலம்: 100, உயரம்: 40, அழுத்தினால்: நிலை_அமை(\"settings\", 0))\n        )";
    FrameSetup open = FrameSetup().state("settings", 1);
    std::string clicked = recordApp(body, FrameSetup(open).clickAt(430, 120));
    EXPECT_TRUE(before(clicked, "ui_button(420, 110, 100, 40)\n", "ui_set_named_state(\"settings\", 0)\n")) << clicked;
    std::string missed = recordApp(body, FrameSetup(open).clickAt(10, 10));
    EXPECT_EQ(missed.find("ui_set_named_state"), std::string::npos) << missed;
    EXPECT_EQ(recordApp(body, FrameSetup(open).clickAt(430, 120).frameCount(2)),
              std::string(kScreen) + "ui_get_named_state(\"settings\", 0)\n");
}

// A box is the menu's trigger: the dropdown inside it opens below it at its right
// edge. Choosing the item sets the choice and closes the menu in that frame.
TEST(FieldDialogClicks, ADropdownItemSetsTheChoiceAndClosesTheMenu) {
    std::string logic = "        செயல் தேர்ந்தெடு():\n            நிலை_அமை(\"தேர்வு\", \"ஒன்று\")\n"
                        "            நிலை_அமை(\"menu_drop\", 0)\n";
    std::string body = "பெட்டி(அகலம்: 200, உயரம்: 40, அழுத்தினால்: நிலை_மாற்று(\"menu_drop\"))(\n"
                       "            கீழிறங்கி(காட்சி_பெயர்: \"menu_drop\")(\n"
                       "                பெட்டி(அகலம்: 150, உயரம்: 40, அழுத்தினால்: தேர்ந்தெடு())\n            )\n        )";
    std::string closed = recordApp(body, {}, logic);
    EXPECT_EQ(closed.find("ui_button(50, 48"), std::string::npos) << closed;
    FrameSetup open = FrameSetup().state("menu_drop", 1);
    std::string clicked = recordApp(body, FrameSetup(open).clickAt(60, 60), logic);
    EXPECT_TRUE(before(clicked, "ui_button(50, 48, 150, 40)\n", "ui_set_named_str(\"தேர்வு\", \"ஒன்று\")\n")) << clicked;
    EXPECT_TRUE(before(clicked, "ui_button(50, 48, 150, 40)\n", "ui_set_named_state(\"menu_drop\", 0)\n")) << clicked;
    std::string after = recordApp(body, FrameSetup(open).clickAt(60, 60).frameCount(2), logic);
    EXPECT_EQ(after.find("ui_button(50, 48"), std::string::npos) << after;
    // The trigger opens it.
    std::string opening = recordApp(body, FrameSetup().clickAt(10, 10).frameCount(2), logic);
    EXPECT_NE(opening.find("ui_button(50, 48, 150, 40)"), std::string::npos) << opening;
}

}  // namespace
