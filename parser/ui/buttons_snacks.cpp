// Text button and snack bar: bodies with words of their own.
#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace {
const char kTextKey[] = "உரை";
const char kMessageKey[] = "செய்தி";
const char kBackgroundKey[] = "பின்னணி";
const char kDurationKey[] = "காலம்";

// The kind STYLE covers several words, so only these four spellings open a group here; other STYLE
// words go on to the later branches of readTextButton.
bool isTextButtonStyleWord(Token const& token) {
    if (token.type == TokenType::TEXT_BUTTON_STYLE) return true;
    return token.type == TokenType::STYLE && (token.text == "பாணி" || token.text == "உரைபாணி" ||
                                              token.text == "தடிமன்" || token.text == "அடிக்குறிப்பு");
}

// A text-button style group: "name: value" entries stored with the prefix; a name without ':' is dropped.
bool isNamedToken(Token const& token) { return !token.text.empty(); }
}  // namespace

// The order of the branches decides what a token means: words with syntax of their own come first,
// then "key: value" pairs, then bare values. The node is given an empty child list.
std::unique_ptr<Statement> Parser::readTextButton(Token const& name) {
    WidgetParts parts;
    openWidgetParenthesis(name.line);
    PropertyMap& properties = parts.properties;
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::ANIMATION) {
            readAnimationInto(parts.animation);
        } else if (token.type == TokenType::ON_PRESS) {
            readPressHandler(parts, false, false);  // one value, never statements
        } else if (token.type == TokenType::TEXT) {
            // The text may follow its word directly or stand in parentheses of its own. Both forms
            // write the same key, so the last one read wins.
            advance();
            if (check(TokenType::STRING)) {
                properties[kTextKey] = readWidgetValue();
            } else if (check(TokenType::LPAREN)) {
                int openLine = advance().line;
                properties[kTextKey] = readWidgetValue();
                closeWidgetParenthesis(openLine);
            }
        } else if (isTextButtonStyleWord(token)) {
            if (colonFollows()) பிழை(kMissingOpenParenthesis, token.line);  // a style word opens a group
            readStyleGroup(properties, isNamedToken, kStylePrefix);
        } else if (colonFollows()) {
            readKeyInto(properties, token.text);
        } else if (!properties.count(kTextKey)) {
            // The first bare value becomes the text if none is set yet. This test comes before the
            // section-word one, so such a word is refused only once the button has a text.
            properties[kTextKey] = readWidgetValue();
        } else if (isSectionWord(token)) {
            refuseSectionWord(token, name.line);
        } else {
            readUntakenEntry(widgetKindWord(WidgetKind::TextButton), properties);
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    // The name properties refers into parts, so this move empties parts.properties; the animation
    // is a separate member and can still be moved next.
    auto node = std::make_unique<WidgetNode>(widgetKindWord(WidgetKind::TextButton), std::move(properties), StatementList{});
    node->animation = std::move(parts.animation);
    node->Statement::line = name.line;
    return node;
}

// The message may be a widget, which becomes a child the node points at.
std::unique_ptr<Statement> Parser::readSnackBar(Token const& name) {
    // The opening parenthesis may stand on a later, indented line, so newlines are skipped first
    // and the indents after them.
    skipNewlines();
    skipIndentTokens();
    consume(TokenType::LPAREN, kMissingOpenParenthesis, name.line);
    auto node = std::make_unique<SnackBarNode>(StatementList{}, false);
    node->Statement::line = name.line;
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::ANIMATION) {
            readAnimationInto(node->animation);
        } else if (startsChildWidget()) {
            readChildInto(node->children);
        } else if (colonFollows()) {
            std::string key = advance().text;
            advance();  // ':'
            skipLayout();
            if (key == kMessageKey && isWidgetToken(peek())) {
                // The count shows whether a child was really added. Without that check, content
                // could point at an earlier child, or back() could be called on an empty list.
                size_t before = node->children.size();
                readChildInto(node->children);
                // The list owns the child and content only borrows it, so the child must stay in
                // the list as long as content is used.
                if (node->children.size() > before) node->content = node->children.back().get();
            } else {
                std::unique_ptr<Expression> value = readWidgetValue();
                // A text starting with '#' arrives as a colour; it is the background all the same.
                if (auto const* text = dynamic_cast<StringLiteral const*>(value.get()); text && key == kBackgroundKey) {
                    node->background = text->value;
                }
                if (auto const* colour = dynamic_cast<ColorExpression const*>(value.get()); colour && key == kBackgroundKey) {
                    node->background = colour->isHex ? colour->hexValue : colour->colorName;
                }
                if (auto const* number = dynamic_cast<NumberLiteral const*>(value.get()); number && key == kDurationKey) {
                    node->durationMs = widgetInt(*number, number->value);
                }
                // This comes last because the move leaves value null and the checks above look
                // into it. The typed fields are extra copies: a duration of 3000 sets durationMs
                // and is also stored under its key.
                node->properties[key] = std::move(value);
            }
        } else {
            readUntakenEntry(widgetKindWord(WidgetKind::SnackBar), node->properties);
        }
        skipLayout();
        passComma();
    }
    closeWidgetParenthesis(name.line);
    return node;
}
