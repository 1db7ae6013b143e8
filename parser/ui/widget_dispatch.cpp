// Which reader reads a widget: one table by token kind, one by identifier, the generic widget for the rest.
#include <unordered_map>

#include "parser/ui/widget_frame.h"

namespace {
using Form = Parser::WidgetForm;

// A widget is read either by the shared frame under a description, or by a reader of its own.
struct WidgetRoute {
    Form const* form;
    Parser::WidgetReader reader;
};

WidgetRoute framed(Form const& form) { return {&form, nullptr}; }
WidgetRoute own(Parser::WidgetReader reader) { return {nullptr, reader}; }

const std::unordered_map<TokenType, WidgetRoute>& routesByKind() {
    static const std::unordered_map<TokenType, WidgetRoute> routes = {
        {TokenType::EXPANDED, framed(widget_forms::kExpanded)},
        {TokenType::FLEXIBLE, framed(widget_forms::kFlexible)},
        {TokenType::FLEX_SHARE, framed(widget_forms::kFlexible)},
        {TokenType::SPACER, framed(widget_forms::kSpacer)},
        {TokenType::BOTTOM_BAR, framed(widget_forms::kBottomNav)},
        {TokenType::BOTTOM_BAR_ITEM, framed(widget_forms::kNavItem)},
        {TokenType::TAB_BAR, framed(widget_forms::kTabBar)},
        {TokenType::TAB_ITEM, framed(widget_forms::kTabItem)},
        {TokenType::PAGE, framed(widget_forms::kPage)},
        {TokenType::LIST_VIEW, framed(widget_forms::kListView)},
        {TokenType::GRID_VIEW, framed(widget_forms::kGridView)},
        {TokenType::SIZED_BOX, framed(widget_forms::kSizedBox)},
        {TokenType::BOX, own(&Parser::readContainer)},
        {TokenType::PADDING, own(&Parser::readPadding)},
        {TokenType::COLUMN, own(&Parser::readLayoutGroup)},
        {TokenType::ROW, own(&Parser::readLayoutGroup)},
        {TokenType::STACK, own(&Parser::readLayoutGroup)},
        {TokenType::TEXT_BUTTON, own(&Parser::readTextButton)},
        {TokenType::NOTICE_BAR, own(&Parser::readSnackBar)},
        {TokenType::CARD, own(&Parser::readCard)},
        {TokenType::LIST_ITEM, own(&Parser::readListItem)},
        {TokenType::CHECKBOX, own(&Parser::readInputField)},
        {TokenType::TEXT_FIELD, own(&Parser::readInputField)},
        {TokenType::SEARCH_BAR, own(&Parser::readInputField)},
        {TokenType::ALERT, own(&Parser::readAlert)},
    };
    return routes;
}

// Widget names the lexer leaves as identifiers, English aliases among them.
const std::unordered_map<std::string, WidgetRoute>& routesByIdentifier() {
    static const std::unordered_map<std::string, WidgetRoute> routes = {
        {"மடிப்பு", own(&Parser::readLayoutGroup)},
        {"பிரிப்பான்", framed(widget_forms::kDivider)},
        {"உருளும்பட்டை", framed(widget_forms::kScrollbar)},
        {"Scrollbar", framed(widget_forms::kScrollbar)},
        {"SingleChildScrollView", framed(widget_forms::kScrollbar)},
        {"BottomNavigationBar", framed(widget_forms::kBottomNav)},
        {"NavigationBar", framed(widget_forms::kBottomNav)},
        {"BottomNavigationBarItem", framed(widget_forms::kNavItem)},
        {"NavigationDestination", framed(widget_forms::kNavItem)},
        {"TabBar", framed(widget_forms::kTabBar)},
        {"Tabs", framed(widget_forms::kTabBar)},
        {"TabItem", framed(widget_forms::kTabItem)},
        {"Tab", framed(widget_forms::kTabItem)},
        {"PageView", framed(widget_forms::kPage)},
        {"Page", framed(widget_forms::kPage)},
        {"சுழலி", framed(widget_forms::kListView)},
        {"சுழல்_காட்சி", framed(widget_forms::kListView)},
        {"கேரோசல்", framed(widget_forms::kListView)},
        {"Carousel", framed(widget_forms::kListView)},
        {"உள்ளீட்டு_பெட்டி", own(&Parser::readInputField)},
        {"கடவுமறை", own(&Parser::readInputField)},
    };
    return routes;
}

WidgetRoute routeFor(Token const& name) {
    if (name.type == TokenType::IDENTIFIER) {
        auto found = routesByIdentifier().find(name.text);
        if (found != routesByIdentifier().end()) return found->second;
    } else {
        auto found = routesByKind().find(name.type);
        if (found != routesByKind().end()) return found->second;
    }
    return own(&Parser::readGenericWidget);
}
}  // namespace

// The current token names the widget, whatever it is; a conditional among
// widgets reads its own word.
std::unique_ptr<Statement> Parser::parseWidget() {
    NestingGuard guard(*this);  // widgets nest through this call, so deep nesting stops here
    if (checkKeyword("எனில்")) return parseIfStatement();
    Token name = peek();
    if (name.type == TokenType::END_OF_FILE && current > 0) name.line = previous().line;
    advance();
    WidgetRoute route = routeFor(name);
    if (route.form) return readFramedWidget(*route.form, name);
    return (this->*route.reader)(name);
}
