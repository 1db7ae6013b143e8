// The parser's construction, token cursor and error reporting.
#include <sstream>

#include "diagnostics/catalogue.h"
#include "diagnostics/hostdiag.h"
#include "parser/parser.h"

namespace {
// Deep enough for any program a person writes, shallow enough for the stack.
constexpr int kMaxNesting = 1000;
// Operator chains and member chains deepen the tree too; later stages walk
// it recursively, so one statement may not make more links than this.
constexpr int kMaxChainLinks = 10000;
const char* const kMissingSourceLine = "(சோர்ஸ் கோடு கிடைக்கவில்லை)";
}  // namespace

// Tokens are taken by value so that a caller done with its list can move it in.
Parser::Parser(std::vector<Token> tokens, std::string const& source, std::string const& fileName)
    : tokens(std::move(tokens)), source(source), fileName(fileName) {
    // Every cursor operation relies on a closing end token.
    if (this->tokens.empty() || this->tokens.back().type != TokenType::END_OF_FILE) {
        int lastLine = this->tokens.empty() ? 1 : this->tokens.back().line;
        this->tokens.push_back(Token{TokenType::END_OF_FILE, "", lastLine});
    }
    // The compiled file counts as imported: importing it again adds nothing.
    if (!fileName.empty()) importedFiles.insert(importKey(fileName));
}

bool Parser::match(std::vector<std::string> const& words) {
    if (!check(TokenType::OPERATOR)) return false;
    for (auto const& word : words) {
        if (tokens[current].text == word) {
            advance();
            return true;
        }
    }
    return false;
}

Token Parser::consume(TokenType kind, std::string const& code, int line) {
    if (!check(kind)) பிழை(code, line == -1 ? peek().line : line);
    return advance();
}

bool Parser::handleIndentation(int& depth) {
    while (check(TokenType::INDENT) || check(TokenType::DEDENT)) {
        depth = check(TokenType::INDENT) ? depth + 1 : (depth > 0 ? depth - 1 : 0);
        advance();
    }
    return true;
}

void Parser::skipNewlines() {
    while (check(TokenType::NEWLINE)) advance();
}

bool Parser::nextIs(TokenType kind) const {
    size_t next = static_cast<size_t>(current) + 1;
    return next < tokens.size() && tokens[next].type == kind;
}

Token const& Parser::previous() const { return tokens[current > 0 ? current - 1 : 0]; }

void Parser::skipIndentTokens() {
    while (check(TokenType::INDENT) || check(TokenType::DEDENT)) advance();
}

void Parser::skipLayout() {
    while (check(TokenType::INDENT) || check(TokenType::DEDENT) || check(TokenType::NEWLINE)) advance();
}

void Parser::expectColon() {
    if (!check(TokenType::COLON)) பிழை(kMissingColon, peek().line);
    advance();
}

void Parser::expectIndentedLines() {
    if (!check(TokenType::NEWLINE)) பிழை(kMissingColon, peek().line);
    skipNewlines();
    if (!check(TokenType::INDENT)) பிழை(kMissingColon, peek().line);
    advance();
}

std::string Parser::getLineText(int n) {
    if (source.empty()) return kMissingSourceLine;
    std::istringstream lines(source);
    std::string text;
    for (int i = 1; std::getline(lines, text); ++i) {
        if (i == n) return text;
    }
    return "";
}

void Parser::பிழை(std::string const& code, int line) {
    // A code missing from the catalogue throws out_of_range for the driver to handle.
    பிழைதகவல் const& entry = பிழை_அகராதி.at(code);
    ErrorHandler::அறிக்கை(பிழைவகை::இலக்கணம், code, entry.செய்தி, fileName, line, getLineText(line), entry.தீர்வு);
}

void Parser::பிழை(std::string const& code, int line, std::string const& detail) {
    பிழைதகவல் const& entry = பிழை_அகராதி.at(code);
    std::string message = std::string(entry.செய்தி) + " (" + detail + ")";
    ErrorHandler::அறிக்கை(பிழைவகை::இலக்கணம், code, message, fileName, line, getLineText(line), entry.தீர்வு);
}

Parser::NestingGuard::NestingGuard(Parser& parser) : parser(parser) {
    if (++parser.nestingDepth > kMaxNesting) parser.பிழை(kSafetyLimit, parser.peek().line);
}

Parser::NestingGuard::~NestingGuard() { --parser.nestingDepth; }

void Parser::countChainLink() {
    if (++chainLinks > kMaxChainLinks) பிழை(kSafetyLimit, previous().line);
}
