// Which tokens name widgets, and which may name a variable.
#include <unordered_set>

#include "parser/parser.h"

namespace {
// Token kinds of the widget words (the lexer gives most Tamil widget words a kind of their own).
const std::unordered_set<int> kWidgetKinds = {
    25, 26, 27, 29, 30,      // நெடுவரிசை, கிடைவரிசை, அடுக்கி, பட்டியல்_காட்சி, கட்டம்_காட்சி
    32, 33, 34,              // பெட்டி, உள்_இவெ, இவெ
    37, 38, 46,              // உரை, பொத்தான், உரைபொத்தான்
    48, 49, 50, 51, 52, 53,  // தேர்வுபெட்டி, மாற்றி, வட்டத்தேர்வு, அளவி, கீழ்வரி, படம்
    55, 59, 60, 61, 63,      // பெட்டி_பாணி, விரிவாக்கம், நெகிழ்வு, வெற்றிடம், வட்டபடம்
    66, 67, 68, 72, 73,      // எச்சரிக்கை, அடிப்பகுதி, அடி_உருப்படி, தத்தல், தத்தல்_உருப்படி
    78, 83, 84, 85, 86,      // உரைபெட்டி, அறிவிப்பு_பட்டை, அட்டை, அட்டை_பாணி, பட்டியல்_உருப்படி
    88, 93,                  // தேடுபொறி / தேடல்_பட்டை, வில்லை
};

// Widget names that the lexer leaves as identifiers, English aliases among them.
const std::unordered_set<std::string> kWidgetIdentifiers = {
    "மடிப்பு", "கடவுமறை", "உள்ளீட்டு_பெட்டி", "சுழல்_காட்டி", "சுழலி", "காத்திருப்பு_அனிமேஷன்",
    "முன்னேற்றவரி", "உருளும்பட்டை", "Scrollbar", "SingleChildScrollView", "பிரிப்பான்", "PageView",
    "Page", "BottomNavigationBar", "NavigationBar", "BottomNavigationBarItem", "NavigationDestination",
    "TabBar", "Tabs", "TabItem", "Tab", "AlertDialog", "Dialog", "கீழிறங்கி", "Dropdown", "MenuAnchor",
};

// Property words that may also name variables: உயரம்/அளவு, அகலம், the style
// words of kind 39, அழுத்தினால், பின்னணி/நிறம், பக்கம்.
const std::unordered_set<int> kPropertyKindsUsableAsNames = {35, 36, 39, 45, 57, 75};
}  // namespace

bool isWidgetToken(Token const& token) {
    if (token.type == TokenType::KEYWORD) return token.text == "எனில்";  // a conditional among widgets
    if (token.type == TokenType::IDENTIFIER) return kWidgetIdentifiers.count(token.text) > 0;
    return kWidgetKinds.count(kindNumber(token.type)) > 0;
}

bool isValidVariableName(Token const& token) {
    if (token.type == TokenType::KEYWORD || token.type == TokenType::IDENTIFIER) return true;
    return kPropertyKindsUsableAsNames.count(kindNumber(token.type)) > 0 || isWidgetToken(token);
}
