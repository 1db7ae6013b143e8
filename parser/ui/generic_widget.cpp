// The generic widget: every name without a reader of its own, with the richest argument syntax.
#include "parser/ui/widget_frame.h"
#include "parser/widget_kinds.h"

using namespace widget_words;

namespace {
// The keys each keyed style group accepts besides names.
bool isSearchStyleKey(Token const& token) {
    // Unlike the input field's test for the same search group, this one does not take STYLE words
    // as keys.
    switch (token.type) {
        case TokenType::IDENTIFIER: case TokenType::HEIGHT: case TokenType::WIDTH: case TokenType::CORNER_RADIUS:
        case TokenType::BACKGROUND: case TokenType::FIELD_BACKGROUND: case TokenType::FONT_SIZE:
            return true;
        default:
            return false;
    }
}

bool isAlertStyleKey(Token const& token) {
    switch (token.type) {
        case TokenType::IDENTIFIER: case TokenType::HEIGHT: case TokenType::WIDTH: case TokenType::CORNER_RADIUS:
        case TokenType::SHADOW: case TokenType::BACKGROUND:
            return true;
        default:
            return false;
    }
}

bool isBadgeStyleKey(Token const& token) {
    switch (token.type) {
        case TokenType::IDENTIFIER: case TokenType::HEIGHT: case TokenType::WIDTH: case TokenType::STYLE:
        case TokenType::CORNER_RADIUS: case TokenType::BACKGROUND:
            return true;
        default:
            return false;
    }
}

// On true, isKey holds the key test for that group; on false it is left alone, so the caller's
// null stays null and must not be called. The badge group is known by its token kind or, failing
// that, by the spelling of a plain name.
bool isKeyedStyleGroupWord(Token const& token, bool (*&isKey)(Token const&)) {
    switch (token.type) {
        case TokenType::SEARCH_STYLE: isKey = isSearchStyleKey; return true;
        case TokenType::ALERT_STYLE: isKey = isAlertStyleKey; return true;
        case TokenType::BADGE_STYLE: isKey = isBadgeStyleKey; return true;
        case TokenType::BOX_STYLE: isKey = isAnyToken; return true;
        default:
            if (isIdentifier(token, "பேட்ஜ்_பாணி")) {
                isKey = isBadgeStyleKey;
                return true;
            }
            return false;
    }
}

// STYLE is one kind for several words, so the text has to match too.
bool isStyleWord(Token const& token, char const* text) { return token.type == TokenType::STYLE && token.text == text; }

// The application's section words name plain widgets here; so does பக்கம்.
bool isGenericChildWord(Token const& token) {
    return isWidgetToken(token) || token.type == TokenType::WEB_HEADER || token.type == TokenType::WEB_BODY ||
           token.type == TokenType::PAGE;
}
}  // namespace

// Entries are tried in a fixed order; a token nothing else takes is a
// positional value: the first is the widget's text (or the value of a kind
// that shows one), later ones arg1, arg2 ...
std::unique_ptr<Statement> Parser::readGenericWidget(Token const& name) {
    // A name of no kind would build and draw nothing: most often a typing error.
    if (name.type == TokenType::IDENTIFIER && widgetKindOf(name.text) == WidgetKind::Unknown) reportUnknownWidget(name);
    WidgetParts parts;
    // Counts bare values only, so keys, groups and children between them do not shift the
    // numbering.
    int positional = 0;
    openWidgetParenthesis(name.line);
    while (enterWidgetPass()) {
        Token const& token = peek();
        bool (*isGroupKey)(Token const&) = nullptr;
        // The style words are tested before the colon branch, so a colon after one does not turn
        // it into an ordinary key.
        if (isStyleWord(token, "உரைபாணி")) {
            readTextStyleBlock(parts);
        } else if (isStyleWord(token, "பாணி")) {
            readTextButtonStyleReference(parts.properties);
        } else if (token.type == TokenType::BUTTON_STYLE) {
            readButtonStyleGroup(parts.properties);
        } else if (isKeyedStyleGroupWord(token, isGroupKey)) {
            readStyleGroup(parts.properties, isGroupKey, kStylePrefix);
        } else if (token.type == TokenType::ANIMATION) {
            readAnimationInto(parts.animation);
        } else if (token.type == TokenType::ON_PRESS) {
            readPressHandler(parts, true, true);
        } else if (isAlignmentWord(token)) {
            readAlignmentInto(parts.alignment, false);
        } else if (colonFollows()) {
            readKeyInto(parts.properties, token.text);
        } else if (isIdentifier(token, "அடையாளம்")) {
            // A name with its colon was taken by the branch above, so one that gets here has none
            // and the check reports it.
            advance();
            consume(TokenType::COLON, kMissingColon, -1);  // an identity needs its value
        } else if (isGenericChildWord(token)) {
            // A widget word with a colon after it has already been read as a key; only one without
            // a colon becomes a child.
            readChildInto(parts.children);
        } else {
            std::unique_ptr<Expression> value = readWidgetValue();
            // Without a special key for the kind, three bare values are stored as உரை, arg1 and
            // arg2: the counter is 0, 1 and 2 in turn, and there is no arg0.
            std::string key = positional == 0 ? "உரை" : kLaterPositionalPrefix + std::to_string(positional);
            BareValue const* bare = positional == 0 ? bareValueOf(widgetKindOf(name.text)) : nullptr;
            // Must come before the move below, since it still looks at the value. For a
            // number-only kind, a first value that is not a written number keeps the text key.
            if (bare && (!bare->numberOnly || takeWrittenNumber(value))) key = bare->key;
            parts.properties[key] = std::move(value);
            ++positional;
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    readTrailingChildList(parts.children, SectionWordRule::Ignore);
    auto node = std::make_unique<WidgetNode>(name.text, std::move(parts.properties), std::move(parts.children),
                                             parts.alignment);
    // The constructor is not given the text style, animation or press statements, so they are
    // handed over afterwards.
    node->textStyle = parts.textStyle;
    node->animation = std::move(parts.animation);
    node->pressStatements = std::move(parts.pressStatements);
    node->Statement::line = name.line;
    return node;
}

void Parser::reportUnknownWidget(Token const& name) {
    // A null here means no close widget word was found, and the message then names only the
    // unknown word. Either text is passed as the detail, which பிழை puts in parentheses after the
    // catalogue's message.
    const char* nearest = nearestWidgetWord(name.text);
    பிழை(kUnknownWidget, name.line,
         nearest ? "'" + name.text + "' என்ற பெயர் '" + nearest + "' என்ற விட்ஜெட்டுக்கு ஒரு எழுத்தே வேறு"
                 : "'" + name.text + "' என்ற பெயரில் விட்ஜெட் இல்லை");
}
