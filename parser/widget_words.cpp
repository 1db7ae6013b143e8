// Which tokens name widgets, and which may name a variable.
#include <unordered_set>

#include "parser/parser.h"

namespace {
// Token kinds of the widget words (the lexer gives most Tamil widget words a kind of their own).
const std::unordered_set<TokenType> kWidgetKinds = {
    TokenType::COLUMN, TokenType::ROW, TokenType::STACK, TokenType::LIST_VIEW, TokenType::GRID_VIEW,
    TokenType::BOX, TokenType::PADDING, TokenType::SIZED_BOX,
    TokenType::TEXT, TokenType::BUTTON, TokenType::TEXT_BUTTON,
    TokenType::CHECKBOX, TokenType::TOGGLE, TokenType::RADIO_BUTTON, TokenType::SLIDER, TokenType::LOWER_LINE,
    TokenType::IMAGE, TokenType::BOX_STYLE, TokenType::EXPANDED, TokenType::FLEXIBLE, TokenType::SPACER,
    TokenType::CIRCLE_IMAGE, TokenType::ALERT, TokenType::BOTTOM_BAR, TokenType::BOTTOM_BAR_ITEM, TokenType::TAB_BAR,
    TokenType::TAB_ITEM, TokenType::TEXT_FIELD, TokenType::NOTICE_BAR, TokenType::CARD, TokenType::CARD_STYLE,
    TokenType::LIST_ITEM, TokenType::SEARCH_BAR, TokenType::BADGE,
};

// Widget names that the lexer leaves as identifiers, English aliases among them.
const std::unordered_set<std::string> kWidgetIdentifiers = {
    "மடிப்பு", "கடவுமறை", "உள்ளீட்டு_பெட்டி", "சுழல்_காட்டி", "சுழலி", "காத்திருப்பு_அனிமேஷன்",
    "முன்னேற்றவரி", "உருளும்பட்டை", "Scrollbar", "SingleChildScrollView", "பிரிப்பான்", "PageView",
    "Page", "BottomNavigationBar", "NavigationBar", "BottomNavigationBarItem", "NavigationDestination",
    "TabBar", "Tabs", "TabItem", "Tab", "AlertDialog", "Dialog", "கீழிறங்கி", "Dropdown", "MenuAnchor",
};

// Property words that may also name variables.
const std::unordered_set<TokenType> kPropertyKindsUsableAsNames = {
    TokenType::HEIGHT, TokenType::WIDTH, TokenType::STYLE, TokenType::ON_PRESS, TokenType::BACKGROUND, TokenType::PAGE,
};
}  // namespace

bool isWidgetToken(Token const& token) {
    if (token.type == TokenType::KEYWORD) return token.text == "எனில்";  // a conditional among widgets
    if (token.type == TokenType::IDENTIFIER) return kWidgetIdentifiers.count(token.text) > 0;
    return kWidgetKinds.count(token.type) > 0;
}

bool isValidVariableName(Token const& token) {
    if (token.type == TokenType::KEYWORD || token.type == TokenType::IDENTIFIER) return true;
    return kPropertyKindsUsableAsNames.count(token.type) > 0 || isWidgetToken(token);
}
