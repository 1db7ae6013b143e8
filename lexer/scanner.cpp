// Token scanner: literals, numbers, punctuation and words with the Tamil-script checks.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "lexer/keywords.h"
#include "lexer/lexer.h"

namespace {

bool isSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

bool isAsciiWordByte(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::string_view WORD_STOP_SET = "(){}();=,:?.[]*{}";
constexpr std::string_view NUMBER_FOLLOW_SET = "(){}();=,:?.[]*{}%";

// Byte classes as tables: the scanner asks them for every byte of the text.
struct ByteClass {
    std::array<bool, 256> member{};
    constexpr ByteClass(std::string_view bytes) {
        for (char c : bytes) member[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool operator()(char c) const { return member[static_cast<unsigned char>(c)]; }
};

constexpr ByteClass isWordStop{WORD_STOP_SET};
constexpr ByteClass isNumberFollow{NUMBER_FOLLOW_SET};

// Where a word ends: a NUL, a space character or a stop character.
bool endsWord(char c) { return c == '\0' || isSpaceByte(c) || isWordStop(c); }

struct SingleCharacterToken {
    char character;
    TokenType type;
};

constexpr std::array<SingleCharacterToken, 12> SINGLE_CHARACTER_TOKENS = {{
    {'(', TokenType::LPAREN},   {')', TokenType::RPAREN},   {'*', TokenType::STAR},
    {',', TokenType::COMMA},    {'.', TokenType::DOT},      {':', TokenType::COLON},
    {';', TokenType::NEWLINE},  {'?', TokenType::QUESTION}, {'[', TokenType::LBRACKET},
    {']', TokenType::RBRACKET}, {'{', TokenType::LBRACE},   {'}', TokenType::RBRACE},
}};

// The list above as a table by byte, asked once for every token.
struct SingleCharacterTable {
    std::array<const SingleCharacterToken*, 256> entry{};
    constexpr SingleCharacterTable() {
        for (const auto& token : SINGLE_CHARACTER_TOKENS) entry[static_cast<unsigned char>(token.character)] = &token;
    }
};
constexpr SingleCharacterTable kSingleCharacterTable{};

const SingleCharacterToken* findSingleCharacterToken(char c) {
    return kSingleCharacterTable.entry[static_cast<unsigned char>(c)];
}

// Tamil script classes, by the three bytes of their UTF-8 form.
bool isThreeByteInRange(std::string_view s, unsigned char b1, unsigned char lo, unsigned char hi) {
    if (s.size() < 3) return false;
    const auto c0 = static_cast<unsigned char>(s[0]);
    const auto c1 = static_cast<unsigned char>(s[1]);
    const auto c2 = static_cast<unsigned char>(s[2]);
    return c0 == 0xE0 && c1 == b1 && c2 >= lo && c2 <= hi;
}

bool isTamilDigit(std::string_view s) { return isThreeByteInRange(s, 0xAF, 0xA6, 0xAF); }

bool isVowelSignOrVirama(std::string_view s) {
    return isThreeByteInRange(s, 0xAE, 0xBE, 0xBF) || isThreeByteInRange(s, 0xAF, 0x80, 0x8D);
}

bool isIndependentVowel(std::string_view s) { return isThreeByteInRange(s, 0xAE, 0x85, 0x94); }

bool isAaSign(std::string_view s) { return isThreeByteInRange(s, 0xAE, 0xBE, 0xBE); }

bool isGranthaLetter(std::string_view s) {
    return isThreeByteInRange(s, 0xAE, 0x9C, 0x9C) || isThreeByteInRange(s, 0xAE, 0xB7, 0xB9);
}

// Zero-width non-joiner, joiner and the two direction marks.
bool isInvisibleFormat(std::string_view s) {
    if (s.size() < 3) return false;
    return static_cast<unsigned char>(s[0]) == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80 &&
           static_cast<unsigned char>(s[2]) >= 0x8C && static_cast<unsigned char>(s[2]) <= 0x8F;
}

constexpr std::string_view RESPONSIVE_WORD = "ரெஸ்பான்சிவ்";
constexpr std::string_view REALTIME_DATABASE_PREFIX = "நிகழ்நேர";

// A word split into characters, each packed with its length into one number so
// that comparing two characters is one comparison.
constexpr size_t MAX_SPLIT_CHARACTERS = 32;
struct Characters {
    std::array<uint64_t, MAX_SPLIT_CHARACTERS> items;
    size_t count = 0;
    const uint64_t* begin() const { return items.data(); }
    const uint64_t* end() const { return items.data() + count; }
    size_t size() const { return count; }
    uint64_t operator[](size_t index) const { return items[index]; }
};

// What the typing check needs before it splits a word: the count of its
// characters and its first and last, stepped exactly as splitCharacters steps.
// The letter set is one bit for each character, chosen by its hash; two
// characters may share a bit.
struct WordOutline {
    size_t count = 0;
    uint64_t first = 0;
    uint64_t last = 0;
    uint64_t letterSet = 0;
};

uint64_t packCharacter(std::string_view character);

uint64_t letterBit(uint64_t packed) { return uint64_t(1) << ((packed * 0x9E3779B97F4A7C15ULL) >> 58); }

WordOutline outlineWord(std::string_view word) {
    WordOutline outline;
    for (size_t at = 0; at < word.size(); ++outline.count) {
        const size_t length = std::min<size_t>(getUTF8SequenceLength(word[at]), word.size() - at);
        outline.last = packCharacter(word.substr(at, length));
        outline.letterSet |= letterBit(outline.last);
        if (outline.count == 0) outline.first = outline.last;
        at += length;
    }
    return outline;
}

size_t countCharacters(std::string_view word) {
    size_t count = 0;
    for (size_t at = 0; at < word.size(); ++count) at += getUTF8SequenceLength(word[at]);
    return count;
}

uint64_t packCharacter(std::string_view character) {
    uint64_t packed = character.size();
    for (char byte : character) packed = packed << 8 | static_cast<unsigned char>(byte);
    return packed;
}

Characters splitCharacters(std::string_view word) {
    Characters characters;
    for (size_t at = 0; at < word.size() && characters.count < MAX_SPLIT_CHARACTERS;) {
        const size_t length = std::min<size_t>(getUTF8SequenceLength(word[at]), word.size() - at);
        characters.items[characters.count++] = packCharacter(word.substr(at, length));
        at += length;
    }
    return characters;
}

// True when one insertion, deletion or replacement turns a into b: the only
// edit distance the typing check cares about.
bool isOneEditApart(Characters const& a, Characters const& b) {
    const Characters& longer = a.size() >= b.size() ? a : b;
    const Characters& shorter = a.size() >= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1) return false;
    size_t prefix = 0;
    while (prefix < shorter.size() && longer[prefix] == shorter[prefix]) ++prefix;
    if (longer.size() == shorter.size()) {
        if (prefix == shorter.size()) return false;  // equal words
        return std::equal(longer.begin() + prefix + 1, longer.end(), shorter.begin() + prefix + 1);
    }
    return std::equal(longer.begin() + prefix + 1, longer.end(), shorter.begin() + prefix);
}

const std::vector<Characters>& typoCheckKeywordCharacters() {
    static const std::vector<Characters> split = [] {
        std::vector<Characters> result;
        for (const std::string& keyword : typoCheckKeywords()) result.push_back(splitCharacters(keyword));
        return result;
    }();
    return split;
}

const std::vector<uint64_t>& typoCheckKeywordLetterSets() {
    static const std::vector<uint64_t> sets = [] {
        std::vector<uint64_t> result;
        for (const std::string& keyword : typoCheckKeywords()) result.push_back(outlineWord(keyword).letterSet);
        return result;
    }();
    return sets;
}

size_t longestTypoCheckKeyword() {
    static const size_t longest = [] {
        size_t result = 0;
        for (const Characters& keyword : typoCheckKeywordCharacters()) result = std::max(result, keyword.size());
        return result;
    }();
    return longest;
}

}  // namespace

bool Lexer::isTamilDigitAt(int32_t at) const {
    return at < size() && isTamilDigit(std::string_view(source).substr(at, 3));
}

Token Lexer::getNextToken() {
    Token newline;
    if (skipCommentsAndBlanks(newline)) return newline;

    const char next = peek();
    if (next == '\'') return readCharLiteral();
    if (next == '"') return readStringLiteral();
    if (isAsciiDigit(next)) return readAsciiNumber();
    if (const SingleCharacterToken* single = findSingleCharacterToken(next)) {
        ++position;
        return makeToken(single->type, std::string_view(&single->character, 1));
    }
    if (next == '=') {
        ++position;
        if (peek() == '>') {
            ++position;
            return makeToken(TokenType::OPERATOR, "=>");
        }
        return makeToken(TokenType::ASSIGN, "=");
    }
    if (isTamilDigitAt(position)) return readTamilNumber();
    return readWord();
}

Token Lexer::readCharLiteral() {
    ++position;
    if (atEnd()) பிழை(kUnterminatedChar);
    if (peek() == '\'') பிழை(kEmptyChar);
    std::string text;
    while (peek() != '\'') {
        if (atEnd() || peek() == '\n') பிழை(kUnterminatedChar);
        const int32_t length = characterLength(position);
        text.append(source, position, length);
        position += length;
    }
    ++position;
    return makeToken(TokenType::CHAR, std::move(text));
}

Token Lexer::readStringLiteral() {
    ++position;
    std::string text;
    int32_t lineFeeds = 0;
    auto collectCharacter = [&] {
        // CR LF inside a literal reads as LF, so a file means the same with either line end.
        if (peek() == '\r' && peekAt(1) == '\n') ++position;
        if (peek() == '\n') ++lineFeeds;
        const int32_t length = characterLength(position);
        text.append(source, position, length);
        position += length;
    };
    while (true) {
        if (atEnd()) பிழை(kUnterminatedString);
        if (peek() == '"') break;
        if (peek() == '\\' && position + 1 < size()) {
            text += '\\';
            ++position;
            if (!atEnd()) collectCharacter();
            continue;
        }
        collectCharacter();
    }
    ++position;
    line += lineFeeds;
    return makeToken(TokenType::STRING, std::move(text));
}

Token Lexer::readAsciiNumber() {
    std::string text;
    bool seenDot = false;
    while (isAsciiDigit(peek()) || peek() == '.') {
        if (peek() == '.') {
            if (seenDot) பிழை(kSecondDecimalPoint);
            seenDot = true;
        }
        text += peek();
        ++position;
    }
    if (peek() == '%') {
        ++position;
        return makeToken(TokenType::PERCENTAGE, text + "%");
    }
    const char follow = peek();
    if (follow == '\0' || isSpaceByte(follow) || isNumberFollow(follow)) {
        return makeToken(TokenType::NUMBER, std::move(text));
    }
    பிழை(isTamilDigitAt(position) ? kMixedDigitScripts : kNameStartsWithDigit);
}

Token Lexer::readTamilNumber() {
    std::string text;
    while (isTamilDigitAt(position)) {
        text.append(source, position, 3);
        position += 3;
    }
    if (peek() == '%') {
        ++position;
        return makeToken(TokenType::PERCENTAGE, text + "%");
    }
    if (isAsciiDigit(peek())) பிழை(kMixedDigitScripts);
    if (!endsWord(peek())) பிழை(kNameStartsWithDigit);
    return makeToken(TokenType::NUMBER, std::move(text));
}

// Where the word that starts at a position ends, read with the word rules but no checks.
int32_t Lexer::wordEnd(int32_t start) const {
    int32_t at = start;
    while (at < size() && !endsWord(source[at]) && (!isAscii(source[at]) || isAsciiWordByte(source[at]))) {
        at += characterLength(at);
    }
    return at;
}

// Whether checkWordCharacter can refuse the character at the position: a
// word's first letter, a Grantha letter or the aa sign. Most letters are none
// of them, and this is asked for every letter of every word.
bool Lexer::mayBreakLetterRule(int32_t wordStart, int32_t charLength) const {
    if (charLength != 3 || static_cast<unsigned char>(source[position]) != 0xE0) return false;
    if (position == wordStart) return true;
    const auto second = static_cast<unsigned char>(source[position + 1]);
    const auto third = static_cast<unsigned char>(source[position + 2]);
    return second == 0xAE && (third == 0x9C || (third >= 0xB7 && third <= 0xBE));
}

// The Tamil-script rules for the character at the position, given where the word began.
void Lexer::checkWordCharacter(int32_t wordStart, int32_t charLength) {
    // Every rule here is about a Tamil letter: three bytes that begin with E0.
    if (charLength != 3 || static_cast<unsigned char>(source[position]) != 0xE0) return;
    const std::string_view text(source);
    const std::string_view character = text.substr(position, charLength);
    if (position == wordStart && isVowelSignOrVirama(character)) பிழை(kLoneVowelSign);
    if (isGranthaLetter(character) && !startsWith(wordStart, RESPONSIVE_WORD) &&
        !isGranthaVocabularyWord(text.substr(wordStart, wordEnd(wordStart) - wordStart))) {
        பிழை(kGranthaLetter);
    }
    if (isAaSign(character) && position - wordStart >= 3 && isIndependentVowel(text.substr(position - 3, 3))) {
        பிழை(kVowelSignAfterVowel);
    }
}

// "நிகழ்நேர.தரவுசேர்" and its siblings are one word: the tail after the dot is taken whole.
void Lexer::skipRealtimeDatabaseTail() {
    ++position;
    while (position < size() && !endsWord(peek())) position += characterLength(position);
}

Token Lexer::readWord() {
    const int32_t wordStart = position;
    while (position < size()) {
        const char c = peek();
        if (endsWord(c)) break;
        if (isAscii(c)) {
            if (!isAsciiWordByte(c)) break;
            ++position;
            continue;
        }
        if (isInvisibleFormat(std::string_view(source).substr(position, 3))) பிழை(kInvisibleCharacter);
        const int32_t length = characterLength(position);
        if (mayBreakLetterRule(wordStart, length)) checkWordCharacter(wordStart, length);
        position += length;
    }
    if (std::string_view(source).substr(wordStart, position - wordStart) == REALTIME_DATABASE_PREFIX &&
        peek() == '.') {
        skipRealtimeDatabaseTail();
    }

    if (position == wordStart) {
        if (atEnd()) return makeToken(TokenType::END_OF_FILE, "");
        advance();
        பிழை(kUnknownSymbol);
    }
    const std::string_view word = std::string_view(source).substr(wordStart, position - wordStart);
    const WordClass wordClass = classifyWord(word);
    if (wordClass.kind != TokenType::IDENTIFIER) return makeToken(wordClass.kind, word);
    // Only the start of a longer keyword can have been split from it by a blank.
    if (wordClass.startsLongerKeyword) checkGluedKeyword(word);
    checkKeywordTypo(word);
    return makeToken(TokenType::IDENTIFIER, word);
}

// The next word on the same line, for catching a keyword split by a blank.
std::string_view Lexer::peekGluedSecondWord() const {
    int32_t at = position;
    while (at < size() && (source[at] == ' ' || source[at] == '\t')) ++at;
    return std::string_view(source).substr(at, wordEnd(at) - at);
}

void Lexer::checkGluedKeyword(std::string_view word) {
    const std::string_view second = peekGluedSecondWord();
    if (second.empty()) return;
    gluedWord.assign(word).append(second);
    if (lookupKeyword(gluedWord) != TokenType::IDENTIFIER) பிழை(kSplitKeyword);
}

void Lexer::checkKeywordTypo(std::string_view word) {
    const WordOutline outline = outlineWord(word);
    if (outline.count <= 3 || outline.count > longestTypoCheckKeyword() + 1) return;
    // Most names are near no keyword: the split is made only for a keyword
    // that passes the cheap tests below.
    Characters characters;
    const std::vector<Characters>& keywords = typoCheckKeywordCharacters();
    for (size_t k = 0; k < keywords.size(); ++k) {
        const Characters& keyword = keywords[k];
        const size_t difference = outline.count > keyword.size() ? outline.count - keyword.size()
                                                                 : keyword.size() - outline.count;
        if (difference >= 2) continue;
        // One edit leaves the first character or the last one in place, and
        // takes away at most one of the keyword's letters.
        if (keyword[0] != outline.first && keyword[keyword.size() - 1] != outline.last) continue;
        const uint64_t missing = typoCheckKeywordLetterSets()[k] & ~outline.letterSet;
        if ((missing & (missing - 1)) != 0) continue;
        if (characters.size() == 0) characters = splitCharacters(word);
        // The report says which keyword the name is taken for, so that a
        // learner who meant an everyday word (விலை, "price") knows to rename it.
        if (isOneEditApart(characters, keyword))
            பிழை(kKeywordTypo, "'" + std::string(word) + "' என்ற பெயர் '" + typoCheckKeywords()[k] +
                                   "' என்ற திறவுச்சொல்லுக்கு ஒரு எழுத்தே வேறு; வேறு பெயரைத் தேர்ந்தெடுக்கவும்");
    }
}

bool wordsOneEditApart(std::string_view a, std::string_view b) {
    // Longer words would be cut when split; no widget or keyword is that long.
    if (countCharacters(a) > MAX_SPLIT_CHARACTERS || countCharacters(b) > MAX_SPLIT_CHARACTERS) return false;
    return isOneEditApart(splitCharacters(a), splitCharacters(b));
}
