// Which tokens name widgets, and which may name a variable.
#include <unordered_set>

#include "parser/parser.h"
#include "parser/widget_kinds.h"

namespace {
// Property words that may also name variables.
const std::unordered_set<TokenType> kPropertyKindsUsableAsNames = {
    TokenType::HEIGHT, TokenType::WIDTH, TokenType::STYLE, TokenType::ON_PRESS, TokenType::BACKGROUND, TokenType::PAGE,
};
}  // namespace

bool isWidgetToken(Token const& token) {
    if (token.type == TokenType::KEYWORD) return token.text == "எனில்";  // a conditional among widgets
    return (widgetWordOf(token).use & kChildWord) != 0;
}

bool isValidVariableName(Token const& token) {
    if (token.type == TokenType::KEYWORD || token.type == TokenType::IDENTIFIER) return true;
    return kPropertyKindsUsableAsNames.count(token.type) > 0 || isWidgetToken(token);
}
