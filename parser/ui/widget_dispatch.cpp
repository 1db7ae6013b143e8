// Which reader reads a widget: its kind's own reader for the words that kind reads itself, the generic widget for the rest.
#include <unordered_map>

#include "parser/ui/widget_frame.h"
#include "parser/widget_kinds.h"

namespace {
using Form = Parser::WidgetForm;

// A widget is read either by the shared frame under a description, or by a reader of its own.
struct WidgetRoute {
    // Exactly one of the two pointers is set: framed() fills the form, own() fills the reader.
    // parseWidget tests only the form, so a route with neither would call through a null member
    // pointer.
    Form const* form;
    Parser::WidgetReader reader;
};

// Only the address is kept, so the form has to outlive the table; the widget_forms constants do,
// being namespace-scope objects.
WidgetRoute framed(Form const& form) { return {&form, nullptr}; }
WidgetRoute own(Parser::WidgetReader reader) { return {nullptr, reader}; }

const std::unordered_map<WidgetKind, WidgetRoute>& ownReaders() {
    using K = WidgetKind;
    // Several kinds may share one reader or form: the reader is handed the name token and can tell
    // them apart by it. A kind added here takes effect only for words that carry kOwnReader in the
    // widget table.
    static const std::unordered_map<WidgetKind, WidgetRoute> routes = {
        {K::Expanded, framed(widget_forms::kExpanded)},
        {K::Flexible, framed(widget_forms::kFlexible)},
        {K::Spacer, framed(widget_forms::kSpacer)},
        {K::Divider, framed(widget_forms::kDivider)},
        {K::ScrollView, framed(widget_forms::kScrollbar)},
        {K::BottomBar, framed(widget_forms::kBottomNav)},
        {K::NavItem, framed(widget_forms::kNavItem)},
        {K::TabBar, framed(widget_forms::kTabBar)},
        {K::TabItem, framed(widget_forms::kTabItem)},
        {K::Page, framed(widget_forms::kPage)},
        {K::ListView, framed(widget_forms::kListView)},
        {K::Carousel, framed(widget_forms::kListView)},
        {K::GridView, framed(widget_forms::kGridView)},
        {K::SizedBox, framed(widget_forms::kSizedBox)},
        {K::Box, own(&Parser::readContainer)},
        {K::Padding, own(&Parser::readPadding)},
        {K::Column, own(&Parser::readLayoutGroup)},
        {K::Row, own(&Parser::readLayoutGroup)},
        {K::Stack, own(&Parser::readLayoutGroup)},
        {K::Wrap, own(&Parser::readLayoutGroup)},
        {K::TextButton, own(&Parser::readTextButton)},
        {K::SnackBar, own(&Parser::readSnackBar)},
        {K::Card, own(&Parser::readCard)},
        {K::ListItem, own(&Parser::readListItem)},
        {K::CheckBox, own(&Parser::readInputField)},
        {K::TextField, own(&Parser::readInputField)},
        {K::PasswordField, own(&Parser::readInputField)},
        {K::SearchField, own(&Parser::readInputField)},
        {K::Alert, own(&Parser::readAlert)},
    };
    return routes;
}

// The word decides, not the kind alone. "அடுக்கி" and "Stack" are both K::Stack, but only the
// first carries kOwnReader, so it goes to readLayoutGroup while "Stack" goes to readGenericWidget.
WidgetRoute routeFor(Token const& name) {
    WidgetWordInfo word = widgetWordOf(name);
    if (word.use & kOwnReader) {
        auto found = ownReaders().find(word.kind);
        if (found != ownReaders().end()) return found->second;
    }
    return own(&Parser::readGenericWidget);
}
}  // namespace

// The current token names the widget, whatever it is; a conditional among
// widgets reads its own word.
std::unique_ptr<Statement> Parser::parseWidget() {
    NestingGuard guard(*this);  // widgets nest through this call, so deep nesting stops here
    if (checkKeyword("எனில்")) return parseIfStatement();
    // A copy, because the line may be changed below and the name is still needed after the cursor
    // has moved on.
    Token name = peek();
    // At the end of input the line of the last real token is used, so that a message points at
    // written text; the test on current keeps previous() from being asked before the first token.
    if (name.type == TokenType::END_OF_FILE && current > 0) name.line = previous().line;
    advance();
    WidgetRoute route = routeFor(name);
    // unreadSettings is one list shared by all nesting levels, used like a stack. With two notes
    // pending for the parent, a child starts at 2, adds its own from index 2 on, and leaves the
    // size at 2 again.
    size_t const unreadFrom = unreadSettings.size();
    std::unique_ptr<Statement> widget = route.form ? readFramedWidget(*route.form, name) : (this->*route.reader)(name);
    keepUnreadSettings(widget.get(), unreadFrom);
    return widget;
}

// Hands the notes from the mark on to the finished widget. A null result or a statement that is no
// WidgetNode cannot hold them, so they are dropped; the list is cut back in either case, or they
// would end up on the enclosing widget.
void Parser::keepUnreadSettings(Statement* widget, size_t from) {
    if (auto* node = dynamic_cast<WidgetNode*>(widget)) {
        for (size_t i = from; i < unreadSettings.size(); ++i) node->unreadSettings.push_back(std::move(unreadSettings[i]));
    }
    unreadSettings.resize(from);
}

// The reason stays at its default, NoSuchKey, and the value stays null.
void Parser::noteUnreadKey(Token const& key) {
    UnreadSetting note;
    note.key = key.text;
    note.line = key.line;
    unreadSettings.push_back(std::move(note));
}

// Takes over the value that was already parsed, so it lives on in the note and then in the widget.
void Parser::noteWrongKind(std::string const& key, int line, std::unique_ptr<Expression> value) {
    UnreadSetting note;
    note.key = key;
    note.line = line;
    note.why = UnreadSetting::Why::WrongKind;
    note.value = std::move(value);
    unreadSettings.push_back(std::move(note));
}
