// Lexer state, UTF-8 stepping and the line structure: indentation, blank lines and comments.
#include "lexer/lexer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "diagnostics/catalogue.h"
#include "diagnostics/hostdiag.h"
#include "lexer/keywords.h"

namespace {

constexpr std::string_view BLOCK_COMMENT = "ஃஃ";
constexpr std::string_view LINE_COMMENT = "ஃ";

// A NUL byte ends the text: nothing after it is ever read.
std::string textBeforeFirstNul(std::string const& text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

// The token list of a long program runs to tens of megabytes, all of it
// touched for the first time while it is filled; in 4 KB pages the kernel's
// faults took a fifth of the front end's time. Large pages are only a hint:
// where the kernel does not take it, nothing changes. Only whole 2 MB spans
// inside the block are marked, so a small program's list is left alone.
void adviseLargePages(void* start, size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kLargePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
}  // namespace

Lexer::Lexer(std::string const& source, std::string const& fileName)
    : source(textBeforeFirstNul(source)), fileName(fileName) {}

TokenType Lexer::lookupKeyword(std::string const& word) const { return lookupKeywordKind(word); }

void Lexer::பிழை(std::string const& code, std::string const& detail) {
    const பிழைதகவல் entry = பிழை_அகராதி.at(code);
    std::string message = detail.empty() ? std::string(entry.செய்தி) : std::string(entry.செய்தி) + " (" + detail + ")";
    ErrorHandler::அறிக்கை(பிழைவகை::சொல், code, message, fileName, line,
                           std::string(currentLineText), entry.தீர்வு);
}

char Lexer::peekAt(int32_t offset) const {
    const int64_t at = static_cast<int64_t>(position) + offset;
    return at < size() ? source[at] : '\0';
}

char Lexer::advance() {
    if (position >= size()) return '\0';
    const char byte = source[position];
    position += characterLength(position);
    return byte;
}

void Lexer::skipWhitespace() {
    while (position < size() && (peek() == ' ' || peek() == '\t' || peek() == '\r')) ++position;
}

// Remembers where the current line starts and what the report shows of it.
void Lexer::beginLine() {
    lineStart = position;
    if (cachedLineEnd < lineStart) {
        const size_t lineFeed = source.find('\n', lineStart);
        cachedLineEnd = lineFeed == std::string::npos ? size() : static_cast<int32_t>(lineFeed);
    }
    std::string_view text = std::string_view(source).substr(lineStart, cachedLineEnd - lineStart);
    // A Windows line end must not show up in the report.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    currentLineText = text;
}

int32_t Lexer::getCurrentIndent() const {
    int32_t width = 0;
    for (int32_t at = lineStart; at < size(); ++at) {
        if (source[at] == ' ') {
            width += 1;
        } else if (source[at] == '\t') {
            width = width / 4 * 4 + 4;
        } else {
            break;
        }
    }
    return width;
}

// Measures a new line's indentation, skipping blank and comment lines.
// Returns with atLineStart cleared once the line holds a token to read.
void Lexer::processLineStart(std::vector<Token>& tokens) {
    beginLine();
    bool sawSpace = false;
    bool sawTab = false;
    int32_t blankEnd = lineStart;
    while (blankEnd < size() && (source[blankEnd] == ' ' || source[blankEnd] == '\t')) {
        (source[blankEnd] == ' ' ? sawSpace : sawTab) = true;
        ++blankEnd;
    }
    if (sawSpace && sawTab) பிழை(kMixedIndentation);
    const int32_t width = getCurrentIndent();
    position = blankEnd;
    // A carriage return takes no room: a line of blanks before CR LF is blank.
    while (peek() == '\r') ++position;

    if (peek() == '\n') {
        ++line;
        ++position;
        return;
    }
    if (atEnd()) return;
    if (startsWith(position, BLOCK_COMMENT)) {
        atLineStart = false;
        return;
    }
    if (startsWith(position, LINE_COMMENT)) {
        skipLineComment();
        return;
    }
    atLineStart = false;
    emitIndentation(width, tokens);
}

void Lexer::emitIndentation(int32_t width, std::vector<Token>& tokens) {
    if (width > indentStack.back()) {
        indentStack.push_back(width);
        tokens.push_back(makeToken(TokenType::INDENT, std::to_string(width)));
        return;
    }
    while (width < indentStack.back()) {
        indentStack.pop_back();
        tokens.push_back(makeToken(TokenType::DEDENT, std::to_string(indentStack.back())));
        if (width > indentStack.back()) பிழை(kInconsistentIndentation);
    }
}

void Lexer::skipLineComment() {
    while (!atEnd() && peek() != '\n') advance();
}

void Lexer::skipBlockComment() {
    position += static_cast<int32_t>(BLOCK_COMMENT.size());
    const size_t close = source.find(BLOCK_COMMENT, position);
    if (close == std::string::npos) பிழை(kUnclosedComment);
    line += static_cast<int32_t>(std::count(source.begin() + position, source.begin() + close, '\n'));
    position = static_cast<int32_t>(close + BLOCK_COMMENT.size());
}

// The start of every scan: blanks, a line end (returned as a NEWLINE) and comments.
bool Lexer::skipCommentsAndBlanks(Token& newlineToken) {
    while (true) {
        skipWhitespace();
        if (peek() == '\n') {
            newlineToken = makeToken(TokenType::NEWLINE, "\\n");
            ++line;
            ++position;
            return true;
        }
        if (startsWith(position, BLOCK_COMMENT)) {
            skipBlockComment();
        } else if (startsWith(position, LINE_COMMENT)) {
            skipLineComment();
        } else {
            return false;
        }
    }
}

std::vector<Token> Lexer::tokenize() {
    std::vector<Token> tokens;
    // One token per three bytes: programs of Tamil words (three bytes a letter)
    // run at four to six bytes a token, so their list is never moved while it
    // fills; only long literals of one-digit numbers (1.5) still move it once.
    // Room never written costs only address space.
    tokens.reserve(source.size() / 3 + 16);
    adviseLargePages(tokens.data(), tokens.capacity() * sizeof(Token));
    while (!atEnd()) {
        if (atLineStart) {
            processLineStart(tokens);
            if (atLineStart) continue;
        }
        Token token = getNextToken();
        if (token.type == TokenType::ERROR) {
            if (atEnd()) break;
            continue;
        }
        if (token.type == TokenType::END_OF_FILE) break;
        if (token.type == TokenType::NEWLINE) atLineStart = true;
        tokens.push_back(std::move(token));
    }
    while (indentStack.back() > 0) {
        indentStack.pop_back();
        tokens.push_back(makeToken(TokenType::DEDENT, "0"));
    }
    tokens.push_back(makeToken(TokenType::END_OF_FILE, ""));
    return tokens;
}

Token Lexer::makeToken(TokenType type, std::string_view text) const {
    return Token{type, TokenText(text), line};
}
