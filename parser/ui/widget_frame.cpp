// The frame every widget reader shares: entry, passes, keys, children, close, trailing child list, numbers.
#include "parser/ui/widget_frame.h"

#include <charconv>

#include "parser/widget_kinds.h"

namespace widget_words {

bool isSectionWord(Token const& token) {
    return token.type == TokenType::WEB_HEADER || token.type == TokenType::WEB_BODY ||
           token.type == TokenType::WEB_DEFINITIONS;
}

bool isIdentifier(Token const& token, char const* text) {
    return token.type == TokenType::IDENTIFIER && token.text == text;
}

bool isAlignmentWord(Token const& token) {
    bool wordKind = token.type == TokenType::IDENTIFIER || token.type == TokenType::STYLE;
    return wordKind && (token.text == kAlignmentWord || token.text == kTextAlignmentWord);
}

bool isAnyToken(Token const&) { return true; }

}  // namespace widget_words

using namespace widget_words;

// --- Numbers: Tamil digits count as digits, the locale plays no part, and a
// number that still does not convert is the literal's own coded error. ---

float Parser::widgetFloat(Expression const& literal, std::string const& text) {
    float value = 0;
    if (!leadingNumber(text, value)) பிழை(kNumberOverflow, literal.line);
    return value;
}

int32_t Parser::widgetInt(Expression const& literal, std::string const& text) {
    int32_t value = 0;
    if (!leadingNumber(text, value)) பிழை(kNumberOverflow, literal.line);
    return value;
}

float Parser::widgetFloat(Token const& number) {
    float value = 0;
    if (!leadingNumber(number.text, value)) பிழை(kNumberOverflow, number.line);
    return value;
}

// --- Cursor pieces ---

bool Parser::atWidgetListEnd() const { return check(TokenType::RPAREN) || is_at_end(); }

void Parser::passOverToken() {
    if (!is_at_end()) advance();
}

// Skipped alone, a '(' would leave its ')' to close the widget early, and
// everything after it would land in the enclosing widget.
void Parser::passOverEntry() {
    if (!check(TokenType::LPAREN)) {
        passOverToken();
        return;
    }
    int depth = 0;
    do {
        if (check(TokenType::LPAREN)) ++depth;
        if (check(TokenType::RPAREN)) --depth;
        advance();
    } while (depth > 0 && !is_at_end());
}

// A name followed by '(' among a widget's entries can only be meant as a
// child: read as one, an unknown name is reported instead of being skipped.
bool Parser::startsChildWidget() const {
    Token const& token = tokens[current];
    if (isWidgetToken(token)) return true;
    if (is_at_end() || !nextIs(TokenType::LPAREN)) return false;
    return token.type == TokenType::IDENTIFIER || widgetWordOf(token).kind != WidgetKind::Unknown;
}

void Parser::passComma() {
    if (check(TokenType::COMMA)) advance();
}

bool Parser::colonFollows() const { return !is_at_end() && nextIs(TokenType::COLON); }

// Line breaks before the '(' are allowed; anything else is a missing '('.
void Parser::openWidgetParenthesis(int nameLine) {
    skipNewlines();
    consume(TokenType::LPAREN, kMissingOpenParenthesis, nameLine);
}

void Parser::closeWidgetParenthesis(int line) { consume(TokenType::RPAREN, kMissingCloseParenthesis, line); }

// Layout tokens and commas between items change nothing.
bool Parser::enterWidgetPass() {
    while (true) {
        if (atWidgetListEnd()) return false;
        if (check(TokenType::NEWLINE) || check(TokenType::INDENT) || check(TokenType::DEDENT) ||
            check(TokenType::COMMA)) {
            advance();
            continue;
        }
        return true;
    }
}

// --- Entries ---

// A whole widget tree is one statement; each of its values is an expression
// of its own, so the budget of operator and call links is counted per value.
std::unique_ptr<Expression> Parser::readWidgetValue() {
    StatementScope scope(*this);
    std::unique_ptr<Expression> value = parseAssignment();
    checkWidgetNumber(value.get());
    return value;
}

// Widget settings are drawn as floats: a literal that is none is reported
// here, at its line, and the generator can take every literal as it is.
void Parser::checkWidgetNumber(Expression const* value) {
    if (auto const* whole = dynamic_cast<NumberLiteral const*>(value)) widgetFloat(*whole, whole->value);
    if (auto const* decimal = dynamic_cast<DoubleLiteral const*>(value)) widgetFloat(*decimal, decimal->value);
    if (auto const* percent = dynamic_cast<PercentageLiteral const*>(value)) widgetFloat(*percent, percent->value);
}

void Parser::readKeyInto(PropertyMap& properties, std::string const& storedAs) {
    advance();
    consume(TokenType::COLON, kMissingColon, -1);
    properties[storedAs] = readWidgetValue();
}

void Parser::readChildInto(StatementList& children, int* lastChildLine) {
    std::unique_ptr<Statement> child = parseWidget();
    if (!child) return;
    if (lastChildLine) *lastChildLine = child->line;
    children.push_back(std::move(child));
}

void Parser::readAnimationInto(std::unique_ptr<AnimationNode>& animation) {
    int wordLine = advance().line;  // "அசைவூட்டம்"
    animation = parseAnimation();  // the last block wins
    animation->line = wordLine;
}

// After a ')', a '(' (on a later line too) opens more children. The line
// breaks and indentation before it are taken only when the list follows: a
// widget that ends a block must leave the block's dedent to the block.
bool Parser::secondListFollows() {
    int before = current;
    skipNewlines();
    skipIndentTokens();
    if (check(TokenType::LPAREN)) return true;
    current = before;
    return false;
}

void Parser::readTrailingChildList(StatementList& children, SectionWordRule rule) {
    if (!secondListFollows()) return;
    int listLine = advance().line;
    int lastChildLine = listLine;
    while (enterWidgetPass()) {
        if (isSectionWord(peek()) && rule != SectionWordRule::Ignore)
            refuseSectionWord(peek(), rule == SectionWordRule::AtLastChild ? lastChildLine : listLine);
        readChildInto(children, &lastChildLine);
        passComma();
    }
    closeWidgetParenthesis(listLine);
}

namespace {
struct AlignmentName {
    char const* word;
    சீரமைப்பு_வகை value;
    bool rowOnly;  // the short words only a row knows
};

const AlignmentName kAlignmentNames[] = {
    {"மேல்_இடது", சீரமைப்பு_வகை::மேல்_இடது, false},   {"மேல்_மையம்", சீரமைப்பு_வகை::மேல்_மையம், false},
    {"மேல்_வலது", சீரமைப்பு_வகை::மேல்_வலது, false},   {"மைய_இடது", சீரமைப்பு_வகை::மைய_இடது, false},
    {"மையம்", சீரமைப்பு_வகை::மையம், false},           {"மைய_வலது", சீரமைப்பு_வகை::மைய_வலது, false},
    {"கீழ்_இடது", சீரமைப்பு_வகை::கீழ்_இடது, false},   {"கீழ்_மையம்", சீரமைப்பு_வகை::கீழ்_மையம், false},
    {"கீழ்_வலது", சீரமைப்பு_வகை::கீழ்_வலது, false},   {"மேல்", சீரமைப்பு_வகை::மேல்_மையம், true},
    {"இடது", சீரமைப்பு_வகை::மைய_இடது, true},          {"வலது", சீரமைப்பு_வகை::மைய_வலது, true},
    {"கீழ்", சீரமைப்பு_வகை::கீழ்_மையம், true},
};

// The alignment's name: a member such as சீரமைப்பு_வகை.மையம், a bare name, and for a row a text.
bool alignmentName(Expression const* value, bool rowWords, std::string& name) {
    if (auto const* member = dynamic_cast<GetExpression const*>(value)) {
        name = member->member.text;
    } else if (auto const* variable = dynamic_cast<VariableAccess const*>(value)) {
        name = variable->name;
    } else if (auto const* text = dynamic_cast<StringLiteral const*>(value); text && rowWords) {
        name = text->value;
    } else {
        return false;
    }
    return true;
}
}  // namespace

// An unknown name is no error: the alignment keeps its value.
void Parser::readAlignmentInto(சீரமைப்பு_வகை& alignment, bool rowWords) {
    advance();
    consume(TokenType::COLON, kMissingColon, -1);
    std::unique_ptr<Expression> value = readWidgetValue();
    std::string name;
    if (!alignmentName(value.get(), rowWords, name)) return;
    for (auto const& known : kAlignmentNames) {
        if (name == known.word && (rowWords || !known.rowOnly)) alignment = known.value;
    }
}

// A handler is one value after ':' or in parentheses; in parentheses it may
// instead be statements, told by a reserved word (or a database word) first.
void Parser::readPressHandler(WidgetParts& parts, bool databaseWordsAreStatements, bool statementForm) {
    advance();  // "அழுத்தினால்"
    if (!check(TokenType::LPAREN)) {
        consume(TokenType::COLON, kMissingColon, -1);
        parts.properties[kPressKey] = readWidgetValue();
        return;
    }
    int openLine = advance().line;
    skipLayout();
    TokenType first = peek().type;
    bool databaseWord = first == TokenType::REALTIME_INSERT || first == TokenType::REALTIME_UPDATE ||
                        first == TokenType::REALTIME_DELETE || first == TokenType::REALTIME_READ;
    bool statements = statementForm && (first == TokenType::KEYWORD || (databaseWordsAreStatements && databaseWord));
    if (!statements) {
        parts.properties[kPressKey] = readWidgetValue();
        skipLayout();
    } else {
        while (enterWidgetPass()) {
            int before = current;
            std::unique_ptr<Statement> statement = parseStatement(false);
            if (statement) parts.pressStatements.push_back(std::move(statement));
            if (current == before) passOverToken();  // a reader that takes nothing must not stall the loop
            skipLayout();
        }
    }
    closeWidgetParenthesis(openLine);
}

// --- The framed reader: one loop for every kind that a WidgetForm describes ---

namespace {
using Form = Parser::WidgetForm;

Form::Key const* specificKey(Form const& form, Token const& token) {
    for (auto const& key : form.keys) {
        if (token.type == key.kind && (!key.word || token.text == key.word)) return &key;
    }
    return nullptr;
}

bool isGenericKey(Form const& form, Token const& token) {
    switch (form.genericKeys) {
        case Form::GenericKeys::IdentifiersOnly: return token.type == TokenType::IDENTIFIER;
        case Form::GenericKeys::IdentifiersAndStyleWords:
            return token.type == TokenType::IDENTIFIER || token.type == TokenType::STYLE;
        case Form::GenericKeys::AnyToken: return true;
    }
    return false;
}

bool isChildWord(Form const& form, Token const& token, bool widgetFollows) {
    switch (form.children) {
        case Form::Children::None: return false;
        case Form::Children::WidgetWords: return widgetFollows;
        case Form::Children::WidgetWordsAndPage: return widgetFollows || token.type == TokenType::PAGE;
    }
    return false;
}

bool startsSpacingGroup(Token const& token) {
    return token.type == TokenType::SIZED_BOX || isIdentifier(token, "இவே");
}
}  // namespace

std::unique_ptr<WidgetNode> widget_forms::buildPlain(std::string const& type, Parser::WidgetParts& parts) {
    return std::make_unique<WidgetNode>(type, std::move(parts.properties), std::move(parts.children));
}

std::unique_ptr<Statement> Parser::readFramedWidget(WidgetForm const& form, Token const& name) {
    WidgetParts parts;
    std::string type = form.kind != WidgetKind::Unknown ? widgetKindWord(form.kind) : name.text;
    bool opened = true;
    if (form.entry == WidgetForm::Entry::OptionalParenthesis) {
        opened = check(TokenType::LPAREN);
        if (opened) parts.closeLine = advance().line;
    } else {
        openWidgetParenthesis(name.line);
        parts.closeLine = name.line;
    }
    if (opened) {
        while (enterWidgetPass()) {
            Token const& token = peek();
            if (token.type == TokenType::ANIMATION) {
                readAnimationInto(parts.animation);
            } else if (form.spacingGroup && startsSpacingGroup(token)) {
                readGridSpacingGroup(parts.properties);
            } else if (WidgetForm::Key const* key = specificKey(form, token)) {
                advance();
                consume(TokenType::COLON, kMissingColon, -1);
                std::unique_ptr<Expression> value = readWidgetValue();
                if (auto const* number = dynamic_cast<NumberLiteral const*>(value.get()); number && key->setsFlex) {
                    parts.flex = widgetInt(*number, number->value);
                }
                parts.properties[key->storedAs] = std::move(value);
            } else if (colonFollows() && isGenericKey(form, token)) {
                readKeyInto(parts.properties, token.text);
            } else if (isChildWord(form, token, startsChildWidget())) {
                readChildInto(parts.children);
            } else if (form.sectionWordsEndBody && isSectionWord(token)) {
                refuseSectionWord(token, parts.closeLine);
            } else {
                readUntakenEntry(type, parts.properties);
            }
            passComma();
        }
        closeWidgetParenthesis(parts.closeLine);
        if (form.trailingList) readTrailingChildList(parts.children, form.trailingSectionWords);
    }
    std::unique_ptr<WidgetNode> node = form.build(type, parts);
    node->animation = std::move(parts.animation);
    node->Statement::line = name.line;
    return node;
}
