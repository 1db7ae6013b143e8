// The page header: the page's title, icon, background and other settings looked up by name.
#include <unordered_map>

#include "parser/ast_widgets.h"
#include "parser/header_keys.h"
#include "parser/parser.h"

namespace {

const char* const kHeaderType = "தலைமை";

// Which values a header key accepts.
enum class HeaderValue { Any, Colour, StringOnly };

struct HeaderKey {
    const char* storedAs;  // null: under the key's own text
    HeaderValue accepts;
    const char* refusal;   // the code reported for a value of another kind
};

// Keys written as property words; every name is a key too (headerKeyFor).
const std::unordered_map<TokenType, HeaderKey> kWordKeys = {
    {TokenType::BACKGROUND, {header_key::kBackground, HeaderValue::Colour, kInvalidColour}},
    {TokenType::BOX_BACKGROUND, {header_key::kBackground, HeaderValue::Colour, kInvalidColour}},
    {TokenType::BACKGROUND_IMAGE, {header_key::kBackgroundImage, HeaderValue::StringOnly, kTypeMismatch}},
    {TokenType::BACKGROUND_VIDEO, {header_key::kBackgroundVideo, HeaderValue::StringOnly, kTypeMismatch}},
    {TokenType::PAGE, {"பக்கம்", HeaderValue::Any, nullptr}},
};

// The page title and the icon go into the page as text, so they must be written as text.
const std::unordered_map<std::string, HeaderKey> kTextOnlyNames = {
    {header_key::kTitle, {nullptr, HeaderValue::StringOnly, kInvalidWebAppProperty}},
    {header_key::kIcon, {nullptr, HeaderValue::StringOnly, kInvalidWebAppProperty}},
};

const HeaderKey kAnyName = {nullptr, HeaderValue::Any, nullptr};

// The row for the current token, or null when it is no key.
HeaderKey const* headerKeyFor(Token const& token) {
    if (token.type == TokenType::IDENTIFIER) {
        auto named = kTextOnlyNames.find(token.text);
        return named == kTextOnlyNames.end() ? &kAnyName : &named->second;
    }
    auto word = kWordKeys.find(token.type);
    return word == kWordKeys.end() ? nullptr : &word->second;
}

template <class Node>
bool is(Expression const* expression) {
    return dynamic_cast<Node const*>(expression) != nullptr;
}

bool accepts(HeaderValue rule, Expression const* value) {
    switch (rule) {
        case HeaderValue::Any:
            return true;
        case HeaderValue::Colour:
            return is<StringLiteral>(value) || is<ColorExpression>(value) || is<GetExpression>(value);
        case HeaderValue::StringOnly:
            return is<StringLiteral>(value);
    }
    return false;
}

}  // namespace

std::unique_ptr<Statement> Parser::parseHeader() {
    int wordLine = consume(TokenType::WEB_HEADER, kMalformedWebHeader, -1).line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    PropertyMap properties;
    while (true) {
        skipNewlines();
        if (check(TokenType::RPAREN) || is_at_end()) break;
        skipIndentTokens();
        if (check(TokenType::COMMA)) {
            advance();
            continue;
        }
        if (check(TokenType::RPAREN) || is_at_end()) break;
        readHeaderEntry(properties);
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return std::make_unique<HeaderNode>(kHeaderType, std::move(properties), StatementList{}, ScreenConfig{});
}

// A key, its ':' and a value of the kind the key accepts; any other token is
// passed over alone, so a widget written here loses only its name and '('.
void Parser::readHeaderEntry(PropertyMap& properties) {
    HeaderKey const* key = headerKeyFor(peek());
    if (!key) {
        advance();
        return;
    }
    Token const& keyToken = advance();
    int keyLine = keyToken.line;
    std::string storedAs = key->storedAs ? key->storedAs : keyToken.text;
    consume(TokenType::COLON, kMissingColon, -1);
    auto value = readWidgetValue();
    if (!accepts(key->accepts, value.get())) பிழை(key->refusal, keyLine);
    properties[storedAs] = std::move(value);
}
