// The text widget with numbers: the text, colour, size, weight, alignment and place it is drawn with.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

struct TextCase {
    const char* name;
    std::string widget;
    std::string logic;  // lines of the logic part, indented
    std::string drawn;  // the arguments of draw_text
};

// A text at the top of a 300 x 200 page: drawn at (0, 0) with the page's width as its widest.
std::string drawText(std::string const& arguments) { return "draw_text(" + arguments + ")\n"; }

const std::vector<TextCase>& textCases() {
    static const std::vector<TextCase> cases = {
        {"a plain text, white, 16, normal, left, as wide as the page", "உரை(\"வணக்கம்\")", "",
         "0, 0, \"வணக்கம்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a whole number as written", "உரை(42)", "", "0, 0, \"42\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a decimal as written", "உரை(2.50)", "", "0, 0, \"2.50\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable: the last literal the logic part gives it", "உரை(பெயர்)",
         "        பெயர் = \"முதல்\"\n        பெயர் = \"இரண்டு\"\n",
         "0, 0, \"இரண்டு\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable given only a call's result: its name", "உரை(பெயர்)", "        பெயர் = பெரியஎ(\"x\")\n",
         "0, 0, \"பெயர்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable given a literal joined with a number: the literal", "உரை(பெயர்)",
         "        பெயர் = \"மொத்தம்\" கூட்டு 5\n", "0, 0, \"மொத்தம்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable given a literal only inside an if: its name", "உரை(பெயர்)",
         "        எனில் 1 சமம் 1:\n            பெயர் = \"உள்ளே\"\n",
         "0, 0, \"பெயர்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a call of a text built-in is evaluated in the frame", "உரை(பெரியஎ(\"abc\"))", "",
         "0, 0, \"ABC\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a conditional between two texts is evaluated in the frame", "உரை(1 சமம் 2 ? \"ஆம்\" : \"இல்லை\")", "",
         "0, 0, \"இல்லை\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a literal joined with a variable directly: the empty text", "உரை(\"அ\" கூட்டு பெயர்)",
         "        பெயர் = \"ஆ\"\n", "0, 0, \"\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"no text: the empty text", "உரை(உரைபாணி(அளவு: 20))", "",
         "0, 0, \"\", \"#ffffff\", 20, \"left\", \"normal\", 300"},
        {"the colour property passes its text on", "உரை(\"அ\", நிறம்: \"#000000\")", "",
         "0, 0, \"அ\", \"#000000\", 16, \"left\", \"normal\", 300"},
        {"a style colour is its own property and wins over the colour property",
         "உரை(\"அ\", உரைபாணி(நிறம்: \"#ff0000\"), நிறம்: \"blue\")", "",
         "0, 0, \"அ\", \"#ff0000\", 16, \"left\", \"normal\", 300"},
        {"a colour name passes on as a name", "உரை(\"அ\", நிறம்: \"blue\")", "",
         "0, 0, \"அ\", \"blue\", 16, \"left\", \"normal\", 300"},
        {"size 0 draws at 16; a bold weight is 700", "உரை(\"அ\", உரைபாணி(தடிமன்: \"bold\", அளவு: 0))", "",
         "0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"700\", 300"},
        {"a numeric weight as written", "உரை(\"அ\", உரைபாணி(தடிமன்: 600, அளவு: 24))", "",
         "0, 0, \"அ\", \"#ffffff\", 24, \"left\", \"600\", 300"},
        {"centred text: its centre at half the width", "உரை(\"அ\", உரைபாணி(சீரமைப்பு: \"center\"))", "",
         "150, 0, \"அ\", \"#ffffff\", 16, \"center\", \"normal\", 300"},
        {"the Tamil word for centre", "உரை(\"அ\", உரைபாணி(சீரமைப்பு: \"மையம்\"))", "",
         "150, 0, \"அ\", \"#ffffff\", 16, \"center\", \"normal\", 300"},
        {"right-aligned text: its end at the right edge", "உரை(\"அ\", உரைபாணி(சீரமைப்பு: \"right\"))", "",
         "300, 0, \"அ\", \"#ffffff\", 16, \"right\", \"normal\", 300"},
        {"the Tamil word for right", "உரை(\"அ\", உரைபாணி(சீரமைப்பு: \"கீழ்_வலது\"))", "",
         "300, 0, \"அ\", \"#ffffff\", 16, \"right\", \"normal\", 300"},
        {"any other word is left", "உரை(\"அ\", உரைபாணி(சீரமைப்பு: \"justify\"))", "",
         "0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a centred widget stays centred whatever its text's alignment",
         "உரை(\"அ\", சீரமைப்பு: மையம், உரைபாணி(சீரமைப்பு: \"right\"))", "",
         "150, 0, \"அ\", \"#ffffff\", 16, \"center\", \"normal\", 300"},
        {"a widget placed at the right is right-aligned", "உரை(\"அ\", சீரமைப்பு: மைய_வலது)", "",
         "300, 0, \"அ\", \"#ffffff\", 16, \"right\", \"normal\", 300"},
        // The style's left alignment is always there, so the alignment properties are never read.
        {"an alignment property without a style block is not read", "உரை(\"அ\", உரைசீரமைப்பு: \"right\")", "",
         "0, 0, \"அ\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
    };
    return cases;
}

TEST(FrameText, DrawnWithItsTextColourSizeWeightAndAlignment) {
    FrameSetup page = FrameSetup().screen(300, 200);
    for (TextCase const& c : textCases())
        EXPECT_EQ(recordApp(c.widget, page, c.logic), "get_screen_width()\nget_screen_height()\n" + drawText(c.drawn))
            << c.name;
}

// The value the variable holds when the frame runs does not change the text.
TEST(FrameText, AVariableIsReadWhenTheModuleIsMadeNotWhenTheFrameRuns) {
    std::string calls = recordApp("உரை(பெயர்)", {}, "        பெயர் = \"முதல்\"\n        பெயர் = பெயர் கூட்டு \"!\"\n");
    EXPECT_NE(calls.find("draw_text(0, 0, \"முதல்\", "), std::string::npos) << calls;
}

// In a column the text's widest is the column's width and its place the column's cursor.
TEST(FrameText, InAColumnItTakesTheColumnsPlaceAndWidth) {
    std::string calls = recordApp(
        "நெடுவரிசை(சீரமைப்பு: மையம்)(\n            உரை(\"அஆ\", உரைபாணி(அளவு: 20, சீரமைப்பு: \"right\"))\n        )",
        FrameSetup().screen(400, 300));
    // 2 letters x 0.65 x 20 = 26 wide, 28 high: the column puts it at ((400 - 26) / 2, (300 - 28) / 2); the
    // text then ends at its right edge, 26 further.
    EXPECT_NE(calls.find("draw_text(213, 136, \"அஆ\", \"#ffffff\", 20, \"right\", \"normal\", 26)"), std::string::npos)
        << calls;
}

}  // namespace
