// The three fixed blocks of terminal text: version banner, console banner, web opening.
#include "driver/banners.h"

#include "driver/colours.h"

namespace {

const char* const kProductName = "இர்வம்";
const char* const kVersion = "0.3";

#ifdef __linux__
const char* const kPlatform = "Linux";
#else
const char* const kPlatform = "தெரியாத தளம்";
#endif

// The product name fills four terminal columns: இ ர் வ ம் (the virama
// takes none).
const int kProductNameColumns = 4;

const char* const kMotto[] = {
    "தமிழ் வாழ, தமிழில் நிரல் எழுதுவோம்!",
    "தொழில்நுட்பத்தின் ஒவ்வொரு துறையிலும் தமிழ் ஒலிக்கட்டும்.",
    "கணினியும் கற்கட்டும் நம் கன்னித்தமிழை!",
};

// Takes a string, not a char, because a box-drawing piece such as "─" is three bytes in UTF-8. A
// count of zero or less gives an empty string.
std::string repeat(std::string const& piece, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += piece;
    return result;
}

// The count must not be negative: the cast would turn it into a huge size, and the string
// constructor would throw.
std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

}  // namespace

void printVersionBanner(std::ostream& out) {
    const int boxWidth = 46;
    const int nameIndent = 18;
    out << "\n";
    out << colour::cyan << "  ┌" << repeat("─", boxWidth) << "┐\n";
    // Indent, name and trailing blanks must add up to the box width: 18 + 4 + 24 = 46. The name's
    // width comes from the constant because its byte length says nothing about columns.
    out << "  │" << blanks(nameIndent) << kProductName
        << blanks(boxWidth - nameIndent - kProductNameColumns) << "│\n";
    out << "  └" << repeat("─", boxWidth) << "┘\n" << colour::reset;
    out << "    " << colour::white << "பதிப்பு" << colour::reset
        << "      : தொழில்முறை_பதிப்பு - " << kVersion << "\n";
    out << "    " << colour::white << "தளம்" << colour::reset << "         : " << kPlatform
        << "\n\n";
    out << colour::green;
    for (const char* line : kMotto) out << "     " << line << "\n";
    out << colour::reset << "\n";
}

void printVornakBanner(std::string const& sourceFileName, bool building, std::ostream& out) {
    const int boxWidth = 56;
    std::string const title = building
        ? std::string(kProductName) + " தொகுப்பான் (பதிப்பு: " + kVersion + ")"
        : std::string(kProductName) + "  (பதிப்பு: " + kVersion + ")";
    // Written out by hand, not computed from the title, so a change to the product name, version
    // or wording calls for new numbers here. The building title is longer and gets fewer blanks.
    const int titleTrailingBlanks = building ? 13 : 19;

    out << "\n";
    out << colour::cyan << "  ┌" << repeat("─", boxWidth) << "┐" << colour::reset << "\n";
    // The border colour is closed and reopened around the title, which has a colour of its own;
    // the version banner keeps one colour through its whole box.
    out << colour::cyan << "  │" << colour::reset << blanks(13) << colour::yellow << title
        << colour::reset << blanks(titleTrailingBlanks) << colour::cyan << "│" << colour::reset
        << "\n";
    out << colour::cyan << "  └" << repeat("─", boxWidth) << "┘" << colour::reset << "\n\n";
    out << "  " << colour::green << "➜" << colour::reset << "  " << colour::white
        << "மூலக் கோப்பு" << colour::reset << "   :  " << colour::magenta << sourceFileName
        << colour::reset << "\n";
    if (building) {
        out << "  " << colour::green << "➜" << colour::reset << "  " << colour::white
            << "தொகுப்புப் பொறி" << colour::reset << " :  " << colour::yellow
            << "⚡ தனித்தனி இயந்திரக் குறியீடு (Native Binary)" << colour::reset << "\n";
    }
    out << colour::grey << "  " << repeat("-", boxWidth) << colour::reset << "\n\n";
    // Pushes the banner out now, so that it comes before anything written to the terminal by a
    // route other than this stream.
    out.flush();
}

void printWebOpening(std::ostream& out) {
    out << "🚀 இர்வம் - வலைத்தள உருவாக்கம் தொடங்குகிறது...\n";
    out << repeat("-", 55) << "\n";
    out << "⌛ உங்கள் நிரல் ஆழமாகப் பகுப்பாய்வு செய்யப்படுகிறது...    ";
    // The last line has no newline, so without a flush it could sit in the buffer while the work
    // it announces is already running.
    out.flush();
}
