// The highest levels: postfix member, index and call steps, operands, arguments and collection literals.
#include <unordered_map>

#include "parser/parser.h"

namespace {
template <class Literal>
std::unique_ptr<Expression> makeLiteral(std::string const& text) {
    return std::make_unique<Literal>(text);
}

using LiteralMaker = std::unique_ptr<Expression> (*)(std::string const&);

// Literal kinds whose node depends on the kind alone.
const std::unordered_map<int, LiteralMaker> kPlainLiterals = {
    {kindNumber(TokenType::CHAR), &makeLiteral<CharLiteral>},
    {kindNumber(TokenType::BOOLEAN), &makeLiteral<BooleanLiteral>},
    {kindNumber(TokenType::PERCENTAGE), &makeLiteral<PercentageLiteral>},
};

// Web words that read as plain names in an expression: வரையறை, பக்கம், செல்க.
bool isNameLikeWebWord(int kind) { return kind == 24 || kind == 75 || kind == 76; }

// Words that begin a widget when '(' follows: the widget words and தலைமை,
// குமரி and the property words of kinds 35, 36, 39 and 45.
bool mayStartWidget(Token const& token) {
    int kind = kindNumber(token.type);
    return isWidgetToken(token) || kind == 22 || kind == 23 || kind == 35 || kind == 36 || kind == 39 || kind == 45;
}
}  // namespace

std::unique_ptr<Expression> Parser::parseCall() {
    auto operand = parsePrimary();
    while (true) {
        if (check(TokenType::DOT) || check(TokenType::MEMBER_ACCESS)) {
            countChainLink();
            operand = parseMemberAccess(std::move(operand));
        } else if (check(TokenType::LBRACKET)) {
            countChainLink();
            int openLine = advance().line;
            operand = parseIndexExpression(std::move(operand), openLine);
        } else if (check(TokenType::LPAREN)) {
            countChainLink();
            int openLine = advance().line;
            auto call = std::make_unique<CallExpression>(std::move(operand), parseArguments(openLine));
            call->line = openLine;
            operand = std::move(call);
        } else {
            return operand;
        }
    }
}

// object '.' member; a member of an enumeration becomes its ordinal.
std::unique_ptr<Expression> Parser::parseMemberAccess(std::unique_ptr<Expression> object) {
    advance();  // '.'
    if (!isValidVariableName(peek())) பிழை("ஞவ-210", peek().line);
    Token member = advance();
    if (auto* name = dynamic_cast<VariableAccess*>(object.get())) {
        auto enumeration = enumMembers.find(name->name);
        if (enumeration != enumMembers.end()) {
            auto ordinal = enumeration->second.find(member.text);
            if (ordinal != enumeration->second.end()) return std::make_unique<NumberLiteral>(std::to_string(ordinal->second));
        }
    }
    auto get = std::make_unique<GetExpression>(std::move(object), member);
    get->line = member.line;
    return get;
}

// Commas are separators that may be left out or repeated; arguments may
// spread over several lines.
std::vector<std::unique_ptr<Expression>> Parser::parseArguments(int openLine) {
    std::vector<std::unique_ptr<Expression>> arguments;
    while (true) {
        skipNewlines();
        if (check(TokenType::RPAREN) || is_at_end()) break;
        skipIndentTokens();
        if (check(TokenType::NEWLINE) || check(TokenType::COMMA)) {
            advance();
            continue;
        }
        if (check(TokenType::RPAREN)) break;
        if (nextIs(TokenType::COLON)) {
            std::string name = advance().text;
            consume(TokenType::COLON, "ஞவ-202", -1);
            arguments.push_back(std::make_unique<NamedArgumentExpression>(std::move(name), parseAssignment()));
        } else {
            arguments.push_back(parseAssignment());
        }
        if (check(TokenType::COMMA)) {
            advance();
            skipNewlines();
        }
    }
    consume(TokenType::RPAREN, "ஞவ-204", openLine);
    return arguments;
}

std::unique_ptr<Expression> Parser::parseIndexExpression(std::unique_ptr<Expression> object, int openLine) {
    auto index = parseAssignment();
    consume(TokenType::RBRACKET, "ஞவ-205", openLine);
    auto node = std::make_unique<IndexExpression>(std::move(object), std::move(index));
    node->line = openLine;
    return node;
}

std::unique_ptr<Expression> Parser::parsePrimary() {
    Token const& token = peek();
    int kind = kindNumber(token.type);
    std::unique_ptr<Expression> node;

    if (checkKeyword("வினை")) {
        int lambdaLine = token.line;
        node = parseLambdaExpression();
        node->line = lambdaLine;
        return node;
    }
    if (kind == 98) return parseRTDBInsertExpression();
    if (kind == 99) return parseRTDBUpdateExpression();
    if (kind == 100) return parseRTDBDeleteExpression();

    int line = token.line;
    if (token.type == TokenType::NUMBER) {
        std::string text = advance().text;
        bool isDecimal = text.find('.') != std::string::npos;
        node = isDecimal ? makeLiteral<DoubleLiteral>(text) : makeLiteral<NumberLiteral>(text);
    } else if (token.type == TokenType::STRING) {
        std::string text = advance().text;
        if (!text.empty() && text[0] == '#') {
            node = std::make_unique<ColorExpression>(text, true);
        } else {
            node = makeLiteral<StringLiteral>(text);
        }
    } else if (auto plain = kPlainLiterals.find(kind); plain != kPlainLiterals.end()) {
        node = plain->second(advance().text);
    } else if (token.type == TokenType::LBRACKET) {
        node = parseListLiteral(advance().line);
    } else if (token.type == TokenType::LBRACE) {
        node = parseMapLiteral(advance().line);
    } else if (token.type == TokenType::IDENTIFIER || token.type == TokenType::KEYWORD || isNameLikeWebWord(kind)) {
        // Built-in function words are reserved words and arrive here as names too.
        node = std::make_unique<VariableAccess>(advance().text);
    } else if (mayStartWidget(token)) {
        return parseWidgetOrName();
    } else if (token.type == TokenType::LPAREN) {
        advance();
        auto inner = parseAssignment();
        consume(TokenType::RPAREN, "ஞவ-204", line);
        node = std::make_unique<GroupingExpression>(std::move(inner));
    } else {
        பிழை("ஞவ-201", line);
    }
    node->line = line;
    return node;
}

// A widget word followed by '(' (line breaks may stand between) is a widget;
// alone it is a name.
std::unique_ptr<Expression> Parser::parseWidgetOrName() {
    if (!parenthesisFollowsPastNewlines()) {
        Token const& word = advance();
        auto name = std::make_unique<VariableAccess>(word.text);
        name->line = word.line;
        return name;
    }
    int wordLine = peek().line;
    std::unique_ptr<Statement> widget = parseWidget();
    if (auto expression = intoExpressionSlot(widget)) return expression;
    பிழை("ஞவ-201", wordLine);  // only widget nodes may stand where a value is expected
}

bool Parser::parenthesisFollowsPastNewlines() const {
    for (size_t i = static_cast<size_t>(current) + 1; i < tokens.size(); ++i) {
        if (tokens[i].type != TokenType::NEWLINE) return tokens[i].type == TokenType::LPAREN;
    }
    return false;
}

// Layout tokens between elements are ignored; a trailing comma is allowed.
std::unique_ptr<Expression> Parser::parseListLiteral(int openLine) {
    auto list = std::make_unique<ListLiteral>();
    while (true) {
        skipLayout();
        if (check(TokenType::RBRACKET)) break;
        list->elements.push_back(parseAssignment());
        skipLayout();
        if (check(TokenType::COMMA)) {
            advance();
            skipLayout();
            if (is_at_end()) break;
            continue;
        }
        if (is_at_end()) பிழை("ஞவ-205", openLine);
        if (check(TokenType::RBRACKET)) break;
        பிழை("ஞவ-207", peek().line);
    }
    skipLayout();
    consume(TokenType::RBRACKET, "ஞவ-205", openLine);
    return list;
}

std::unique_ptr<Expression> Parser::parseMapLiteral(int openLine) {
    auto map = std::make_unique<MapLiteral>(parseMapEntries());
    skipLayout();
    consume(TokenType::RBRACE, "ஞவ-206", openLine);
    return map;
}

// key ':' value pairs up to the closing '}', which is left for the caller.
// A missing comma ends the entries.
MapLiteral::Entries Parser::parseMapEntries() {
    MapLiteral::Entries entries;
    while (true) {
        skipLayout();
        if (check(TokenType::RBRACE)) break;
        if (!check(TokenType::IDENTIFIER) && !check(TokenType::STRING)) பிழை("ஞவ-212", peek().line);
        std::string key = advance().text;
        consume(TokenType::COLON, "ஞவ-202", -1);
        skipLayout();
        entries.emplace_back(std::move(key), parseAssignment());
        skipLayout();
        if (!check(TokenType::COMMA)) break;
        advance();
    }
    return entries;
}
