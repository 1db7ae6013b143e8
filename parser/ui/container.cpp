// The container box: box-style entries as its own properties, ratio, press handler, and an aligned shape.
#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace {
// The paint settings are words of their own kinds; written on the box itself they mean what they mean in its style block.
bool isBoxKeyKind(Token const& token) {
    switch (token.type) {
        case TokenType::IDENTIFIER:
        case TokenType::HEIGHT:
        case TokenType::WIDTH:
        case TokenType::BACKGROUND:
        case TokenType::BOX_BACKGROUND:
        case TokenType::CORNER_RADIUS:
        case TokenType::BORDER_COLOUR:
        case TokenType::BORDER_WIDTH:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The entries of the box, the same in both shapes.
void Parser::readContainerEntries(WidgetParts& parts) {
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::BOX_STYLE) {
            readStyleGroup(parts.properties, isAnyToken, "");  // the block's entries are the box's own
        } else if (startsChildWidget() || token.type == TokenType::PAGE) {
            readChildInto(parts.children);
        } else if (token.type == TokenType::ASPECT_RATIO) {
            readKeyInto(parts.properties, "ratio");
        } else if (token.type == TokenType::ANIMATION) {
            readAnimationInto(parts.animation);
        } else if (token.type == TokenType::ON_PRESS) {
            readPressHandler(parts, false, false);
        } else if (isBoxKeyKind(token) && colonFollows()) {
            readKeyInto(parts.properties, token.text);
        } else {
            readUntakenEntry(widgetKindWord(WidgetKind::Box), parts.properties);
        }
        passComma();
    }
}

// "பெட்டி(சீரமைப்பு: மையம்)(...)" is the aligned shape: the alignment alone
// in the first parentheses, the entries in the second, nothing after.
std::unique_ptr<Statement> Parser::readContainer(Token const& name) {
    WidgetParts parts;
    openWidgetParenthesis(name.line);
    bool aligned = isIdentifier(peek(), kAlignmentWord);
    if (aligned) {
        readAlignmentInto(parts.alignment, false);
        closeWidgetParenthesis(name.line);
        consume(TokenType::LPAREN, kMissingOpenParenthesis, -1);
        readContainerEntries(parts);
        closeWidgetParenthesis(peek().line);
    } else {
        readContainerEntries(parts);
        closeWidgetParenthesis(name.line);
        readTrailingChildList(parts.children, SectionWordRule::Ignore);
    }
    auto node = std::make_unique<ContainerNode>(std::move(parts.children), parts.alignment, false);
    node->properties = std::move(parts.properties);
    node->animation = std::move(parts.animation);
    node->Statement::line = name.line;
    return node;
}
