// Unit tests of the diagnostics room: the catalogue, the report layout, quotes and widths.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "diagnostics/catalogue.h"
#include "diagnostics/error_codes.h"
#include "diagnostics/hostdiag.h"
#include "diagnostics/visible_source_line.h"

namespace {

// ---------------------------------------------------------------- catalogue

TEST(DiagnosticCatalogue, HoldsExactlyTheListedCodes) {
    // The codes are written out by hand instead of being taken from kErrorCodes, so a code dropped
    // from both the header and the catalogue is still noticed.
    const int codes[] = {
        101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 117, 118,
        201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212,
        221, 222, 223, 224, 225, 231, 232, 233, 234, 241, 242, 243, 244,
        251, 252, 253, 254, 261, 262, 263, 271, 272, 273, 281, 282, 291, 292,
        301, 302, 303, 304, 305, 311, 312, 313, 314, 315, 321, 322, 323, 324, 325,
        331, 332, 333, 334, 335, 341, 342, 343, 344, 351, 352, 353, 354,
        361, 362, 363, 371, 372, 381, 382, 399, 401, 402,
    };
    // Equal sizes and a hit for each code together prove that the two sets are the same: with 94
    // distinct codes found among 94 entries, no room is left for an unlisted one.
    ASSERT_EQ(std::size(codes), 94u);
    EXPECT_EQ(பிழை_அகராதி.size(), 94u);
    for (int code : codes) {
        EXPECT_EQ(பிழை_அகராதி.count("ஞவ-" + std::to_string(code)), 1u) << code;
    }
}

// The named codes and the catalogue agree both ways, and every constant of the
// header is in the list that the comparison uses.
TEST(DiagnosticCatalogue, NamedCodesAreExactlyItsCodes) {
    // Sets are compared, so the order of kErrorCodes does not matter.
    std::set<std::string> named(std::begin(kErrorCodes), std::end(kErrorCodes));
    std::set<std::string> catalogued;
    for (auto const& [code, entry] : பிழை_அகராதி) catalogued.insert(code);
    EXPECT_EQ(named, catalogued);

    // The header is read as text because compiled code cannot see a constant that was left out of
    // kErrorCodes. IRVAM_SOURCE_DIR has to be defined by the build.
    std::filesystem::path header = std::filesystem::path(IRVAM_SOURCE_DIR) / "diagnostics/error_codes.h";
    std::ifstream text(header);
    ASSERT_TRUE(text) << header;
    size_t defined = 0;
    for (std::string line; std::getline(text, line);) {
        // With start position 0, rfind can match at the beginning of the line alone, so a constant
        // counts when its definition starts in the first column of its own line.
        if (line.rfind("inline constexpr char k", 0) == 0) ++defined;
    }
    EXPECT_EQ(defined, std::size(kErrorCodes));
}

// A lookup may not trim, pad or normalise: one digit more or less, a leading zero, a trailing
// blank or another dash must each give no entry.
TEST(DiagnosticCatalogue, FindsOnlyExactWellFormedCodes) {
    const char* const misses[] = {
        "ஞவ-116",   // the gap in the lexical codes
        "ஞவ-1011", "ஞவ-20", "ஞவ-0201",
        "ஞவ201", "ஞவ–201",  // no hyphen; an en dash
        "ஞவ-201 ", "ஞவ-404", "NV-201", "",
    };
    for (const char* code : misses) {
        EXPECT_EQ(பிழை_அகராதி.count(code), 0u) << code;
    }
}

// Blanks count here: the one that ends ஞவ-301 and the one before the full stop of ஞவ-402 are part
// of the expected bytes, so tidying them in the catalogue makes this test fail.
TEST(DiagnosticCatalogue, TrickyMessagesAreExactToTheByte) {
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"ஞவ-301", "பூஜ்ஜியத்தால் வகுக்க முயற்சி "},  // trailing blank, no full stop
        {"ஞவ-302", "வகை மாற்றப் பிழை"},
        {"ஞவ-402", "வலைதளப் பண்புப் பிழை ."},
        {"ஞவ-102", "சரத்தை (String) நிறைவு செய்யும் '\"' விடுபட்டுள்ளது."},
        {"ஞவ-103", "எழுத்தை (Char) நிறைவு செய்யும் ''' விடுபட்டுள்ளது."},
        {"ஞவ-273", "இந்த வசதி இன்னும் சேர்க்கப்படவில்லை. அல்லது இந்தச் செயல்பாடு இன்னும் எழுதப்படவில்லை."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(பிழை_அகராதி.at(c.code).செய்தி, c.message) << c.code;
    }
    EXPECT_EQ(பிழை_அகராதி.at("ஞவ-402").தீர்வு,
              "இணைய_தலைப்பு மற்றும் சின்னம் ஆகியவற்றுக்கு உரை (String) வடிவில் மட்டுமே "
              "மதிப்பளிக்க வேண்டும்! எண்களைக் கொடுக்கக்கூடாது ( \"தலைப்பு\" என இரட்டை மேற்கோள் "
              "குறிக்குள் தரவும்).");
    EXPECT_EQ(பிழை_அகராதி.at("ஞவ-105").தீர்வு,
              "மேற்கோள் குறிக்குள் ஒரு எழுத்தைச் சேர்க்கவும் (உதாரணம்: 'அ').");
}

// The message alone cannot tell ஞவ-272 from ஞவ-323; the code is what leads to the right advice.
TEST(DiagnosticCatalogue, MissingParentSharesItsMessageButNotItsFix) {
    const பிழைதகவல் structure = பிழை_அகராதி.at("ஞவ-272");
    const பிழைதகவல் runTime = பிழை_அகராதி.at("ஞவ-323");
    EXPECT_EQ(structure.செய்தி, "பெற்றோர் கட்டமைப்பு இல்லை.");
    EXPECT_EQ(runTime.செய்தி, structure.செய்தி);
    EXPECT_NE(runTime.தீர்வு, structure.தீர்வு);
}

// Every fix is printed as one line under its heading, so none may be empty or span lines.
TEST(DiagnosticCatalogue, EveryFixIsOneFinishedLine) {
    for (const auto& [code, entry] : பிழை_அகராதி) {
        const std::string& fix = entry.தீர்வு;
        // This one stops the test instead of going on, because back() below is undefined on an
        // empty string.
        ASSERT_FALSE(fix.empty()) << code;
        EXPECT_EQ(fix.find('\n'), std::string::npos) << code;
        EXPECT_TRUE(fix.back() == '.' || fix.back() == '!') << code;
        EXPECT_EQ(entry.செய்தி.find('\n'), std::string::npos) << code;
    }
}

// ---------------------------------------------------------------- quotes

// Enough draws that missing any one of 50 equally likely quotes is practically impossible.
const std::set<std::string>& drawnQuotes() {
    // Filled on the first call and kept for the life of the process, so the 5000 draws are paid
    // for once. A given quote among 50 is missed with a chance of 0.98 to the power 5000, roughly
    // 1 in 10 to the power 44.
    static const std::set<std::string> quotes = [] {
        std::set<std::string> seen;
        for (int draw = 0; draw < 5000; ++draw) seen.insert(ErrorHandler::பொன்மொழி_பெறு());
        return seen;
    }();
    return quotes;
}

// The sizes are compared first because the subtraction is unsigned and would wrap round when the
// tail is longer than the text.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(DiagnosticQuotes, DrawsEveryOneOfFiftyFinishedLines) {
    const auto& quotes = drawnQuotes();
    EXPECT_EQ(quotes.size(), 50u);
    for (const char* known : {"நிரலாக்கம் என்பது ஒரு கலை; விடாமுயற்சியே அதன் தூரிகை.",
                              "நிரலாக்கம் என்பது கணினியோடு நீ பேசும் ஒரு கவிதை.",
                              "கணினி உன் கட்டளைக்கு அடிபணியும் வரை ஓயாதே."}) {
        EXPECT_EQ(quotes.count(known), 1u) << known;
    }
    for (const std::string& quote : quotes) {
        EXPECT_TRUE(endsWith(quote, ".") || endsWith(quote, "!")) << quote;
        // A line break would split the quote's row in the report, and a double quote would clash
        // with the pair that surrounds it there.
        EXPECT_EQ(quote.find_first_of("\n\""), std::string::npos) << quote;
    }
}

// ---------------------------------------------------------------- report

const std::string kRed = "\x1b[1;31m";
// The colours are spelled as raw escape sequences, so a changed colour in the report fails the
// byte comparison.
const std::string kBlue = "\x1b[1;34m";
const std::string kCyan = "\x1b[1;36m";
const std::string kYellow = "\x1b[1;93m";
const std::string kGreen = "\x1b[1;32m";
const std::string kDim = "\x1b[2;37m";
const std::string kReset = "\x1b[0m";
const std::string kRule(60, '-');

// One report to print. The first four fields go to the reporter and the last three are what it
// should make of them; the table fills them by position, so their order matters.
struct ReportCase {
    int category;
    int line;
    std::string sourceLine;
    std::string fix;
    // What the report must show for them.
    std::string categoryWord;
    // Four blanks, then the line number padded to two digits: 7 gives "    07", while 100 gives "
    // 100" and pushes the bar one column to the right.
    std::string numberField;
    std::string shownSource;
};

const std::string kCode = "ஞவ-201";
const std::string kMessage = "தனித்து நிற்கும் கோவை (Standalone Expression).";
const std::string kFile = "சோதனை.இர்வம்";

// Builds the report up to the quote. The quote is drawn at random, so the whole text cannot be
// known beforehand; the test compares this head and kAfterQuote exactly and looks up what lies
// between them.
std::string expectedBeforeQuote(const ReportCase& c) {
    return "\n" +
           kRed + kRule + kReset + "\n" +
           "  🚨 [ " + kYellow + kCode + kReset + " ] :: " + kRed + c.categoryWord + kReset + "\n" +
           kRed + kRule + kReset + "\n" +
           "  " + kBlue + "📂 கோப்பு  " + kReset + ": " + kFile + "\n" +
           "  " + kBlue + "📍 இடம்    " + kReset + ": வரி " + std::to_string(c.line) + "\n" +
           kDim + "  " + kRule + kReset + "\n" +
           kCyan + "  🔍 பிழை கண்டறியப்பட்ட பகுதி:" + kReset + "\n" +
           c.numberField + " |  " + c.shownSource + "\n" +
           "       |  " + kYellow + "        ▲" + kReset + "\n" +
           kRed + "       ╰── குறிப்பு: " + kMessage + kReset + "\n" +
           kDim + "  " + kRule + kReset + "\n" +
           kGreen + "  💡 சரி செய்யும் முறை:" + kReset + "\n" +
           "     " + c.fix + "\n" +
           kDim + "  " + kRule + kReset + "\n";
}

const std::string kAfterQuote = kDim + "  " + kRule + kReset + "\n" + "\n";

std::string quoteLine(const std::string& quote) {
    return "  " + kYellow + "✨ \"" + quote + "\"" + kReset + "\n";
}

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, which
// the size check in the layout test then rejects.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the report in a child process with standard output sent to a file; returns that file.
// The child is forked (the default death-test style), so it inherits the path chosen here.
std::string reportOutput(const ReportCase& c) {
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::string path = ::testing::TempDir() + "diagnostic_report_" +
                             std::to_string(::getpid()) + ".txt";
    // Without this, a child that wrote nothing could leave an old report to be read as its own.
    std::remove(path.c_str());
    // The reporter has to end the process itself with status 1; if it returned, the check would
    // fail. The child flushes before dup2 so that text buffered earlier does not land in the
    // report file. The empty pattern accepts whatever goes to standard error.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDOUT_FILENO);
            ErrorHandler::அறிக்கை(static_cast<பிழைவகை>(c.category), kCode, kMessage, kFile,
                                 c.line, c.sourceLine, c.fix);
        },
        ::testing::ExitedWithCode(1), "");
    std::string output = readFile(path);
    std::remove(path.c_str());
    return output;
}

TEST(DiagnosticReport, IsLaidOutByteForByte) {
    // Categories 0 to 4 have their own words; 9 and -1 lie outside them and must fall back to the
    // plain word for an error.
    const ReportCase cases[] = {
        {0, 7, "அச்சிடு x", "வை.", "சொல் பிழை", "    07", "அச்சிடு x"},
        {1, 12, "\tx = 1", "சேர்.", "இலக்கணப் பிழை", "    12", "\tx = 1"},
        {2, 9, "y", "பார்.", "பொருள் பிழை", "    09", "y"},
        // Nothing to show: the field and the bar stand alone, the fix line holds five blanks.
        {3, 0, "", "", "செயல்பாட்டுப் பிழை", "    00", ""},
        {4, 100, "z", "எழுது.", "இயக்கநேரப் பிழை", "    100", "z"},
        // A source line must not be able to drive the terminal.
        {9, 3, "a\x1b[2J\rb\x7f", "நீக்கு.", "பிழை", "    03", "a\\x1b[2J\\x0db\\x7f"},
        {-1, 1, "w", "பார்.", "பிழை", "    01", "w"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category) + ", line " + std::to_string(c.line));
        const std::string output = reportOutput(c);
        const std::string before = expectedBeforeQuote(c);

        // Stops here on a short output, since the length of the middle part is an unsigned
        // difference that would wrap below zero.
        ASSERT_GE(output.size(), before.size() + kAfterQuote.size());
        EXPECT_EQ(output.substr(0, before.size()), before);
        EXPECT_TRUE(endsWith(output, kAfterQuote));

        const std::string middle = output.substr(
            before.size(), output.size() - before.size() - kAfterQuote.size());
        // The child draws its own quote, so the row is compared with each quote known from the
        // draws, wrapped as the report wraps it.
        const bool isOneOfTheQuotes = std::any_of(
            drawnQuotes().begin(), drawnQuotes().end(),
            [&](const std::string& quote) { return middle == quoteLine(quote); });
        EXPECT_TRUE(isOneOfTheQuotes) << middle;
    }
}

// ---------------------------------------------------------------- helpers

TEST(DiagnosticSourceLine, EscapesTerminalControlsOnly) {
    // Both fields are std::string and not C strings because one line holds a zero byte, which
    // would end a C string early.
    struct Case {
        std::string line;
        std::string shown;
    };
    // Control bytes and 0x7f turn into \x and two lower-case hex digits, so a carriage return
    // becomes \x0d. A tab, a backslash and UTF-8 letters pass unchanged.
    const Case cases[] = {
        {"அச்சிடு \"வணக்கம்\"", "அச்சிடு \"வணக்கம்\""},
        {"\tx = 1 \\ 😀", "\tx = 1 \\ 😀"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\r\n\x1f", "\\x0d\\x0a\\x1f"},
        {"del\x7f", "del\\x7f"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(diagnostics::visibleSourceLine(c.line), c.shown) << c.shown;
    }
}

TEST(DiagnosticWidth, CountsTerminalColumns) {
    struct Case {
        std::string text;
        int columns;
    };
    // A sequence of up to three bytes counts as one column and a four-byte one as two. Signs count
    // like letters: the Tamil word is three letters, a vowel sign and a dot, hence 5.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"தமிழ்", 5},    // five 3-byte letters and signs
        {"😀", 2},
        {"a😀é", 4},     // 1 + 2 + 1 for a 2-byte letter
        {"\xe0\xae", 1},  // a cut-off sequence still counts once, without reading past the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorHandler::visualWidth(c.text), c.columns) << c.text;
    }
}

}  // namespace
