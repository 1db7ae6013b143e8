// Columns, rows, stacks and wraps: properties with a trailing child list, or children alone.
#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace {
// Keys of a column, stack or wrap: names and the size words.
bool isLayoutKeyKind(Token const& token) {
    return token.type == TokenType::IDENTIFIER || token.type == TokenType::HEIGHT || token.type == TokenType::WIDTH;
}

std::unique_ptr<WidgetNode> buildLayout(Token const& name, Parser::WidgetParts& parts) {
    std::unique_ptr<WidgetNode> node;
    if (name.type == TokenType::COLUMN) {
        node = std::make_unique<ColumnNode>(std::move(parts.children), parts.alignment);
    } else if (name.type == TokenType::ROW) {
        node = std::make_unique<RowNode>(std::move(parts.children), parts.alignment);
    } else {
        char const* type = name.type == TokenType::STACK ? "அடுக்கி" : "மடிப்பு";
        node = std::make_unique<WidgetNode>(type, PropertyMap{}, std::move(parts.children), parts.alignment);
    }
    node->properties = std::move(parts.properties);
    node->animation = std::move(parts.animation);
    node->Statement::line = name.line;
    return node;
}
}  // namespace

// The very first token inside the parentheses chooses the form: the
// alignment word, an animation or a key with its colon choose the property
// form; anything else the child-list form.
std::unique_ptr<Statement> Parser::readLayoutGroup(Token const& name) {
    WidgetParts parts;
    bool isRow = name.type == TokenType::ROW;
    openWidgetParenthesis(name.line);
    Token const& first = peek();
    bool propertyForm = isIdentifier(first, kAlignmentWord) || first.type == TokenType::ANIMATION ||
                        (colonFollows() && (isRow || isLayoutKeyKind(first)));
    if (!propertyForm) {
        int lastChildLine = name.line;
        while (enterWidgetPass()) {
            if (isSectionWord(peek())) பிழை(kMissingCloseParenthesis, lastChildLine);
            readChildInto(parts.children, &lastChildLine);
            passComma();
        }
        closeWidgetParenthesis(name.line);
        return buildLayout(name, parts);
    }
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (isIdentifier(token, kAlignmentWord)) {
            readAlignmentInto(parts.alignment, isRow);
        } else if (token.type == TokenType::ANIMATION) {
            readAnimationInto(parts.animation);
        } else if (isRow ? colonFollows() : isLayoutKeyKind(token)) {
            readKeyInto(parts.properties, token.text);
        } else {
            passOverToken();  // widgets are no children among the properties
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    readTrailingChildList(parts.children, SectionWordRule::AtLastChild);
    return buildLayout(name, parts);
}
