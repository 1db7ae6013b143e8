// Benchmark programs: functions with conditions, loops, lists and text joins, and a web application of cards.
#include "bench/source_generator.h"

#include <sstream>
#include <vector>

namespace {

// One function of nine lines, the empty last one included. The index goes into its name, so
// repeated functions never share a name.
std::vector<std::string> functionLines(size_t index) {
    const std::string n = std::to_string(index);
    return {
        "செயல் கணக்கு_" + n + "(அ, ஆ):",
        "    மொத்தம் = அ கூட்டு ஆ பெருக்கு " + n,
        "    எண்கள் = [1, 2, 3.5, " + n + "]",
        "    எனில் மொத்தம் பெரிது 10:",
        "        அச்சிடு \"பெரியது: \" கூட்டு மொத்தம்  ஃ ஒரு குறிப்பு",
        "    இல்லை:",
        "        மொத்தம் = மொத்தம் பெருக்கு 2",
        "    திரும்பு மொத்தம்",
        "",
    };
}

// Leaves three brackets open: the application, its body and the column that the cards are written
// into.
const std::vector<std::string> kWebAppOpening = {
    "வலைதளம் பெரியகடை(",
    "    தலைமை(இணைய_தலைப்பு: \"பெரிய கடை\", பின்னணி: \"#FFFFFF\", சின்னம்: \"கடை.png\")",
    "    குமரி(",
    "        நெடுவரிசை(",
};

// The first two brackets close the column and the body, the last one the application. The logic
// part between them defines the function that each card's button calls.
const std::vector<std::string> kWebAppClosing = {
    "        )",
    "    )",
    "    வரையறை(",
    "        வண்டி = 0",
    "        செயல் வாங்கு(எண்):",
    "            வண்டி = வண்டி கூட்டு எண்",
    "    )",
    ")",
};

// One product: a card holding its name, price and a button, as learners write them.
std::vector<std::string> cardLines(size_t index) {
    const std::string n = std::to_string(index);
    return {
        "            அட்டை(",
        "                நெடுவரிசை(",
        "                    உரை(\"பொருள் " + n + "\", அளவு: 18, நிறம்: \"#333333\")",
        "                    கிடைவரிசை(",
        "                        உரை(\"விலை: " + n + "\")",
        "                        பொத்தான்(\"வாங்கு\", அழுத்தினால்: வாங்கு(" + n + "))",
        "                    )",
        "                )",
        "            )",
    };
}

// Each entry becomes one line with its own newline, so a vector's size is the number of lines it
// adds.
void appendLines(std::string& program, std::vector<std::string> const& lines) {
    for (const std::string& line : lines) program += line + "\n";
}

}  // namespace

// The size is checked before each function and in bytes, not characters. The result is therefore
// never short of the request and exceeds it by less than one function; 0 gives an empty program.
std::string generateProgramOfBytes(size_t bytes) {
    std::string program;
    for (size_t index = 0; program.size() < bytes; ++index) {
        for (const std::string& line : functionLines(index)) program += line + "\n";
    }
    return program;
}

std::string generateProgramOfLines(size_t lines) {
    std::string program;
    size_t written = 0;
    for (size_t index = 0;; ++index) {
        const std::vector<std::string> function = functionLines(index);
        // Stops before a function that would pass the count. For 100000 lines, 11111 functions
        // fill 99999 and one assignment fills the last.
        if (written + function.size() > lines) break;
        for (const std::string& line : function) program += line + "\n";
        written += function.size();
    }
    // Whole functions only, then single assignments up to the exact count.
    for (; written < lines; ++written) program += "மதிப்பு = " + std::to_string(written) + "\n";
    return program;
}

std::string generateWebAppOfLines(size_t lines) {
    std::string program;
    appendLines(program, kWebAppOpening);
    // The closing lines are counted before they are written, so that the cards leave room for
    // them: 4 + 8 = 12 lines are taken from the start. For 100000 lines, 11109 cards bring the
    // count to 99993 and seven single texts fill the rest.
    size_t written = kWebAppOpening.size() + kWebAppClosing.size();
    for (size_t index = 0;; ++index) {
        const std::vector<std::string> card = cardLines(index);
        if (written + card.size() > lines) break;
        appendLines(program, card);
        written += card.size();
    }
    // Whole cards only, then one-line texts up to the exact count.
    for (; written < lines; ++written) program += "            உரை(\"வரி " + std::to_string(written) + "\")\n";
    appendLines(program, kWebAppClosing);
    return program;
}
