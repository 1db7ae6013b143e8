// The text widget with numbers: the text, colour, size, weight, alignment and place it is drawn with.
#include "tests/llvm/frame_recorder.h"

namespace {
using namespace frame_test;

// One text widget and the single draw_text call it must lead to. The rows of textCases() fill the
// fields in this order, and the test reads them all.
struct TextCase {
    const char* name;
    // Handed over as the whole body of the page, with no column around it, so the page alone
    // decides the text's place and its widest width.
    std::string widget;
    // The rows write statements at 8 spaces and those of a nested block at 12, each ending in a
    // newline, as the row with an if inside it shows.
    std::string logic;  // lines of the logic part, indented
    // In order: x, y, text, colour, size, alignment, weight and widest width. The x is the point
    // the alignment hangs from: on the 300 wide page it is 0 for left, 300 / 2 = 150 for centre
    // and 300 for right. The weight is quoted even when it was written as a number, so 600 is
    // expected as "600".
    std::string drawn;  // the arguments of draw_text
};

// A text at the top of a 300 x 200 page: drawn at (0, 0) with the page's width as its widest.
std::string drawText(std::string const& arguments) { return "draw_text(" + arguments + ")\n"; }

// The table is built at the first call and lives until the program ends, so the reference handed
// back stays valid for the loop that walks it.
const std::vector<TextCase>& textCases() {
    // Rows come in groups: where the text comes from, then colour, then size and weight, then
    // alignment. A row that sets two things at once settles which wins, such as a style colour
    // "#ff0000" against a colour property "blue".
    static const std::vector<TextCase> cases = {
        {"a plain text, white, 16, normal, left, as wide as the page", "உரை(\"வணக்கம்\")", "",
         "0, 0, \"வணக்கம்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a whole number as written", "உரை(42)", "", "0, 0, \"42\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a decimal as written", "உரை(2.50)", "", "0, 0, \"2.50\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable of the logic part: its value when the frame runs", "உரை(பெயர்)",
         "        பெயர் = \"முதல்\"\n        பெயர் = \"இரண்டு\"\n",
         "0, 0, \"இரண்டு\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable given a call's result: that result", "உரை(பெயர்)", "        பெயர் = பெரியஎ(\"x\")\n",
         "0, 0, \"X\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable given a literal joined with a number: the joined text", "உரை(பெயர்)",
         "        பெயர் = \"மொத்தம்\" கூட்டு 5\n", "0, 0, \"மொத்தம்5\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a whole-number variable: its digits", "உரை(மொத்தம்)", "        மொத்தம் = 7\n",
         "0, 0, \"7\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a name the logic part never sets: the name as written", "உரை(பெயர்)", "",
         "0, 0, \"பெயர்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a variable given a literal only inside an if: the value the if gave", "உரை(பெயர்)",
         "        பெயர் = \"\"\n        எனில் 1 சமம் 1:\n            பெயர் = \"உள்ளே\"\n",
         "0, 0, \"உள்ளே\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a truth shows its word, as printing does", "உரை(மெய்)", "",
         "0, 0, \"மெய்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a false truth too", "உரை(பொய்)", "", "0, 0, \"பொய்\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a call of a text built-in is evaluated in the frame", "உரை(பெரியஎ(\"abc\"))", "",
         "0, 0, \"ABC\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a conditional between two texts is evaluated in the frame", "உரை(1 சமம் 2 ? \"ஆம்\" : \"இல்லை\")", "",
         "0, 0, \"இல்லை\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a literal joined with a variable directly: the joined text", "உரை(\"அ\" கூட்டு பெயர்)",
         "        பெயர் = \"ஆ\"\n", "0, 0, \"அஆ\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
        {"a literal joined with a number variable: the digits joined", "உரை(\"மொத்தம்: \" கூட்டு மொத்தம்)",
         "        மொத்தம் = 12\n", "0, 0, \"மொத்தம்: 12\", \"#ffffff\", 16, \"left\", \"normal\", 300"},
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

// The whole record is compared, not only the draw_text in it: the frame asks for the screen's
// width, then its height, then draws once. One more recorded call, or another order, fails the
// row.
TEST(FrameText, DrawnWithItsTextColourSizeWeightAndAlignment) {
    // The size is set here because the expected numbers depend on it: 300 is the last argument in
    // each row, and the centred rows expect half of it. Changing the width means changing the
    // rows.
    FrameSetup page = FrameSetup().screen(300, 200);
    // EXPECT_EQ lets the loop go on after a row that fails, so one run lists all the failing rows
    // by name.
    for (TextCase const& c : textCases())
        EXPECT_EQ(recordApp(c.widget, page, c.logic), "get_screen_width()\nget_screen_height()\n" + drawText(c.drawn))
            << c.name;
}

// A text made from logic variables shows their value in every frame: a press that changes them shows at once.
TEST(FrameText, AVariableIsReadEveryFrame) {
    // The starting value is what the first record must show. The press adds 1 to it, so 1 + 1 = 2
    // is what the second must show.
    std::string logic = "        மொத்தம் = 1\n";
    // The variable is drawn in two ways, alone and joined to a literal, because either could be
    // left at its old value while the other follows the press. The order matters too: the button
    // comes last, and the click's height counts on two texts above it.
    std::string body = "நெடுவரிசை(\n            உரை(மொத்தம்)\n            உரை(\"மொத்தம்: \" கூட்டு மொத்தம்)\n"
                       "            பொத்தான்(\"கூட்டு\", அழுத்தினால்(\n                மொத்தம் = மொத்தம் கூட்டு 1\n"
                       "            ))\n        )";
    // The button's label is drawn with draw_text as well, so it stays in the filtered record; it
    // holds neither of the texts looked for.
    std::vector<std::string> texts = {"draw_text"};
    std::string before = callsNamed(recordApp(body, {}, logic), texts);
    // The quotes on both sides make this match the bare number only: in the joined text a space,
    // not a quote, stands before the 1.
    EXPECT_NE(before.find("\"1\", "), std::string::npos) << before;
    EXPECT_NE(before.find("\"மொத்தம்: 1\", "), std::string::npos) << before;
    // The button lies under the two texts (22.4 each); its press runs in the first frame, the second shows it.
    std::string after = callsNamed(recordApp(body, FrameSetup().clickAt(20, 60).frameCount(2), logic), texts);
    EXPECT_NE(after.find("\"2\", "), std::string::npos) << after;
    EXPECT_NE(after.find("\"மொத்தம்: 2\", "), std::string::npos) << after;
}

// A text without a colour of its own reads on what lies under it: the page, a box, a dialog.
TEST(FrameText, ItsDefaultColourReadsOnItsSurface) {
    // A surface and the ink expected on it. The header holds the page's own settings and the body
    // places the text "அ", directly or inside a container that paints its own background.
    struct SurfaceCase {
        const char* name;
        std::string header;
        std::string body;
        const char* colour;
    };
    // The container rows pair a surface with a page of the opposite brightness, so a colour chosen
    // from the page instead of the nearest painted surface would fail: "#FFFFFF" on "#101820" must
    // give "#111111", and "#202020" on the white page "#ffffff".
    const std::vector<SurfaceCase> cases = {
        {"the page template's white page: dark text", "", "உரை(\"அ\")", "#111111"},
        {"a light page named by the header: dark text", "பின்னணி: \"#F5F5F5\"", "உரை(\"அ\")", "#111111"},
        {"a dark page: white text", "பின்னணி: \"#101820\"", "உரை(\"அ\")", "#ffffff"},
        {"a colour name: the header's table decides", "பின்னணி: \"கருப்பு\"", "உரை(\"அ\")", "#ffffff"},
        {"a dark box on the white page: white text", "",
         "பெட்டி(பெட்டி_பாணி(பின்னணி: \"#202020\"), உரை(\"அ\"))", "#ffffff"},
        {"a box painted directly on the dark page: dark text", "பின்னணி: \"#101820\"",
         "பெட்டி(பின்னணி: \"#FFFFFF\", உரை(\"அ\"))", "#111111"},
        {"a dialog's white box on the dark page: dark text", "பின்னணி: \"#101820\"",
         "எச்சரிக்கை(உரை(\"அ\"))", "#111111"},
        {"a card's white panel on the dark page: dark text", "பின்னணி: \"#101820\"", "அட்டை(உரை(\"அ\"))",
         "#111111"},
    };
    for (SurfaceCase const& c : cases) {
        // The header is passed even when it is empty, which is not the same as leaving it out:
        // with "" the page is white and its text "#111111", while pages built without this
        // argument expect "#ffffff" for a plain text.
        std::string calls =
            callsNamed(recordFrame(ui_test::webApp(c.body, "", c.header), FrameSetup().state("x", 1)), {"draw_text"});
        // Text and colour are neighbours among the arguments of draw_text, so looking for the pair
        // ties the colour to this text. Place, size and width are left unchecked, since they
        // differ from one container to the next.
        EXPECT_NE(calls.find(std::string("\"அ\", \"") + c.colour + "\""), std::string::npos) << c.name << "\n" << calls;
    }
}

// In a column the text's widest is the column's width and its place the column's cursor.
TEST(FrameText, InAColumnItTakesTheColumnsPlaceAndWidth) {
    // Two alignments meet here: the column's centres the room of the text, and the style's right
    // picks the end of that room as the anchor. So x is 187 + 26 = 213, and the widest width is
    // the 26 of that room, not the 400 of the page.
    std::string calls = recordApp(
        "நெடுவரிசை(சீரமைப்பு: மையம்)(\n            உரை(\"அஆ\", உரைபாணி(அளவு: 20, சீரமைப்பு: \"right\"))\n        )",
        FrameSetup().screen(400, 300));
    // 2 letters x 0.65 x 20 = 26 wide, 28 high: the column puts it at ((400 - 26) / 2, (300 - 28) / 2); the
    // text then ends at its right edge, 26 further.
    EXPECT_NE(calls.find("draw_text(213, 136, \"அஆ\", \"#ffffff\", 20, \"right\", \"normal\", 26)"), std::string::npos)
        << calls;
}

}  // namespace
