// Card, input field, list item and alert: reduced generic widgets with rules of their own.
#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace {
// readStyleGroup is given this test to tell which tokens are keys of the card's style group. Plain
// names pass already; a style word of another kind must be added here.
bool isCardStyleKey(Token const& token) {
    switch (token.type) {
        case TokenType::IDENTIFIER: case TokenType::HEIGHT: case TokenType::WIDTH: case TokenType::CORNER_RADIUS:
        case TokenType::SHADOW: case TokenType::BACKGROUND: case TokenType::ELEVATION:
            return true;
        default:
            return false;
    }
}

// Takes STYLE words, field background and font size, which the card's group does not, and leaves
// out shadow and elevation.
bool isInputStyleKey(Token const& token) {
    switch (token.type) {
        case TokenType::IDENTIFIER: case TokenType::HEIGHT: case TokenType::WIDTH: case TokenType::STYLE:
        case TokenType::CORNER_RADIUS: case TokenType::BACKGROUND: case TokenType::FIELD_BACKGROUND:
        case TokenType::FONT_SIZE:
            return true;
        default:
            return false;
    }
}

// The narrowest of the three tests, without corner radius or shadow. The generic widget's reader
// has a test of the same name that takes both; each is local to its file, so a change to one does
// not reach the other.
bool isAlertStyleKey(Token const& token) {
    return token.type == TokenType::IDENTIFIER || token.type == TokenType::HEIGHT || token.type == TokenType::WIDTH ||
           token.type == TokenType::BACKGROUND;
}

// Shared last step of the four readers. By now properties and children have been moved out of
// parts, so only the press statements may still be taken from it.
std::unique_ptr<Statement> finish(std::unique_ptr<WidgetNode> node, Parser::WidgetParts& parts, int line) {
    node->pressStatements = std::move(parts.pressStatements);
    node->Statement::line = line;
    return node;
}

const char kHintKey[] = "குறிப்பு";
const char kTextKey[] = "உரை";
const char kValueKey[] = "மதிப்பு";
}  // namespace

std::unique_ptr<Statement> Parser::readCard(Token const& name) {
    WidgetParts parts;
    openWidgetParenthesis(name.line);
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::CARD_STYLE) {
            readStyleGroup(parts.properties, isCardStyleKey, kStylePrefix);
        } else if (isIdentifier(token, kAlignmentWord)) {
            // The alignment word is itself an identifier, so it is tested before the "name: value"
            // branch, which would otherwise store it as a property.
            readAlignmentInto(parts.alignment, false);
        } else if ((token.type == TokenType::IDENTIFIER || token.type == TokenType::STYLE) && colonFollows()) {
            readKeyInto(parts.properties, token.text);
        } else if (startsChildWidget() || token.type == TokenType::PAGE) {
            readChildInto(parts.children);
        } else {
            readUntakenEntry(widgetKindWord(WidgetKind::Card), parts.properties);
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    auto node = std::make_unique<WidgetNode>(widgetKindWord(WidgetKind::Card), std::move(parts.properties), std::move(parts.children),
                                             parts.alignment);
    return finish(std::move(node), parts, name.line);
}

// Bare texts fill the hint, then the text, then the value.
std::unique_ptr<Statement> Parser::readInputField(Token const& name) {
    WidgetParts parts;
    openWidgetParenthesis(name.line);
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::SEARCH_STYLE) {
            readStyleGroup(parts.properties, isInputStyleKey, kStylePrefix);
        } else if (colonFollows()) {
            // The colon is looked for first, so a quoted text with a colon after it is a key, not
            // a bare text.
            readKeyInto(parts.properties, token.text);
        } else if (token.type == TokenType::STRING || token.type == TokenType::CHAR) {
            PropertyMap& properties = parts.properties;
            // Three bare texts "a", "b", "c" give hint a, text b and value c; a fourth would
            // replace c. Keys written by name count too: once the text is set by name, the next
            // bare text becomes the value, even if there is no hint.
            char const* key = properties.count(kTextKey) ? kValueKey : properties.count(kHintKey) ? kTextKey : kHintKey;
            properties[key] = readWidgetValue();
        } else if (startsChildWidget()) {
            readChildInto(parts.children);
        } else {
            readUntakenEntry(name.text, parts.properties);
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    // The node keeps the name as written, whereas the card and the alert use the fixed word of
    // their kind.
    auto node = std::make_unique<WidgetNode>(name.text, std::move(parts.properties), std::move(parts.children));
    return finish(std::move(node), parts, name.line);
}

std::unique_ptr<Statement> Parser::readListItem(Token const& name) {
    WidgetParts parts;
    openWidgetParenthesis(name.line);
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::ON_PRESS) {
            readPressHandler(parts, false, true);
        } else if (colonFollows()) {
            readKeyInto(parts.properties, token.text);
        } else if (startsChildWidget() || token.type == TokenType::PAGE) {
            readChildInto(parts.children);
        } else {
            readUntakenEntry(name.text, parts.properties);
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    // Children listed after the closing parenthesis join those found inside, so this has to run
    // before the list is moved into the node.
    readTrailingChildList(parts.children, SectionWordRule::Ignore);
    auto node = std::make_unique<WidgetNode>(name.text, std::move(parts.properties), std::move(parts.children));
    return finish(std::move(node), parts, name.line);
}

// One list of the alert, up to (not including) its ')'.
void Parser::readAlertArguments(WidgetParts& parts) {
    // Fills parts without clearing it, so readAlert can call it twice and gather both lists in one
    // place. The caller has already taken the '(' and takes the ')' itself.
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (isIdentifier(token, kAlignmentWord)) {
            readAlignmentInto(parts.alignment, false);
        } else if (token.type == TokenType::ALERT_STYLE) {
            readStyleGroup(parts.properties, isAlertStyleKey, kStylePrefix);
        } else if (colonFollows()) {
            readKeyInto(parts.properties, token.text);
        } else if (startsChildWidget()) {
            readChildInto(parts.children);
        } else {
            readUntakenEntry(widgetKindWord(WidgetKind::Alert), parts.properties);
        }
        passComma();
    }
}

// A dialog starts centred and may take a second list into the same node.
std::unique_ptr<Statement> Parser::readAlert(Token const& name) {
    WidgetParts parts;
    // Set before any entry is read, so that a written alignment replaces it.
    parts.alignment = சீரமைப்பு_வகை::மையம்;
    openWidgetParenthesis(name.line);
    readAlertArguments(parts);
    closeWidgetParenthesis(name.line);
    if (secondListFollows()) {
        // The second list is closed with the line of its own '(', not with the line of the
        // widget's name.
        int secondLine = advance().line;
        readAlertArguments(parts);
        closeWidgetParenthesis(secondLine);
    }
    auto node = std::make_unique<WidgetNode>(widgetKindWord(WidgetKind::Alert), std::move(parts.properties), std::move(parts.children),
                                             parts.alignment);
    return finish(std::move(node), parts, name.line);
}
