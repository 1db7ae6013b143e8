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
        char const* type = widgetKindWord(name.type == TokenType::STACK ? WidgetKind::Stack : WidgetKind::Wrap);
        node = std::make_unique<WidgetNode>(type, PropertyMap{}, std::move(parts.children), parts.alignment);
    }
    node->properties = std::move(parts.properties);
    node->animation = std::move(parts.animation);
    node->Statement::line = name.line;
    return node;
}
}  // namespace

// The first entry inside the parentheses (line breaks and indentation
// before it change nothing) chooses the form: the alignment word, an
// animation or a key with its colon choose the property form, in which a
// bare key of a column is an error; anything else the child-list form, in
// which any other token starts a child. Both forms take keys, the alignment
// and widgets written among each other.
std::unique_ptr<Statement> Parser::readLayoutGroup(Token const& name) {
    WidgetParts parts;
    bool isRow = name.type == TokenType::ROW;
    openWidgetParenthesis(name.line);
    skipLayout();
    Token const& first = peek();
    bool propertyForm = isIdentifier(first, kAlignmentWord) || first.type == TokenType::ANIMATION ||
                        (colonFollows() && (isRow || isLayoutKeyKind(first)));
    int lastChildLine = name.line;
    while (enterWidgetPass()) {
        Token const& token = peek();
        bool keyed = colonFollows();
        if (!propertyForm && isSectionWord(token)) {
            refuseSectionWord(token, lastChildLine);
        } else if (isIdentifier(token, kAlignmentWord) && (propertyForm || keyed)) {
            readAlignmentInto(parts.alignment, isRow);
        } else if (token.type == TokenType::ANIMATION) {
            readAnimationInto(parts.animation);
        } else if (isRow ? keyed : isLayoutKeyKind(token) && (keyed || (propertyForm && !nextIs(TokenType::LPAREN)))) {
            readKeyInto(parts.properties, token.text);
        } else if (!propertyForm || startsChildWidget()) {
            readChildInto(parts.children, &lastChildLine);
        } else {
            readUntakenEntry(name.text, parts.properties);
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    if (propertyForm) readTrailingChildList(parts.children, SectionWordRule::AtLastChild);
    return buildLayout(name, parts);
}
