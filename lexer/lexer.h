// The lexer: one UTF-8 source text becomes tokens with indentation structure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/error_codes.h"
#include "lexer/token.h"

// Length in bytes of the UTF-8 character that a lead byte starts (1 for a stray byte).
inline int getUTF8SequenceLength(char leadByte) {
    const auto byte = static_cast<unsigned char>(leadByte);
    if (byte < 0x80) return 1;
    if (byte >= 0xC0 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF7) return 4;
    return 1;
}

class Lexer {
public:
    Lexer(std::string const& source, std::string const& fileName);
    ~Lexer() = default;

    // Reads the whole text; the list always ends with END_OF_FILE.
    std::vector<Token> tokenize();

    TokenType lookupKeyword(std::string const& word) const;

    // Reports a lexical diagnostic and ends the process.
    // `detail`, when given, follows the catalogue's message in brackets.
    [[noreturn]] void பிழை(std::string const& code, std::string const& detail = "");

private:
    std::string source;
    std::string fileName;
    int32_t position = 0;
    int32_t line = 1;
    // The current line as set at its start; kept as a view (the text never
    // changes) so that many ";" restarts on one long line stay linear.
    std::string_view currentLineText;
    int32_t cachedLineEnd = -1;
    std::vector<int32_t> indentStack{0};
    int32_t lineStart = 0;
    bool atLineStart = true;

    // Cursor over the text; none of them reads outside it.
    int32_t size() const { return static_cast<int32_t>(source.size()); }
    bool atEnd() const { return position >= size() || source[position] == '\0'; }
    char peek() const { return position < size() ? source[position] : '\0'; }
    char peekAt(int32_t offset) const;
    // Asked at the start of nearly every token, so it compares the few bytes in place.
    bool startsWith(int32_t at, std::string_view text) const {
        if (at < 0 || at >= size() || text.size() > static_cast<size_t>(size() - at)) return false;
        for (size_t i = 0; i < text.size(); ++i) {
            if (source[at + i] != text[i]) return false;
        }
        return true;
    }
    // A letter cut off before its continuation bytes ends where they end: the
    // byte that follows (a line feed, a quote) is never taken into it.
    int32_t characterLength(int32_t at) const {
        const int32_t expected = getUTF8SequenceLength(source[at]);
        if (expected == 1) return 1;
        const int32_t limit = expected < size() - at ? expected : size() - at;
        int32_t length = 1;
        while (length < limit && (static_cast<unsigned char>(source[at + length]) & 0xC0) == 0x80) ++length;
        return length;
    }
    char advance();
    void skipWhitespace();

    // Line structure.
    void beginLine();
    int32_t getCurrentIndent() const;
    void processLineStart(std::vector<Token>& tokens);
    void emitIndentation(int32_t width, std::vector<Token>& tokens);
    bool skipCommentsAndBlanks(Token& newlineToken);
    void skipBlockComment();
    void skipLineComment();

    // Token scanner.
    Token getNextToken();
    Token makeToken(TokenType type, std::string_view text) const;
    Token readCharLiteral();
    Token readStringLiteral();
    Token readAsciiNumber();
    Token readTamilNumber();
    Token readWord();
    bool isTamilDigitAt(int32_t at) const;
    bool mayBreakLetterRule(int32_t wordStart, int32_t charLength) const;
    void checkWordCharacter(int32_t wordStart, int32_t charLength);
    void skipRealtimeDatabaseTail();
    std::string_view peekGluedSecondWord() const;
    void checkGluedKeyword(std::string_view word);
    void checkKeywordTypo(std::string_view word);
    int32_t wordEnd(int32_t start) const;
    std::string gluedWord;  // reused buffer for the split-keyword check
};
