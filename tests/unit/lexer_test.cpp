// Lexer: keyword lookup, line structure, token readings, line numbers and lexical diagnostics.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lexer/keywords.h"
#include "lexer/lexer.h"
#include "tests/unit/support/diagnostic_capture.h"

namespace {

// Turns a token kind into the short label used in the expected strings below. For punctuation the
// label is the character itself, which is what lets render leave the text out.
std::string kindName(TokenType type) {
    static const std::map<TokenType, std::string> names = {
        {TokenType::KEYWORD, "KW"},      {TokenType::IDENTIFIER, "ID"},   {TokenType::NUMBER, "NUM"},
        {TokenType::STRING, "STR"},      {TokenType::CHAR, "CHAR"},       {TokenType::BOOLEAN, "BOOL"},
        {TokenType::PRIVATE, "PRIV"},    {TokenType::PERCENTAGE, "PCT"},  {TokenType::OPERATOR, "OP"},
        {TokenType::LPAREN, "("},        {TokenType::RPAREN, ")"},        {TokenType::COLON, ":"},
        {TokenType::QUESTION, "?"},      {TokenType::DOT, "."},           {TokenType::LBRACKET, "["},
        {TokenType::RBRACKET, "]"},      {TokenType::LBRACE, "{"},        {TokenType::RBRACE, "}"},
        {TokenType::INDENT, "IND"},      {TokenType::DEDENT, "DED"},      {TokenType::NEWLINE, "NL"},
        {TokenType::COMMA, ","},         {TokenType::ASSIGN, "="},        {TokenType::STAR, "*"},
        {TokenType::END_OF_FILE, "EOF"}, {TokenType::COMPOUND_ASSIGN, "CA"},
    };
    auto found = names.find(type);
    // A kind with no row in the map shows as K and its number, so expectations can still pin it:
    // the word of kind 93 renders as K93(...) and the one of kind 101 as K101(...).
    return found != names.end() ? found->second : "K" + std::to_string(kindNumber(type));
}

// Renders a token list compactly: punctuation by itself, other kinds with their text;
// NEWLINE, INDENT and DEDENT show their text only when it is not the usual one.
std::string render(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& token : tokens) {
        if (!out.empty()) out += ' ';
        const std::string name = kindName(token.type);
        out += name;
        // A comma token has label and text both equal to a comma and prints once, while an
        // identifier x prints as ID(x).
        const bool plainPunctuation = name == token.text;
        // The usual text is two characters, a backslash and the letter n, not a line feed. A
        // NEWLINE made by a semicolon has another text and so shows as NL(;). INDENT and DEDENT
        // keep their width in view, as in IND(4) and DED(0).
        const bool plainNewline = token.type == TokenType::NEWLINE && token.text == "\\n";
        if (!plainPunctuation && !plainNewline && token.type != TokenType::END_OF_FILE) {
            out += "(" + token.text + ")";
        }
    }
    return out;
}

std::string renderWithLines(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& token : tokens) {
        if (!out.empty()) out += ' ';
        out += render({token}) + "@" + std::to_string(token.line);
    }
    return out;
}

// Every call builds a new Lexer, so no indentation levels or line counts carry over between cases.
// Sources with a lexical error are expected to end the process with status 1, which is why the
// diagnostic tests call this inside runInChild.
std::vector<Token> lex(const std::string& source) { return Lexer(source, "சோதனை.இர்வம்").tokenize(); }

// The kind is held as a plain number, so a shift in the numbering of the enum fails the test even
// if every name still matches.
struct KindCase {
    const char* word;
    int kind;
};

// Several words may share one kind, as the three with 137 do, and a dotted word is looked up
// whole: நிகழ்நேர.தரவுபடி gives 101 while நிகழ்நேர alone gives 1. Words with 0 include அச்சிடு,
// which lexes as KW; words with 1 include நிகழ்நேர, which lexes as ID.
TEST(LexerKeywords, LookupFollowsTheFixedOrder) {
    const KindCase cases[] = {
        {"இணை", 0},        {"வகை", 0},          {"நிறம்", 57},       {"அகலம்", 36},
        {"உயரம்", 35},      {"வளைவு", 43},        {"ஒன்றுசேர்", 137},  {"ஒன்றுகழி", 137},
        {"உரைசீரமைப்பு", 1}, {"அடையாளம்", 1},      {"மூலம்", 0},        {"எழுத்துரு", 54},
        {"புதுப்பி", 80},    {"சுட்டி_மேல்", 106},  {"நிலைமை", 106},     {"நிகழ்நேர.தரவுபடி", 101},
        {"நிகழ்நேர.தரவுஅழி", 100}, {"Scrollbar", 1}, {"நிகழ்நேர", 1},    {"அச்சிடு", 0},
        {"ரகசியம்", 6},      {"மெய்", 5},          {"எதிர்இருமை", 133}, {"மிகை", 139},
        {"குறை", 140},       {"கூட்டு", 8},         {"வேஇசேர்", 137},    {"வலைதளம்", 19},
        {"அசைவூட்டம்", 102},  {"விரிந்து_மாறு", 129}, {"எனில்", 0},        {"பேட்ஜ்", 93},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(kindNumber(lookupKeywordKind(c.word)), c.kind) << c.word;
    }
}

// The tables and the named kinds agree: every row's kind has a name, and every
// named kind of the web and animation ranges has a word.
TEST(LexerKeywords, TablesAndNamedKindsAgree) {
    // Collects the kinds that the rows lead to, so that the second loop can check the opposite
    // direction, from named kind back to word.
    std::set<TokenType> reached;
    for (auto const& [word, kind] : keywordRows()) {
        EXPECT_NE(tokenTypeName(kind), nullptr) << word << " " << kindNumber(kind);
        reached.insert(kind);
    }
    // Walks the numbers from the first web kind to the last animation kind, both included. Numbers
    // without a name are gaps in the enum and need no word.
    for (int number = kindNumber(kFirstWebWord); number <= kindNumber(kLastAnimationWord); ++number) {
        TokenType kind = static_cast<TokenType>(number);
        if (tokenTypeName(kind) != nullptr) {
            EXPECT_EQ(reached.count(kind), 1u) << tokenTypeName(kind);
        }
    }
    // These words sit at the border of the two ranges: the lookup test gives 101 for the second
    // web word and 102 for the first animation word, so a range bound moved by one shows up here.
    EXPECT_TRUE(isWebWord(lookupKeywordKind("வலைதளம்")));
    EXPECT_TRUE(isWebWord(lookupKeywordKind("நிகழ்நேர.தரவுபடி")));
    EXPECT_TRUE(isAnimationWord(lookupKeywordKind("அசைவூட்டம்")));
    EXPECT_TRUE(isAnimationWord(lookupKeywordKind("விரிந்து_மாறு")));
    EXPECT_FALSE(isWebWord(lookupKeywordKind("அசைவூட்டம்")));
}

// The source is a std::string because some cases hold a NUL byte. Those are built with an explicit
// length, such as 11 for the one with a NUL after b, since a plain literal would be cut at the
// NUL.
struct StreamCase {
    const char* name;
    std::string source;
    const char* tokens;
};

// INDENT carries the new width and DEDENT the width returned to, one token per closed level:
// falling from 8 to 0 through 4 gives DED(4) DED(0), but at the end of the text each open level
// closes with DED(0). A semicolon acts as a line end, so blanks after it count as indentation: ";
// b" opens width 1, and ";c" inside a block closes it. Width alone opens a level, even within
// brackets, and a last line without a line feed gets no NEWLINE.
TEST(LexerLineStructure, TokenStreams) {
    const StreamCase cases[] = {
        {"empty text", "", "EOF"},
        {"no final line feed", "x = 1", "ID(x) = NUM(1) EOF"},
        {"one block", "எனில் x:\n    அச்சிடு x\ny = 2\n",
         "KW(எனில்) ID(x) : NL IND(4) KW(அச்சிடு) ID(x) NL DED(0) ID(y) = NUM(2) NL EOF"},
        {"tab opens width 4", "எனில் x:\n\tஅச்சிடு x\n",
         "KW(எனில்) ID(x) : NL IND(4) KW(அச்சிடு) ID(x) NL DED(0) EOF"},
        {"dedent two levels at once", "a:\n    b:\n        c\nd\n",
         "ID(a) : NL IND(4) ID(b) : NL IND(8) ID(c) NL DED(4) DED(0) ID(d) NL EOF"},
        {"open levels at end close with 0", "a:\n    b:\n        c",
         "ID(a) : NL IND(4) ID(b) : NL IND(8) ID(c) DED(0) DED(0) EOF"},
        {"blank and comment lines make no token", "a\n\n   \nஃ குறிப்பு\n        ஃ ஆழமான குறிப்பு\nb\n",
         "ID(a) NL ID(b) NL EOF"},
        {"comment after tokens", "a ஃ குறிப்பு\nb", "ID(a) NL ID(b) EOF"},
        {"deeper block comment opens no level", "a\n        ஃஃ x ஃஃ b\n", "ID(a) NL ID(b) NL EOF"},
        {"block comment joins lines", "a ஃஃ one\ntwo\nthree ஃஃ b\nc", "ID(a) ID(b) NL ID(c) EOF"},
        {"semicolon without blank keeps the level", "a = 1;b = 2", "ID(a) = NUM(1) NL(;) ID(b) = NUM(2) EOF"},
        {"semicolon with blank opens width 1", "a = 1; b = 2",
         "ID(a) = NUM(1) NL(;) IND(1) ID(b) = NUM(2) DED(0) EOF"},
        {"semicolon closes a block", "a:\n    b;c\n", "ID(a) : NL IND(4) ID(b) NL(;) DED(0) ID(c) NL EOF"},
        {"brackets over lines keep line structure", "x = [1,\n    2]\n",
         "ID(x) = [ NUM(1) , NL IND(4) NUM(2) ] NL DED(0) EOF"},
        {"NUL ends the text", std::string("a:\n    b\0c\n", 11), "ID(a) : NL IND(4) ID(b) DED(0) EOF"},
        {"NUL after blanks", std::string("a  \0b", 5), "ID(a) EOF"},
        {"last line only blanks", "a:\n    b\n        ", "ID(a) : NL IND(4) ID(b) NL DED(0) EOF"},
        {"trailing blanks after tokens", "a:\n    b   ", "ID(a) : NL IND(4) ID(b) DED(0) EOF"},
        {"only indentation", "        \n\t\n    ", "EOF"},
        {"first line indented", "    a\n", "IND(4) ID(a) NL DED(0) EOF"},
    };
    for (const StreamCase& c : cases) {
        EXPECT_EQ(render(lex(c.source)), c.tokens) << c.name;
    }
}

TEST(LexerLineStructure, WindowsLineEndsMeanTheSame) {
    const std::string unix = "எனில் x:\n    அச்சிடு \"அ\nஆ\"\n\n    y = 1\nz\n";
    std::string windows;
    // Every line feed is replaced, including the one inside the string literal, so the comparison
    // also requires the carriage return to vanish from the string's text and the line numbers to
    // stay the same.
    for (char c : unix) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(renderWithLines(lex(windows)), renderWithLines(lex(unix)));
}

// The dot is read by context: "7." keeps it as part of the number, a Tamil digit followed by a dot
// gives two tokens, and a dotted keyword holds together only without blanks around the dot.
// Escapes stay in the string's text as written, backslash included.
TEST(LexerTokens, Readings) {
    const StreamCase cases[] = {
        {"char of two letters", "'அஆ'", "CHAR(அஆ) EOF"},
        {"string keeps escapes", "\"a\\\"b\" c", "STR(a\\\"b) ID(c) EOF"},
        {"numbers", "12 3.5 7. ௧௨ 50% ௫௦%", "NUM(12) NUM(3.5) NUM(7.) NUM(௧௨) PCT(50%) PCT(௫௦%) EOF"},
        {"tamil number then dot", "௧.x", "NUM(௧) . ID(x) EOF"},
        {"arrow and assign", "a => b = c", "ID(a) OP(=>) ID(b) = ID(c) EOF"},
        {"punctuation", "(){}[],.:?*", "( ) { } [ ] , . : ? * EOF"},
        {"realtime word is one token", "நிகழ்நேர.தரவுபடி", "K101(நிகழ்நேர.தரவுபடி) EOF"},
        {"realtime with blanks splits", "நிகழ்நேர . தரவுபடி", "ID(நிகழ்நேர) . ID(தரவுபடி) EOF"},
        {"ascii word ends at non-word byte", "x5.y", "ID(x5) . ID(y) EOF"},
        {"x then 5 is not glued", "x 5", "ID(x) NUM(5) EOF"},
        {"responsive is a word", "ரெஸ்பான்சிவ்", "ID(ரெஸ்பான்சிவ்) EOF"},
        {"zero width space joins a word", "அ\u200Bஆ", "ID(அ\u200Bஆ) EOF"},
        {"grantha vocabulary words", "காஸ் அதிர்ஷ்ட_எண் பேட்ஜ் ஜேசன்_மதிப்பு ஸ்க்ரோல்",
         "ID(காஸ்) KW(அதிர்ஷ்ட_எண்) K93(பேட்ஜ்) ID(ஜேசன்_மதிப்பு) ID(ஸ்க்ரோல்) EOF"},
        {"three-character names skip the typo check", "பிட", "ID(பிட) EOF"},
    };
    for (const StreamCase& c : cases) {
        EXPECT_EQ(render(lex(c.source)), c.tokens) << c.name;
    }
}

TEST(LexerTokens, LineNumbers) {
    EXPECT_EQ(renderWithLines(lex("a\nb")), "ID(a)@1 NL@1 ID(b)@2 EOF@2");
    EXPECT_EQ(renderWithLines(lex("x = \"one\ntwo\"\ny")), "ID(x)@1 =@1 STR(one\ntwo)@2 NL@2 ID(y)@3 EOF@3");
    EXPECT_EQ(renderWithLines(lex("a:\n    b\n")), "ID(a)@1 :@1 NL@1 IND(4)@2 ID(b)@2 NL@2 DED(0)@3 EOF@3");
    EXPECT_EQ(renderWithLines(lex("a ஃஃ\n\nஃஃ b")), "ID(a)@1 ID(b)@3 EOF@3");
}

// Pairs a source with the code and the line, counted from 1, that its report must give.
struct DiagnosticCase {
    const char* name;
    std::string source;
    const char* code;
    int line;
};

TEST(LexerDiagnostics, EachCodeAtItsLine) {
    const DiagnosticCase cases[] = {
        {"unknown character", "a\nb + c", "ஞவ-101", 2},
        {"greater-than after assign", "a = >", "ஞவ-101", 1},
        {"unterminated string", "a\nb = \"abc\nd\n", "ஞவ-102", 2},
        {"unterminated char", "c = 'அ\n", "ஞவ-103", 1},
        {"char at end", "c = '", "ஞவ-103", 1},
        {"two dots", "\n\nx = 1.2.3", "ஞவ-104", 3},
        {"empty char", "c = ''", "ஞவ-105", 1},
        {"dependent sign first", "x = \u0BBFஅ", "ஞவ-106", 1},
        {"name starts with digits", "12abc", "ஞவ-108", 1},
        {"number then dot letter", "5.x", "ஞவ-108", 1},
        {"tamil digits then letter", "௧அ", "ஞவ-108", 1},
        {"ascii then tamil digit", "x = 12௩", "ஞவ-109", 1},
        {"tamil then ascii digit", "x = ௧2", "ஞவ-109", 1},
        {"tab then spaces", "a:\n\t  b\n", "ஞவ-110", 2},
        {"blank line of space and tab", "a\n \t\nb", "ஞவ-110", 2},
        {"between levels", "a:\n    b:\n        c\n      d\n", "ஞவ-111", 4},
        {"keyword split by blank", "x = 1\ny = 2\nஅச்சி டு \"x\"\n", "ஞவ-112", 3},
        {"typo by replacement", "நிலா = 1", "ஞவ-113", 1},
        {"typo by insertion", "\nசுற்றி = 1", "ஞவ-113", 2},
        {"long vowel after vowel", "ஆா = 1", "ஞவ-114", 1},
        {"grantha letter", "ஜன்னல் = 1", "ஞவ-115", 1},
        {"zero width joiner", "அ\u200Dஆ = 1", "ஞவ-117", 1},
        {"open block comment", "a\nஃஃ never closed\nb", "ஞவ-118", 2},
        {"after a long string", "x = \"a\nb\nc\"\n+", "ஞவ-101", 4},
    };
    for (const DiagnosticCase& c : cases) {
        // The lexer ends the process on an error, so it runs in a child; the tokens are dropped
        // and only the exit status and the output are examined.
        const CapturedExit result = runInChild([&] { lex(c.source); });
        EXPECT_EQ(result.exitStatus, 1) << c.name;
        EXPECT_EQ(result.reportedCode(), c.code) << c.name;
        EXPECT_EQ(result.reportedLine(), c.line) << c.name;
    }
}

TEST(LexerDiagnostics, ReportShowsTheLineWhereTheBlockCommentBegan) {
    const CapturedExit result = runInChild([] { lex("a ஃஃ open\nclose ஃஃ +"); });
    EXPECT_EQ(result.reportedCode(), "ஞவ-101");
    EXPECT_EQ(result.reportedLine(), 2);
    EXPECT_NE(result.output.find(" |  a ஃஃ open\n"), std::string::npos);
}

// Code points, as the typing check counts characters.
std::vector<std::string> codePoints(std::string const& word) {
    // Vowel signs and the pulli count as characters of their own, so அச்சிடு has 7 points in 21
    // bytes.
    std::vector<std::string> points;
    for (size_t at = 0; at < word.size();) {
        // The length is capped at the bytes left, so a sequence cut off at the end of the word
        // yields a shorter last piece and the loop stops exactly at the end.
        const size_t length = std::min<size_t>(getUTF8SequenceLength(word[at]), word.size() - at);
        points.push_back(word.substr(at, length));
        at += length;
    }
    return points;
}

// Reverses codePoints, giving back the same bytes when the list is unchanged.
std::string joined(std::vector<std::string> const& points) {
    std::string word;
    for (std::string const& point : points) word += point;
    return word;
}

// Every single edit of every checked keyword, at its first, inner and last
// characters, and two edits at both ends: a name is taken for a typo exactly
// when it is one edit from a checked keyword of the list, and the report names
// the first such keyword. The reference is the plain one-edit comparison with
// each keyword in turn.
TEST(LexerDiagnostics, TypoReportedExactlyForNamesOneEditFromAKeyword) {
    // A keyword of n characters adds 3n + 2 names: n + 1 insertions, n replacements, n deletions
    // and one with both ends changed. For 4 characters that is 14.
    std::vector<std::string> names;
    for (std::string const& keyword : typoCheckKeywords()) {
        const std::vector<std::string> points = codePoints(keyword);
        // The bound is inclusive because a character can also be inserted after the last one; at
        // that position nothing is left to replace or delete, so the loop body stops after the
        // insertion.
        for (size_t at = 0; at <= points.size(); ++at) {
            std::vector<std::string> inserted = points;
            inserted.insert(inserted.begin() + static_cast<long>(at), "க");
            names.push_back(joined(inserted));
            if (at == points.size()) continue;
            std::vector<std::string> replaced = points;
            // The substitute must differ from the character it replaces, otherwise the name would
            // be the keyword itself.
            replaced[at] = points[at] == "க" ? "ம" : "க";
            names.push_back(joined(replaced));
            std::vector<std::string> deleted = points;
            deleted.erase(deleted.begin() + static_cast<long>(at));
            names.push_back(joined(deleted));
        }
        // Usually two edits away, so usually no typo. A keyword that already begins or ends with ம
        // comes out closer, which does no harm because the expected result is worked out from the
        // finished name. The keyword must not be empty, as front and back need an element.
        std::vector<std::string> bothEnds = points;
        bothEnds.front() = "ம";
        bothEnds.back() = "ம";
        names.push_back(joined(bothEnds));
    }
    for (std::string const& name : names) {
        // An edit can land on another word of the tables; that name is then a word in its own
        // right and no typo is expected.
        if (lookupKeywordKind(name) != TokenType::IDENTIFIER) continue;
        const CapturedExit result = runInChild([&] { lex(name + " = 1\n"); });
        // A name that breaks a letter rule is refused for that instead.
        if (result.exitStatus == 1 && result.reportedCode() != kKeywordTypo) continue;
        std::string nearKeyword;
        // Names of up to three characters are exempt from the typo check, so nearKeyword stays
        // empty for them and they must be accepted even when one edit from a keyword.
        if (codePoints(name).size() > 3) {
            for (std::string const& keyword : typoCheckKeywords()) {
                if (wordsOneEditApart(name, keyword)) {
                    nearKeyword = keyword;
                    // Several keywords may be one edit away; stopping at the first makes the order
                    // of typoCheckKeywords decide which one the report must name.
                    break;
                }
            }
        }
        if (nearKeyword.empty()) {
            EXPECT_EQ(result.exitStatus, 0) << name;
        } else {
            EXPECT_EQ(result.reportedCode(), kKeywordTypo) << name;
            EXPECT_EQ(result.reportedLine(), 1) << name;
            // The quotes belong to the searched text, so a longer keyword that merely contains the
            // expected one does not match.
            EXPECT_NE(result.output.find("'" + nearKeyword + "' என்ற திறவுச்சொல்லுக்கு"), std::string::npos) << name;
        }
    }
}

// The inputs cover bytes that are not valid UTF-8, sequences cut off after their lead byte or
// midway, inside and outside literals, text made only of NULs, and single lines of 1,048,576
// characters or slightly more. Either outcome will do, tokens or a reported error, as long as the
// exit status is 0 or 1.
TEST(LexerBadInput, NeverCrashes) {
    const std::vector<std::string> inputs = {
        "\xff\xfe\x80 = 1",
        "x = \"\xe0\xae",
        "\xe0",
        "\xf0\x9f",
        std::string("\0\0\0", 3),
        "'\xe0\xae\xb5",
        std::string(1 << 20, 'a'),
        std::string(1 << 20, ' ') + "a",
        "\"" + std::string(1 << 20, 'x'),
    };
    for (const std::string& input : inputs) {
        const CapturedExit result = runInChild([&] { lex(input); });
        // The failure message takes only the first 20 bytes, since some inputs are over a million
        // bytes long.
        EXPECT_TRUE(result.exitStatus == 0 || result.exitStatus == 1) << input.substr(0, 20);
    }
}

TEST(LexerBadInput, ManySemicolonsOnOneLongLineStayFast) {
    std::string line;
    for (int i = 0; i < 100000; ++i) line += "x=1;";
    // Each "x=1;" gives four tokens, the identifier, the assign, the number and the NEWLINE of the
    // semicolon, and one END_OF_FILE follows, 400001 in total. With no blank after the semicolons,
    // no INDENT or DEDENT adds to the count.
    EXPECT_EQ(lex(line).size(), 100000u * 4 + 1);
}

}  // namespace
