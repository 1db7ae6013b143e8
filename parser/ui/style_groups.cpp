// Style groups inside widgets: the text style block, the button and text-button style groups, the keyed groups.
#include <unordered_map>

#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace {
// The box background has a word of its own inside style groups; it is stored as the plain background.
std::string styleKeyName(std::string const& written) { return written == "பெட்டிபின்னணி" ? "பின்னணி" : written; }

// Both BUTTON_BACKGROUND and BACKGROUND map to one property, so the rest of the program has a
// single name to look up. Entries are found by token type; the spelling in the source plays no
// part.
const std::unordered_map<TokenType, char const*> kButtonStyleNamesByKind = {
    {TokenType::BUTTON_BACKGROUND, "style_பின்னணி"}, {TokenType::BACKGROUND, "style_பின்னணி"},
    {TokenType::WIDTH, "style_அகலம்"},             {TokenType::HEIGHT, "style_உயரம்"},
    {TokenType::TEXT_COLOUR, "style_எழுத்து_நிறம்"}, {TokenType::CORNER_RADIUS, "style_வளைவு"},
    {TokenType::SHADOW, "style_நிழல்"},            {TokenType::BORDER_COLOUR, "style_கரை_நிறம்"},
    {TokenType::BORDER_WIDTH, "style_கரை_அளவு"},
};

// Null tells the caller that the token is no style key. The alignment word and the hover colour
// name are tested first because they are told apart by their own checks and not by a row in the
// table. The results are string literals, so they stay valid for as long as a caller needs them.
char const* buttonStyleName(Token const& token) {
    if (isAlignmentWord(token)) return "style_உரைசீரமைப்பு";
    if (isIdentifier(token, "மேம்படுத்தப்பட்ட_நிறம்")) return "style_மேம்படுத்தப்பட்ட_நிறம்";
    auto found = kButtonStyleNamesByKind.find(token.type);
    return found == kButtonStyleNamesByKind.end() ? nullptr : found->second;
}

// Judges by token type alone, so any IDENTIFIER passes, even one that readTextStyleBlock knows
// nothing about; that one is read with its value and then noted. A type not listed here is an
// error there.
bool isTextStyleKey(Token const& token) {
    switch (token.type) {
        case TokenType::IDENTIFIER: case TokenType::NUMBER: case TokenType::HEIGHT: case TokenType::WIDTH:
        case TokenType::STYLE: case TokenType::CORNER_RADIUS: case TokenType::SHADOW: case TokenType::FONT:
        case TokenType::BACKGROUND:
            return true;
        default:
            return false;
    }
}

// Text style keys whose values are kept as "style_" properties rather than fields.
bool isTextStylePropertyKey(std::string const& key) {
    // Matched by text and not by token type, because the caller compares all its keys as text.
    return key == "அகலம்" || key == "உயரம்" || key == "வளைவு" || key == "பின்னணி" || key == "நிழல்";
}

// An empty result can mean an empty string literal or a value of some other kind, so a caller that
// cares has to check the node itself. A variable gives its name, not its value.
std::string colourText(Expression const* value) {
    if (auto const* text = dynamic_cast<StringLiteral const*>(value)) return text->value;
    if (auto const* name = dynamic_cast<VariableAccess const*>(value)) return name->name;
    if (auto const* colour = dynamic_cast<ColorExpression const*>(value)) {
        return colour->isHex ? colour->hexValue : colour->colorName;
    }
    return "";
}
}  // namespace

// The shape of every keyed group: a word, '(' right after it, "key: value"
// entries stored with a prefix, other tokens passed over.
void Parser::readStyleGroup(PropertyMap& properties, bool (*isKey)(Token const&), std::string const& prefix) {
    // The caller must stand on the group's word. Its line is kept because both parenthesis checks
    // report against it, however far down the group ends.
    int groupLine = advance().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, groupLine);
    while (enterWidgetPass()) {
        Token const& token = peek();
        // Both conditions are needed: a key without a colon is passed over, and so is a keyed
        // entry that isKey refuses. With the prefix "style_", the key பெட்டிபின்னணி is stored as
        // "style_பின்னணி".
        if (colonFollows() && isKey(token)) {
            readKeyInto(properties, prefix + styleKeyName(token.text));
        } else {
            // The note has to come before passOverEntry moves on, while the refused key is still
            // the current token. A token without a colon is dropped without a note.
            if (colonFollows()) noteUnreadKey(token);
            passOverEntry();
        }
        passComma();
    }
    closeWidgetParenthesis(groupLine);
}

void Parser::readButtonStyleGroup(PropertyMap& properties) {
    int groupLine = advance().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, groupLine);
    while (enterWidgetPass()) {
        // The name alone decides here, with no look for a colon first, so a style word lacking its
        // ':' still goes to readKeyInto and is not passed over as in readStyleGroup.
        if (char const* name = buttonStyleName(peek())) {
            readKeyInto(properties, name);
        } else {
            if (colonFollows()) noteUnreadKey(peek());
            passOverEntry();
        }
        passComma();
    }
    closeWidgetParenthesis(groupLine);
}

// "பாணி: உரைபொ_பாணி(...)": identifiers are keys. Any other value after the
// colon is left for the widget's next entry.
void Parser::readTextButtonStyleReference(PropertyMap& properties) {
    advance();
    consume(TokenType::COLON, kMissingColon, -1);
    if (!check(TokenType::TEXT_BUTTON_STYLE)) return;
    int groupLine = advance().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, groupLine);
    while (enterWidgetPass()) {
        // Only the token type counts: a WIDTH or HEIGHT token is no key in this group and is noted
        // if a colon follows. The key text is stored as written, without the renaming that
        // styleKeyName does.
        if (check(TokenType::IDENTIFIER)) {
            readKeyInto(properties, kStylePrefix + peek().text);
        } else {
            if (colonFollows()) noteUnreadKey(peek());
            passOverEntry();
        }
        passComma();
    }
    closeWidgetParenthesis(groupLine);
}

// Splits the block between two places: most keys set fields of parts.textStyle, the size and box
// keys become prefixed properties, and the colour goes to both. Unlike the other groups, a token
// that cannot be a key is reported as an error and not passed over.
void Parser::readTextStyleBlock(WidgetParts& parts) {
    int blockLine = advance().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, blockLine);
    TextStyle& style = parts.textStyle;  // a second block changes only what it names
    while (true) {
        skipLayout();
        if (atWidgetListEnd()) break;
        if (!isTextStyleKey(peek())) பிழை(kMalformedWidgetProperty, peek().line);
        // A copy, because the token is still needed for its text and line after readWidgetValue
        // has moved on; key refers into this copy.
        Token const keyToken = advance();
        std::string const& key = keyToken.text;
        skipNewlines();
        consume(TokenType::COLON, kMissingColon, -1);
        skipNewlines();
        std::unique_ptr<Expression> value = readWidgetValue();
        // v only looks at the node that value owns, so each branch reads through v before it moves
        // value away.
        Expression const* v = value.get();
        bool taken = true;  // false: a value of a kind the key does not take, which the build names
        if (key == "நிறம்") {
            // An empty string literal clears the colour, while a value of another kind leaves the
            // earlier colour alone. The expression is stored as a property in either case, so no
            // kind counts as wrong here.
            if (auto text = colourText(v); !text.empty() || dynamic_cast<StringLiteral const*>(v)) style.color = text;
            parts.properties["style_நிறம்"] = std::move(value);
        } else if (key == "அளவு") {
            if (auto const* number = dynamic_cast<NumberLiteral const*>(v)) {
                style.fontSize = widgetFloat(*v, number->value);
            } else if (auto const* decimal = dynamic_cast<DoubleLiteral const*>(v)) {
                style.fontSize = widgetFloat(*v, decimal->value);
            } else {
                taken = false;
            }
        } else if (key == "தடிமன்") {
            if (auto const* text = dynamic_cast<StringLiteral const*>(v)) {
                // The text "bold" gives "700" and any text besides the two bold words gives "400";
                // a number is kept as its own weight.
                style.fontWeight = text->value == "தடிமனான" || text->value == "bold" ? "700" : "400";
            } else if (auto const* number = dynamic_cast<NumberLiteral const*>(v)) {
                style.fontWeight = asciiDigits(number->value);  // a weight in Tamil digits means the same weight
            } else {
                taken = false;
            }
        } else if (key == kAlignmentWord || key == kTextAlignmentWord) {
            if (auto const* text = dynamic_cast<StringLiteral const*>(v)) {
                style.textAlign = text->value;
            } else if (auto const* member = dynamic_cast<GetExpression const*>(v)) {
                // For a member access only the last name is kept, so a value written as x.y stores
                // "y". A bare name is likewise stored as its spelling and not looked up.
                style.textAlign = member->member.text;
            } else if (auto const* name = dynamic_cast<VariableAccess const*>(v)) {
                style.textAlign = name->name;
            } else {
                taken = false;
            }
        } else if (key == "எழுத்துரு") {
            auto const* text = dynamic_cast<StringLiteral const*>(v);
            if (text) style.fontFamily = text->value;
            taken = text != nullptr;
        } else if (key == "அடிக்குறிப்பு") {
            auto const* truth = dynamic_cast<BooleanLiteral const*>(v);
            // The literal holds its source word, so truth is found by comparing that word.
            if (truth) style.footnote = truth->value == "மெய்";
            taken = truth != nullptr;
        } else if (isTextStylePropertyKey(key)) {
            parts.properties[kStylePrefix + key] = std::move(value);
        } else {
            // The value has already been read, so the unknown key is dropped together with it and
            // the loop goes on at the next entry.
            noteUnreadKey(keyToken);
        }
        // The branches that move value away leave taken true, so noteWrongKind receives a value
        // that is still there. The style field keeps what it had before.
        if (!taken) noteWrongKind(key, keyToken.line, std::move(value));
        passComma();
    }
    closeWidgetParenthesis(blockLine);
}

// The grid's gaps: உயரம் is the gap along the main direction, அகலம் the one across.
void Parser::readGridSpacingGroup(PropertyMap& properties) {
    advance();
    consume(TokenType::LPAREN, kMissingOpenParenthesis, -1);
    while (enterWidgetPass()) {
        Token const& token = peek();
        // Each keyed entry is taken, so there is no unread key to note. "உயரம்: 8" is stored under
        // "முதன்மை_இடைவெளி"; a key other than the two size words keeps its own text and gets no
        // prefix.
        if (colonFollows()) {
            std::string name = token.text == "உயரம்" ? "முதன்மை_இடைவெளி"
                               : token.text == "அகலம்" ? "குறுக்கு_இடைவெளி"
                                                       : token.text;
            readKeyInto(properties, name);
        } else {
            passOverEntry();
        }
        passComma();
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, -1);
}
