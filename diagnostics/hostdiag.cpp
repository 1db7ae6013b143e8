// The reporter room: prints one framed, coloured diagnostic and ends the process.
#include "diagnostics/hostdiag.h"

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "diagnostics/visible_source_line.h"

namespace {

// ANSI select-graphic-rendition sequences; written even when output is not a terminal.
const char* const kRed = "\x1b[1;31m";
const char* const kBlue = "\x1b[1;34m";
const char* const kCyan = "\x1b[1;36m";
const char* const kYellow = "\x1b[1;93m";
const char* const kGreen = "\x1b[1;32m";
const char* const kDim = "\x1b[2;37m";
// A coloured stretch has to end with this sequence, because the terminal keeps the last colour it
// was given, even for text printed after the process has ended.
const char* const kReset = "\x1b[0m";

// The parentheses matter: they select the count-and-character constructor and give 60 hyphens.
// With braces the list constructor would win and make a two-character string, "<-", since 60 is
// the code of '<'.
const std::string kRule(60, '-');

// The standalone object speaks to the user more casually.
#ifdef IRVAM_HOSTDIAG_OBJECT
const char* const kMessageLabel = "       ╰── மச்சி, ";
#else
// The seven leading spaces put the corner directly under the bar of the excerpt rows, so the
// message appears to hang from the caret row above it.
const char* const kMessageLabel = "       ╰── குறிப்பு: ";
#endif

// Indexed by the category's value.
const char* const kCategoryWords[] = {
    "சொல் பிழை",            // lexical
    "இலக்கணப் பிழை",        // syntax
    "பொருள் பிழை",          // semantic
    "செயல்பாட்டுப் பிழை",   // operation
    "இயக்கநேரப் பிழை",      // run time
};
const char* const kUnknownCategoryWord = "பிழை";

// The first 20 cheer the programmer on; the last 30 are about the Tamil language.
const char* const kQuotes[] = {
    "நிரலாக்கம் என்பது ஒரு கலை; விடாமுயற்சியே அதன் தூரிகை.",
    "நிரலாக்கம் என்பது கணினியோடு நீ பேசும் ஒரு கவிதை.",
    "கணினி உன் கட்டளைக்கு அடிபணியும் வரை ஓயாதே.",
    "ஒவ்வொரு பிழையும் உன்னை ஒரு படி மேலே கொண்டு செல்லும் ஆசிரியர்.",
    "பிழையில்லாமல் நிரல் எழுதியவர் யாருமில்லை; திருத்தத் தெரிந்தவரே வல்லவர்.",
    "தோல்வி என்பது முடிவு அல்ல, அது அடுத்த முயற்சிக்கான பாடம்.",
    "பொறுமையாகப் படி; பிழைச் செய்தியே உனக்கு வழி சொல்லும்.",
    "தெளிவான சிந்தனையே தெளிவான நிரலின் தொடக்கம்.",
    "ஒரு வரியைத் திருத்து, ஒரு பாடம் கற்றுக்கொள், மீண்டும் ஓட்டிப் பார்!",
    "பிழைகளைத் தேடிக் களைவது நிரலாளரின் அன்றாடத் தவம்.",
    "இன்று நீ திருத்தும் பிழை நாளை உன் அனுபவமாகும்.",
    "முயற்சி திருவினையாக்கும்; மீண்டும் தொகுத்துப் பார்!",
    "சிறு சிறு படிகளாகப் பிரித்தால் பெரிய சிக்கலும் எளிதாகும்.",
    "கணினி ஒருபோதும் பொய் சொல்வதில்லை; அது சொல்வதைக் கவனமாகக் கேள்.",
    "விழுவது தவறல்ல, விழுந்தே கிடப்பதுதான் தவறு; எழுந்து மீண்டும் முயல்!",
    "ஒவ்வொரு பிழைத்திருத்தமும் உன் நிரலை மேலும் உறுதியாக்குகிறது.",
    "அவசரம் வேண்டாம்; நிதானமாக வாசித்தால் பிழை தானே தெரியும்.",
    "வெற்றி பெற்ற ஒவ்வொரு நிரலுக்குப் பின்னும் நூறு திருத்தங்கள் மறைந்திருக்கின்றன.",
    "நம்பிக்கையோடு தொடர்; உன் அடுத்த ஓட்டம் வெற்றியாகும்!",
    "பிழையைக் கண்டு அஞ்சாதே; அது உன்னைச் சிந்திக்க வைக்கும் நண்பன்.",
    "யாமறிந்த மொழிகளிலே தமிழ்மொழி போல் இனிதாவது எங்கும் காணோம்!",
    "தமிழுக்கும் அமுதென்று பேர்; அந்தத் தமிழ் இன்பத் தமிழ் எங்கள் உயிருக்கு நேர்!",
    "யாதும் ஊரே யாவரும் கேளிர் என்று உலகுக்கே சொன்னது தமிழ்.",
    "அகர முதல எழுத்தெல்லாம்; அதுபோல நிரலுக்கும் முதல் தெளிவான சிந்தனை.",
    "கற்றது கைம்மண் அளவு, கல்லாதது உலகளவு; கணினி உலகிலும் இது உண்மையே.",
    "இரண்டாயிரம் ஆண்டுகளுக்கு மேலாக வாழும் தமிழ், இன்று கணினியிலும் வாழ்கிறது!",
    "தொல்காப்பியர் இலக்கணம் வகுத்த மொழியில் நீ இப்போது நிரல் எழுதுகிறாய்.",
    "திருக்குறள் இரண்டே அடிகளில் உலகைச் சொன்னது; உன் நிரலும் சுருக்கமாக இருக்கட்டும்.",
    "எண்ணும் எழுத்தும் கண்ணெனத் தகும்; இன்று தமிழில் இரண்டும் நிரலாகின்றன.",
    "செம்மொழியாம் தமிழ்மொழியில் கணினிக்குக் கட்டளையிடுவது நமக்குப் பெருமை!",
    "யுனிகோடில் இடம் பெற்ற தமிழ் எழுத்துகள் உலகின் எந்தத் திரையிலும் மிளிர்கின்றன.",
    "வள்ளுவன் தன்னை உலகினுக்கே தந்து வான்புகழ் கொண்ட தமிழ்நாடு!",
    "சங்க இலக்கியம் காதலையும் வீரத்தையும் பாடியது; இனி தமிழ் நிரல்களும் பாடட்டும்.",
    "மெல்லத் தமிழினிச் சாகும் என்ற பேதையின் கூற்றைப் பொய்யாக்குவோம்; கணினியிலும் தமிழ் வளர்ப்போம்!",
    "உயிரும் மெய்யும் சேர்ந்து உயிர்மெய் ஆவது போல, சிந்தனையும் குறியீடும் சேர்ந்து நிரல் ஆகிறது.",
    "தனித்து நிற்கும் ஆய்த எழுத்தைப் போல, தமிழ் என்றும் தனித்துவம் கொண்டது.",
    "கல் தோன்றி மண் தோன்றாக் காலத்தே முன் தோன்றிய மூத்த குடி தமிழ்க்குடி!",
    "தமிழில் சிந்தித்துத் தமிழில் நிரல் எழுதுவது அறிவுக்கும் தாய்மொழிக்கும் செய்யும் மரியாதை.",
    "கணியன் பூங்குன்றனார் கண்ட ஒன்றுபட்ட உலகம் இன்று இணையத்தில் நிஜமாகிறது.",
    "தமிழ் எண்களான ௧, ௨, ௩ கூட இங்கே கணக்குப் போடும்!",
    "பன்னிரண்டு உயிரும் பதினெட்டு மெய்யும் கொண்ட தமிழ், ஒழுங்கான கட்டமைப்புக்கு முன்னோடி.",
    "கம்பன் கவியும் இளங்கோவின் காப்பியமும் பிறந்த மொழியில் உன் நிரலும் பிறக்கட்டும்.",
    "இயல், இசை, நாடகம் என முத்தமிழ்; இன்று அதோடு கணினித் தமிழும் சேர்கிறது!",
    "தாய்மொழியில் கற்பது ஆழமாகப் புரியும்; தாய்மொழியில் நிரல் எழுதுவதும் அப்படியே.",
    "ஓலைச்சுவடிகளிலிருந்து ஒளித்திரைகள் வரை பயணித்த மொழி தமிழ்!",
    "வாழ்க நிரந்தரம், வாழ்க தமிழ்மொழி, வாழிய வாழியவே!",
    "உலகின் மூத்த மொழிகளில் ஒன்றான தமிழ், புதிய தொழில்நுட்பத்துக்கும் இளமையாகவே இருக்கிறது.",
    "எண்ணித் துணிக கருமம் என்றார் வள்ளுவர்; நிரலையும் எண்ணியே எழுது.",
    "கணக்கிடும் அறிவைக் கணினி என்று அழகாகப் பெயரிட்டது தமிழ்.",
    "நிரலிலும் தமிழ், நினைவிலும் தமிழ், நம் கனவிலும் தமிழ்!",
};
// Adding or removing a quote stops the build until this number is changed too. It also guarantees
// that the list is not empty, which the draw relies on when it subtracts one from the size.
static_assert(std::size(kQuotes) == 50, "the report draws from exactly 50 quotes");

// Turns the category into a table index and checks both ends before reading. Value 4 gives the
// run-time word, while -1 or 5 falls back to the general word instead of reading outside the
// table. A new category therefore needs its word at the matching position in the table.
std::string categoryWord(பிழைவகை category) {
    const auto index = static_cast<int>(category);
    const bool known = index >= 0 && index < static_cast<int>(std::size(kCategoryWords));
    return known ? kCategoryWords[index] : kUnknownCategoryWord;
}

// Lines 0 to 9 get a leading zero so that the bar lines up with two-digit lines.
std::string lineNumberField(int line) {
    return std::string("    ") + (line > 9 ? "" : "0") + std::to_string(line);
}

void printDimRule() { std::cout << kDim << "  " << kRule << kReset << std::endl; }

void printHeading(const std::string& code, பிழைவகை category) {
    // Ends a line that earlier output left open, as printWebOpening does; after a finished line it
    // gives a blank one.
    std::cout << '\n';
    std::cout << kRed << kRule << kReset << std::endl;
    std::cout << "  🚨 [ " << kYellow << code << kReset << " ] :: " << kRed
              << categoryWord(category) << kReset << std::endl;
    std::cout << kRed << kRule << kReset << std::endl;
}

void printLocation(const std::string& fileName, int line) {
    std::cout << "  " << kBlue << "📂 கோப்பு  " << kReset << ": " << fileName << std::endl;
    // to_string keeps the number free of any digit grouping the stream's locale might add.
    std::cout << "  " << kBlue << "📍 இடம்    " << kReset << ": வரி " << std::to_string(line)
              << std::endl;
    printDimRule();
}

// No column is known, so the caret always stands in the same place.
void printSourceExcerpt(int line, const std::string& sourceLine, const std::string& message) {
    std::cout << kCyan << "  🔍 பிழை கண்டறியப்பட்ட பகுதி:" << kReset << std::endl;
    std::cout << lineNumberField(line) << " |  " << diagnostics::visibleSourceLine(sourceLine)
              << std::endl;
    // Seven spaces match the six columns of the number field plus the blank before its bar, so the
    // two bars stand under each other. A change to lineNumberField has to be repeated here and in
    // kMessageLabel.
    std::cout << "       |  " << kYellow << "        ▲" << kReset << std::endl;
    std::cout << kRed << kMessageLabel << message << kReset << std::endl;
    printDimRule();
}

void printFix(const std::string& fix) {
    std::cout << kGreen << "  💡 சரி செய்யும் முறை:" << kReset << std::endl;
    std::cout << "     " << fix << std::endl;
    printDimRule();
}

void printQuote() {
    std::cout << "  " << kYellow << "✨ \"" << ErrorHandler::பொன்மொழி_பெறு() << "\"" << kReset
              << std::endl;
    printDimRule();
    std::cout << std::endl;
}

// Tab is let through because it only adds space. Bytes from 0x80 up also pass, since they are
// parts of UTF-8 characters, and escaping them would make Tamil text unreadable.
bool isTerminalControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

// Writes the high four bits, then the low four, as hex digits. Escape, 0x1B, splits into 1 and 11
// and comes out as the four visible characters \x1b.
std::string escapedByte(unsigned char byte) {
    static const char kHexDigits[] = "0123456789abcdef";
    return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
}

// How a UTF-8 lead byte sizes its character; the first row whose lead the byte reaches applies.
struct LeadByteClass {
    unsigned char lowestLead;
    std::size_t length;
    int columns;
};
// The rows must stay in descending order of lead byte, because classOf takes the first match. The
// Tamil letter க starts with 0xE0, fails the 0xF0 row and stops at the three-byte one; were the
// 0x00 row first, every byte would count as a character of its own.
const LeadByteClass kLeadByteClasses[] = {
    {0xF0, 4, 2},  // emoji and other astral characters are drawn double wide
    {0xE0, 3, 1},  // Tamil letters and signs
    {0x80, 2, 1},
    {0x00, 1, 1},
};

const LeadByteClass& classOf(unsigned char lead) {
    for (const auto& leadClass : kLeadByteClasses) {
        if (lead >= leadClass.lowestLead) return leadClass;
    }
    return kLeadByteClasses[std::size(kLeadByteClasses) - 1];
}

}  // namespace

namespace diagnostics {

std::string visibleSourceLine(const std::string& line) {
    std::string shown;
    // Only a starting size: each escaped byte takes four characters instead of one, so the string
    // may still grow.
    shown.reserve(line.size());
    for (const char ch : line) {
        // Where char is signed, UTF-8 bytes are negative and would pass the "below 0x20" test, so
        // they are made unsigned before the check.
        const auto byte = static_cast<unsigned char>(ch);
        if (isTerminalControl(byte)) {
            shown += escapedByte(byte);
        } else {
            shown += ch;
        }
    }
    return shown;
}

}  // namespace diagnostics

namespace {
// A count rather than a flag, so that guards can nest: when an inner one ends, the depth drops
// from 2 to 1 and reports still throw. It is a plain int without locking, which is why guards and
// reports belong on one thread.
int g_recoverableDepth = 0;
}  // namespace

RecoverableReports::RecoverableReports() { ++g_recoverableDepth; }
RecoverableReports::~RecoverableReports() { --g_recoverableDepth; }
bool RecoverableReports::active() { return g_recoverableDepth > 0; }

// Prints all five parts first and only then decides how to end, so the user sees the same report
// in both modes. Neither branch returns, as [[noreturn]] promises; callers may rely on nothing
// after the call being run.
void ErrorHandler::அறிக்கை(பிழைவகை category, std::string code, std::string message,
                          std::string fileName, int line, std::string sourceLine,
                          std::string fix) {
    printHeading(code, category);
    printLocation(fileName, line);
    printSourceExcerpt(line, sourceLine, message);
    printFix(fix);
    printQuote();
    if (g_recoverableDepth > 0) {
        std::cout << std::flush;
        // Throwing unwinds the callers, so their local objects are destroyed on the way to the
        // handler. The std::exit below does not do that: it destroys static objects but skips the
        // locals of every active function.
        throw DiagnosticReported{};
    }
    std::exit(1);
}

std::string ErrorHandler::பொன்மொழி_பெறு() {
    // The list, the seed source and the generator are built on the first call and then kept. The
    // generator has to persist, because its advancing state is what makes later draws differ
    // without seeding again.
    static const std::vector<std::string> quotes(std::begin(kQuotes), std::end(kQuotes));
    static std::random_device rd;
    static std::mt19937 gen(rd());
    // Both bounds are inclusive, hence the minus one: with 50 quotes the index runs from 0 to 49.
    std::uniform_int_distribution<std::size_t> pick(0, quotes.size() - 1);
    return quotes[pick(gen)];
}

// Steps from lead byte to lead byte and adds up the columns from the table. For "aக🚨" it moves 1,
// 3 and 4 bytes and returns 1 + 1 + 2 = 4. Tamil vowel signs are characters of their own here, so
// "கா" counts as 2.
int ErrorHandler::visualWidth(std::string text) {
    int columns = 0;
    for (std::size_t position = 0; position < text.size();) {
        const LeadByteClass& leadClass = classOf(static_cast<unsigned char>(text[position]));
        // If the text ends in the middle of a character, this step passes the end and the loop
        // stops; the cut character is still counted, and nothing beyond the text is read.
        position += leadClass.length;
        columns += leadClass.columns;
    }
    return columns;
}
