// What a widget written by an author must not drop: the press handlers of bar items, a badge's count, the kinds of
// the values a press hands to a function; a name on a control that keeps its own value and a handler on a widget
// that nothing presses are warned of.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// Each pressable bar item, in its bar and alone, clicked at (10, 10): its handler runs in the frame of the click, so
// the second frame draws what it set. A bar item without a handler still only chooses (irvam_ui_tab_item).
TEST(FramePressPaths, BarItemsRunTheirPressActions) {
    struct Case {
        const char* name;
        const char* widget;
    };
    const Case cases[] = {
        {"a navigation item in its bar, handler",
         "அடிப்பகுதி(அடி_உருப்படி(தலைப்பு: \"அ\", அழுத்தினால்: நிலை_அமை(\"k\", \"ஆனது\")), அடி_உருப்படி(தலைப்பு: \"ஆ\"))"},
        {"an English navigation bar and destination",
         "NavigationBar(NavigationDestination(தலைப்பு: \"அ\", கிளிக்: நிலை_அமை(\"k\", \"ஆனது\")))"},
        {"a tab item in its bar",
         "தத்தல்(தத்தல்_உருப்படி(உரை: \"அ\", அழுத்தினால்: நிலை_அமை(\"k\", \"ஆனது\")), தத்தல்_உருப்படி(உரை: \"ஆ\"))"},
        {"a navigation item alone", "அடி_உருப்படி(தலைப்பு: \"அ\", அழுத்தினால்: நிலை_அமை(\"k\", \"ஆனது\"))"},
        {"a tab item alone, with its page", "தத்தல்_உருப்படி(உரை: \"அ\", அழுத்தினால்: நிலை_அமை(\"k\", \"ஆனது\"), உரை(\"ப\"))"},
    };
    for (Case const& c : cases) {
        std::string body = std::string("நெடுவரிசை(\n            ") + c.widget +
                           "\n            உரை(நிலை_பெறு_சரம்(\"k\", \"முன்\"))\n        )";
        std::string before = callsNamed(recordApp(body), {"draw_text"});
        EXPECT_NE(before.find("\"முன்\""), std::string::npos) << c.name << "\n" << before;
        std::string pressed = callsNamed(recordApp(body, FrameSetup().clickAt(10, 10).frameCount(2)), {"draw_text"});
        EXPECT_NE(pressed.find("\"ஆனது\""), std::string::npos) << c.name << "\n" << pressed;
        // A click elsewhere runs nothing.
        std::string missed = callsNamed(recordApp(body, FrameSetup().clickAt(1270, 700).frameCount(2)), {"draw_text"});
        EXPECT_NE(missed.find("\"முன்\""), std::string::npos) << c.name << "\n" << missed;
    }
}

// The press that runs an item's handler chooses the item too, and the bar draws it chosen in that very frame.
TEST(FramePressPaths, APressedBarItemIsChosen) {
    std::string body = "அடிப்பகுதி(அடி_உருப்படி(தலைப்பு: \"அ\"), அடி_உருப்படி(தலைப்பு: \"ஆ\", அழுத்தினால்: "
                       "நிலை_அமை(\"k\", 2)))";
    std::string first = recordApp(body);
    EXPECT_NE(first.find("ui_tab_item(1, 0, 0, 0, 580, 72, 0)"), std::string::npos) << first;
    EXPECT_NE(first.find("ui_tab_press(1, 1, 580, 0, 580, 72)"), std::string::npos) << first;
    std::string pressed = callsNamed(recordApp(body, FrameSetup().clickAt(900, 10)), {"draw_text"});
    EXPECT_NE(pressed.find("\"ஆ\", \"#38BDF8\""), std::string::npos) << pressed;
}

// A badge shows its count, written or read from a variable; the count follows the variable after a press.
TEST(FramePressPaths, ABadgeShowsItsCount) {
    std::string body = "நெடுவரிசை(\n            வில்லை(எண்ணிக்கை: புதியவை)\n            வில்லை(எண்ணிக்கை: 7)\n"
                       "            வில்லை(உரை: \"புதிது\")\n"
                       "            பொத்தான்(\"கூட்டு\", அழுத்தினால்: புதியவை = புதியவை கூட்டு 1)\n        )";
    std::string logic = "        புதியவை = 3\n";
    std::string first = callsNamed(recordApp(body, FrameSetup().screen(1280, 720), logic), {"draw_text"});
    for (const char* shown : {"\"3\"", "\"7\"", "\"புதிது\""})
        EXPECT_NE(first.find(shown), std::string::npos) << shown << "\n" << first;
    RunResult pressed = runFrames(ui_test::webApp(body, logic), FrameSetup().clickAt(50, 110).frameCount(2));
    ASSERT_EQ(pressed.status, 0) << pressed;
    std::string texts = callsNamed(pressed.out, {"draw_text"});
    EXPECT_NE(texts.find("\"4\""), std::string::npos) << texts;
    EXPECT_EQ(texts.find("\"3\""), std::string::npos) << texts;
}

// A function that only a press (or a widget's setting) calls takes its parameters' kinds from those calls, as it does
// from the logic part's: every kind through every path into the named state the page shows.
TEST(FramePressPaths, AFunctionCalledOnlyByWidgetsTakesTheKindsTheyGive) {
    struct Path {
        const char* name;
        const char* widget;  // "CALL" stands for the call
    };
    const Path paths[] = {
        {"a button's handler", "பொத்தான்(\"அ\", அழுத்தினால்: CALL)"},
        {"a button's press statements",
         "பொத்தான்(\"அ\", அழுத்தினால்(\n                எனில் மெய்:\n                    CALL\n            ))"},
        {"a box's handler", "பெட்டி(அகலம்: 40, உயரம்: 40, அழுத்தினால்: CALL)"},
        {"a list item's handler", "பட்டியல்_உருப்படி(தலைப்பு: \"அ\", அழுத்தினால்: CALL)"},
        {"a navigation item's handler", "அடிப்பகுதி(அடி_உருப்படி(தலைப்பு: \"அ\", அழுத்தினால்: CALL))"},
        {"a box's child's handler", "பெட்டி(அகலம்: 40, உயரம்: 40, பொத்தான்(\"அ\", அழுத்தினால்: CALL))"},
    };
    struct Value {
        const char* written;
        const char* shown;  // the named text: a decimal as the console prints it, a truth value as 1 or 0
    };
    const Value values[] = {{"\"இருள்\"", "\"இருள்\""}, {"2.5", "\"2.500000\""}, {"மெய்", "\"1\""}, {"42", "\"42\""}};
    const std::string logic = "        செயல் தீம்_அமை(மதிப்பு):\n            நிலை_அமை(\"k\", மதிப்பு)\n";
    for (Path const& path : paths) {
        for (Value const& value : values) {
            std::string widget = path.widget;
            widget.replace(widget.find("CALL"), 4, std::string("தீம்_அமை(") + value.written + ")");
            std::string body = "நெடுவரிசை(\n            " + widget +
                               "\n            உரை(நிலை_பெறு_சரம்(\"k\", \"முன்\"))\n        )";
            RunResult r = runFrames(ui_test::webApp(body, logic), FrameSetup().clickAt(5, 5).frameCount(2));
            ASSERT_EQ(r.status, 0) << path.name << " " << value.written << "\n" << r;
            std::string texts = callsNamed(r.out, {"draw_text"});
            EXPECT_NE(texts.find(value.shown), std::string::npos) << path.name << " " << value.written << "\n" << texts;
        }
    }
}

// A setting's expression is a call like any other: a function only a text widget calls gets the text it is given,
// and the named state it sets holds that text.
TEST(FramePressPaths, AFunctionCalledOnlyByASettingTakesItsKinds) {
    const std::string logic = "        செயல் காட்டு(t):\n            நிலை_அமை(\"k\", t)\n            திரும்பு t\n";
    std::string body = "நெடுவரிசை(\n            உரை(காட்டு(\"இருள்\"))\n            உரை(நிலை_பெறு_சரம்(\"k\", \"முன்\"))\n        )";
    std::string texts = callsNamed(recordApp(body, {}, logic), {"draw_text"});
    // The widget's own text, and the named state read after it.
    EXPECT_NE(texts.find("\"இருள்\""), texts.rfind("\"இருள்\"")) << texts;
    EXPECT_EQ(texts.find("\"முன்\""), std::string::npos) << texts;
}

// A check box, switch, radio button or slider keeps what the user chose to itself: a name on it binds no named state,
// and the build says so once, at the control's line.
TEST(FramePressPaths, ANameOnAControlIsWarnedOfOnce) {
    const char* controls[] = {
        "தேர்வுபெட்டி(உரை: \"மடல்\", பெயர்: \"மடல்\")",
        "மாற்றி(உரை: \"இருள்\", பெயர்: \"இருள்\")",
        "வட்டத்தேர்வு(உரை: \"ஒன்று\", பெயர்: \"அளவு\")",
        "அளவி(மதிப்பு: 20, பெயர்: \"ஒலி\")",
    };
    for (const char* control : controls) {
        std::string type = std::string(control).substr(0, std::string(control).find('('));
        RunResult r = runFrames(ui_test::webApp(std::string("நெடுவரிசை(\n            உரை(\"மேலே\")\n            ") +
                                                control + "\n        )"));
        ASSERT_EQ(r.status, 0) << control << "\n" << r;
        std::string warning = "⚠️  வரி 6: \"" + type + "\" இன் \"பெயர்\" ஒரு பெயரிட்ட நிலையாகப் படிக்கப்படாது";
        EXPECT_NE(r.err.find(warning), std::string::npos) << control << "\n" << r.err;
        EXPECT_EQ(r.err.find("⚠️", r.err.find("⚠️") + 1), std::string::npos) << "one warning: " << control << "\n" << r.err;
        // Without the name, nothing is said.
        std::string plain = std::string(control);
        plain.erase(plain.find(", பெயர்:"), plain.rfind(')') - plain.find(", பெயர்:"));
        RunResult quiet = runFrames(ui_test::webApp(plain));
        EXPECT_EQ(quiet.err.find("⚠️"), std::string::npos) << plain << "\n" << quiet.err;
    }
}

// A handler on a widget that nothing presses would never run: the build says so once, at the widget's line; the
// pressable kinds say nothing.
TEST(FramePressPaths, AHandlerNothingPressesIsWarnedOf) {
    const std::pair<const char*, bool> cases[] = {
        {"உரை(\"அ\", அழுத்தினால்: நிலை_அமை(\"k\", 1))", true},
        {"மாற்றி(உரை: \"இருள்\", அழுத்தினால்: நிலை_மாற்று(\"இருள்\"))", true},
        {"தேர்வுபெட்டி(உரை: \"மடல்\", அழுத்தினால்: நிலை_மாற்று(\"மடல்\"))", true},
        {"வட்டபடம்(உரை: \"அ\", அழுத்தினால்(\n                எனில் மெய்:\n                    நிலை_அமை(\"k\", 1)\n            ))",
         true},
        {"பொத்தான்(\"அ\", அழுத்தினால்: நிலை_அமை(\"k\", 1))", false},
        {"பட்டியல்_உருப்படி(தலைப்பு: \"அ\", அழுத்தினால்: நிலை_அமை(\"k\", 1))", false},
        {"அடிப்பகுதி(அடி_உருப்படி(தலைப்பு: \"அ\", அழுத்தினால்: நிலை_அமை(\"k\", 1)))", false},
    };
    for (auto const& [widget, warned] : cases) {
        RunResult r = runFrames(ui_test::webApp(std::string("நெடுவரிசை(\n            உரை(\"மேலே\")\n            ") + widget +
                                                "\n        )"));
        ASSERT_EQ(r.status, 0) << widget << "\n" << r;
        if (!warned) {
            EXPECT_EQ(r.err.find("⚠️"), std::string::npos) << widget << "\n" << r.err;
            continue;
        }
        std::string type = std::string(widget).substr(0, std::string(widget).find('('));
        EXPECT_NE(r.err.find("⚠️  வரி 6: \"" + type + "\" இன் \"அழுத்தினால்\" இயங்காது"), std::string::npos)
            << widget << "\n" << r.err;
        EXPECT_EQ(r.err.find("⚠️", r.err.find("⚠️") + 1), std::string::npos) << "one warning: " << widget << "\n" << r.err;
    }
}

}  // namespace
