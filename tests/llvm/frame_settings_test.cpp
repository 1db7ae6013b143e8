// What a widget's settings draw when their values are of no use, the warnings that say so at their lines, the default
// text colour on the page's background, and named view states read by the logic part.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// The body of ui_test::webApp starts on line 4.
struct SettingCase {
    const char* name;
    std::string body;
    std::vector<std::string> calls;  // the calls compared
    std::string drawn;
    std::string warning;  // "" when the build must warn of nothing
};

const std::vector<SettingCase>& settingCases() {
    static const std::vector<SettingCase> cases = {
        {"a number as a style colour after a blue box: the text's own default, not the box's blue",
         "நெடுவரிசை(பெட்டி(அகலம்: 50, உயரம்: 20, பின்னணி: \"#0000FF\"), உரை(\"கீழே\", உரைபாணி(நிறம்: 12)))",
         {"draw_text"}, "draw_text(0, 20, \"கீழே\", \"#ffffff\", 16, \"left\", \"normal\", 41.6)\n",
         "⚠️  வரி 4: \"உரை\" இன் \"நிறம்\" மதிப்பு 12 ஒரு நிறம் அல்ல"},
        {"an unknown colour name: the default", "உரை(\"அ\", நிறம்: \"நீளம்\")", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n",
         "⚠️  வரி 4: \"உரை\" இன் \"நிறம்\" மதிப்பு \"நீளம்\" ஒரு நிறம் அல்ல"},
        {"a colour name of ours passes on as written", "உரை(\"அ\", நிறம்: \"நீலம்\")", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"நீலம்\", 16, \"left\", \"normal\", 1280)\n", ""},
        {"a name the browser knows passes on as written", "உரை(\"அ\", நிறம்: \"Navy\")", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"Navy\", 16, \"left\", \"normal\", 1280)\n", ""},
        {"a short hex text is no colour: the box paints nothing", "பெட்டி(அகலம்: 50, உயரம்: 20, பின்னணி: \"#12345\")",
         {"draw_box"}, "draw_box(0, 0, 50, 20, 0, \"\", \"\", 0)\n",
         "⚠️  வரி 4: \"பெட்டி\" இன் \"பின்னணி\" மதிப்பு \"#12345\" ஒரு நிறம் அல்ல"},
        {"a number as a box's border colour: no border colour", "பெட்டி(அகலம்: 50, உயரம்: 20, கரை_நிறம்: 3, கரை_அளவு: 2)",
         {"draw_box"}, "draw_box(0, 0, 50, 20, 0, \"\", \"\", 2)\n",
         "⚠️  வரி 4: \"பெட்டி\" இன் \"கரை_நிறம்\" மதிப்பு 3 ஒரு நிறம் அல்ல"},
        {"a card's unknown background: its white", "அட்டை(அட்டை_பாணி(பின்னணி: \"x\"), உரை(\"அ\"))", {"draw_box"},
         "draw_box(0, 0, 34.4, 46.4, 12, \"#FFFFFF\", \"#E5E7EB\", 1)\n",
         "⚠️  வரி 4: \"அட்டை\" இன் \"பின்னணி\" மதிப்பு \"x\" ஒரு நிறம் அல்ல"},
        {"a style group's number colour is named with the widget", "பெட்டி(பெட்டி_பாணி(பின்னணி: 5), அகலம்: 50, உயரம்: 20)",
         {"draw_box"}, "draw_box(0, 0, 50, 20, 0, \"\", \"\", 0)\n",
         "⚠️  வரி 4: \"பெட்டி\" இன் \"பின்னணி\" மதிப்பு 5 ஒரு நிறம் அல்ல"},
        {"a text as a width is no number: the box takes the room's width", "பெட்டி(அகலம்: \"நூறு\", உயரம்: 20)",
         {"draw_box"}, "draw_box(0, 0, 1280, 20, 0, \"\", \"\", 0)\n",
         "⚠️  வரி 4: \"பெட்டி\" இன் \"அகலம்\" மதிப்பு \"நூறு\" ஒரு எண் அல்ல"},
        {"a truth as a height is no number", "பெட்டி(அகலம்: 30, உயரம்: மெய்)", {"draw_box"},
         "draw_box(0, 0, 30, 100, 0, \"\", \"\", 0)\n", "⚠️  வரி 4: \"பெட்டி\" இன் \"உயரம்\" மதிப்பு மெய் ஒரு எண் அல்ல"},
        {"a card's own colour is passed over by its reader: the card keeps its white",
         "அட்டை(நிறம்: \"#123456\", உரை(\"அ\"))", {"draw_box"},
         "draw_box(0, 0, 34.4, 46.4, 12, \"#FFFFFF\", \"#E5E7EB\", 1)\n",
         "⚠️  வரி 4: \"அட்டை\" இன் \"நிறம்\" அமைப்பு படிக்கப்படாது"},
        {"a card's own background too", "அட்டை(பின்னணி: \"#123456\", உரை(\"அ\"))", {"draw_box"},
         "draw_box(0, 0, 34.4, 46.4, 12, \"#FFFFFF\", \"#E5E7EB\", 1)\n",
         "⚠️  வரி 4: \"அட்டை\" இன் \"பின்னணி\" அமைப்பு படிக்கப்படாது"},
        {"the card style group's background is the card's", "அட்டை(அட்டை_பாணி(பின்னணி: \"#123456\"), உரை(\"அ\"))",
         {"draw_box"}, "draw_box(0, 0, 34.4, 46.4, 12, \"#123456\", \"#E5E7EB\", 1)\n", ""},
        {"a text size that is no number: 16", "உரை(\"அ\", உரைபாணி(அளவு: \"பெரிது\"))", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n",
         "⚠️  வரி 4: \"உரை\" இன் உரைபாணி \"அளவு\" மதிப்பு \"பெரிது\" அந்த அமைப்பு எடுக்கும் வகை அல்ல"},
        {"a truth as a text weight: normal", "உரை(\"அ\", உரைபாணி(தடிமன்: மெய்))", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n",
         "⚠️  வரி 4: \"உரை\" இன் உரைபாணி \"தடிமன்\" மதிப்பு மெய் அந்த அமைப்பு"},
        {"a number as a font family", "உரை(\"அ\", உரைபாணி(எழுத்துரு: 3))", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n",
         "⚠️  வரி 4: \"உரை\" இன் உரைபாணி \"எழுத்துரு\" மதிப்பு 3 அந்த அமைப்பு"},
        {"a key the text style does not know", "உரை(\"அ\", உரைபாணி(நிழல்_நிறம்: \"#000000\"))", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 1280)\n",
         "⚠️  வரி 4: \"உரை\" இன் \"நிழல்_நிறம்\" அமைப்பு படிக்கப்படாது"},
        {"text style values of their kinds say nothing",
         "உரை(\"அ\", உரைபாணி(அளவு: 20, தடிமன்: \"bold\", சீரமைப்பு: \"left\", அடிக்குறிப்பு: பொய்))", {"draw_text"},
         "draw_text(0, 0, \"அ\", \"#ffffff\", 20, \"left\", \"700\", 1280)\n", ""},
        {"a page's title is drawn by nothing: the build says so",
         "நெடுவரிசை(\n            பக்கம்(தலைப்பு: \"முதல்\")(உரை(\"உள்ளே\"))\n        )", {"draw_text"},
         "draw_text(0, 0, \"உள்ளே\", \"#ffffff\", 16, \"left\", \"normal\", 52)\n",
         "⚠️  வரி 5: \"பக்கம்\" இன் \"தலைப்பு\" வரையப்படாது"},
        {"an animation block is named at its own line",
         "நெடுவரிசை(\n            உரை(\"ஆ\",\n                அசைவூட்டம்(காலம்: 1.5))\n        )", {"draw_text"},
         "draw_text(0, 0, \"ஆ\", \"#ffffff\", 16, \"left\", \"normal\", 10.4)\n",
         "⚠️  வரி 6: \"உரை\" இன் அசைவூட்டம் இயக்கப்படாது"},
    };
    return cases;
}

TEST(FrameSettings, UnusableValuesDrawTheDefaultAndAreNamedAtTheirLines) {
    for (SettingCase const& c : settingCases()) {
        RunResult r = runFrames(ui_test::webApp(c.body));
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r;
        EXPECT_EQ(callsNamed(r.out, c.calls), c.drawn) << c.name;
        if (c.warning.empty())
            EXPECT_EQ(r.err.find("⚠️"), std::string::npos) << c.name << "\n" << r.err;
        else {
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << c.name << "\n" << r.err;
            EXPECT_EQ(r.err.find("⚠️", r.err.find("⚠️") + 1), std::string::npos) << "one warning: " << c.name << "\n" << r.err;
        }
    }
}

// A written size is read as its row says: each key in the row's order, a number taken, a percentage a share of the room
// only where the row reads one. The marker box after the widget in a column starts where the widget's height ends.
TEST(FrameSettings, WrittenSizesAreReadInTheirRowsOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"இவெ(உயரம்: 50%, style_உயரம்: 30)", "0"},  // a share of the room: no estimate, whatever follows
        {"இவெ(உயரம்: \"x\", style_உயரம்: 30)", "30"},
        {"அட்டை(உயரம்: 50%, style_உயரம்: 30, உரை(\"அ\"))", "30"},  // a card takes no share: the next key
        {"முன்னேற்றவரி(மதிப்பு: 10, தடிமன்: 14)", "14"},
        {"முன்னேற்றவரி(மதிப்பு: 10, உயரம்: 20%, கரை_அளவு: 6)", "6"},
        {"வில்லை(\"5\", உயரம்: 40, style_உயரம்: 50)", "50"},  // a badge tries its style group first
        {"பிரிப்பான்(உயரம்: 33)", "33"},
    };
    for (auto const& [widget, markerTop] : cases) {
        RunResult r = runFrames(ui_test::webApp(std::string("நெடுவரிசை(") + widget +
                                                ", பெட்டி(அகலம்: 7, உயரம்: 7, பின்னணி: \"#010203\"))"));
        ASSERT_EQ(r.status, 0) << widget << "\n" << r;
        std::string boxes = callsNamed(r.out, {"draw_box"});
        std::string marker = boxes.substr(boxes.rfind("draw_box("));
        EXPECT_EQ(marker.substr(0, marker.find(", 7, 7,")), std::string("draw_box(0, ") + markerTop) << widget << "\n" << boxes;
    }
}

// The page's background and the default text colour on it come from the same answer of the colour table.
TEST(FrameSettings, DefaultTextColourReadsOnThePagesBackground) {
    const std::pair<const char*, const char*> cases[] = {
        {"நீலம்", "#ffffff"}, {"navy", "#ffffff"}, {"NAVY", "#ffffff"}, {"மஞ்சள்", "#111111"},
        {"#FFFFFF", "#111111"}, {"rgb(0, 0, 128)", "#ffffff"}, {"blah", "#111111"},  // no colour: the page stays white
    };
    for (auto const& [background, ink] : cases) {
        std::string header = std::string("பின்னணி: \"") + background + "\"";
        std::string calls = callsNamed(recordFrame(ui_test::webApp("உரை(\"அ\")", "", header)), {"draw_text"});
        EXPECT_NE(calls.find(std::string("\"அ\", \"") + ink + "\""), std::string::npos) << background << "\n" << calls;
    }
}

// A named view state read in the logic part before anything sets it: shown, except the names of boxes that open on
// demand; read as a condition before a block.
TEST(FrameSettings, AViewStateReadsItsDefaultAsACondition) {
    const std::pair<const char*, const char*> cases[] = {
        {"menu", "காட்டு"},       {"panel", "காட்டு"},        {"review_1", "காட்டு"},  {"add_task_modal", "மறை"},
        {"userbox", "மறை"},       {"alrtbox", "மறை"},         {"login_modal", "மறை"},  {"mymodalx", "மறை"},
        {"review_2", "மறை"},      {"my_review_1", "மறை"},
    };
    for (auto const& [name, shown] : cases) {
        std::string logic = std::string("        நிலை = \"மறை\"\n        எனில் காட்சி_நிலை.") + name +
                            ":\n            நிலை = \"காட்டு\"\n";
        std::string calls = callsNamed(recordApp("உரை(நிலை)", {}, logic), {"draw_text"});
        EXPECT_NE(calls.find(std::string("\"") + shown + "\""), std::string::npos) << name << "\n" << calls;
    }
}

// A press that sets the state to the opposite of what it reads flips the widget showing it at the first press:
// the read starts from the default the widget starts from, so a shown text or dialog hides and a menu opens.
TEST(FrameSettings, AToggleByReadingTakesOnePress) {
    struct Case {
        const char* widget;
        bool shownAtFirst;
    };
    const Case cases[] = {
        {"உரை(\"பட்டி\", காட்சி_பெயர்: \"menu\")", true},
        {"கீழிறங்கி(காட்சி_பெயர்: \"menu\", உரை(\"பட்டி\"))", false},
        {"Dropdown(காட்சி_பெயர்: \"menu\", உரை(\"பட்டி\"))", false},
        {"Dialog(காட்சி_பெயர்: \"menu\", உரை(\"பட்டி\"))", true},
        {"எச்சரிக்கை(காட்சி_பெயர்: \"menu\", உரை(\"பட்டி\"))", false},
        // One name, two widgets: the read starts hidden when either does, as a toggle of it does.
        {"உரை(\"இன்னொன்று\", காட்சி_பெயர்: \"menu\")\n            கீழிறங்கி(காட்சி_பெயர்: \"menu\", உரை(\"பட்டி\"))",
         false},
    };
    for (Case const& c : cases) {
        std::string body = "நெடுவரிசை(\n            பொத்தான்(\"மாற்று\", அழுத்தினால்: காட்சி_நிலை.menu: இல்லை "
                           "காட்சி_நிலை.menu)\n            " +
                           std::string(c.widget) + "\n        )";
        std::string first = callsNamed(recordApp(body), {"draw_text"});
        EXPECT_EQ(first.find("\"பட்டி\"") != std::string::npos, c.shownAtFirst) << c.widget << "\n" << first;
        std::string pressed = callsNamed(recordApp(body, FrameSetup().clickAt(10, 10).frameCount(2)), {"draw_text"});
        EXPECT_NE(pressed.find("\"மாற்று\""), std::string::npos) << c.widget << "\n" << pressed;
        EXPECT_EQ(pressed.find("\"பட்டி\"") != std::string::npos, !c.shownAtFirst) << c.widget << "\n" << pressed;
        // A toggle in the logic part, before any frame has asked, flips how the page would have started.
        std::string toggled = callsNamed(recordApp(body, {}, "நிலை_மாற்று(\"menu\")"), {"draw_text"});
        EXPECT_EQ(toggled.find("\"பட்டி\"") != std::string::npos, !c.shownAtFirst) << c.widget << "\n" << toggled;
    }
}

}  // namespace
