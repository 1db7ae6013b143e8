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
const std::unordered_map<TokenType, LiteralMaker> kPlainLiterals = {
    {TokenType::CHAR, &makeLiteral<CharLiteral>},
    {TokenType::BOOLEAN, &makeLiteral<BooleanLiteral>},
    {TokenType::PERCENTAGE, &makeLiteral<PercentageLiteral>},
};

// Web words that read as plain names in an expression.
bool isNameLikeWebWord(TokenType kind) {
    return kind == TokenType::WEB_DEFINITIONS || kind == TokenType::PAGE || kind == TokenType::GO_TO;
}

// Words that begin a widget when '(' follows: the widget words, the header
// and body words and some property words.
bool mayStartWidget(Token const& token) {
    switch (token.type) {
        case TokenType::WEB_HEADER:
        case TokenType::WEB_BODY:
        case TokenType::HEIGHT:
        case TokenType::WIDTH:
        case TokenType::STYLE:
        case TokenType::ON_PRESS:
            return true;
        default:
            return isWidgetToken(token);
    }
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
    if (!isValidVariableName(peek())) பிழை(kInvalidName, peek().line);
    Token member = advance();
    if (auto* name = as<VariableAccess>(object.get())) {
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
            consume(TokenType::COLON, kMissingColon, -1);
            arguments.push_back(std::make_unique<NamedArgumentExpression>(std::move(name), parseAssignment()));
        } else {
            arguments.push_back(parseAssignment());
        }
        if (check(TokenType::COMMA)) {
            advance();
            skipNewlines();
        }
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    return arguments;
}

std::unique_ptr<Expression> Parser::parseIndexExpression(std::unique_ptr<Expression> object, int openLine) {
    auto index = parseAssignment();
    consume(TokenType::RBRACKET, kMissingCloseBracket, openLine);
    auto node = std::make_unique<IndexExpression>(std::move(object), std::move(index));
    node->line = openLine;
    return node;
}

std::unique_ptr<Expression> Parser::parsePrimary() {
    Token const& token = peek();
    TokenType kind = token.type;
    std::unique_ptr<Expression> node;

    if (checkKeyword("வினை")) {
        int lambdaLine = token.line;
        node = parseLambdaExpression();
        node->line = lambdaLine;
        return node;
    }
    if (kind == TokenType::REALTIME_INSERT) return parseRTDBInsertExpression();
    if (kind == TokenType::REALTIME_UPDATE) return parseRTDBUpdateExpression();
    if (kind == TokenType::REALTIME_DELETE) return parseRTDBDeleteExpression();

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
        consume(TokenType::RPAREN, kMissingCloseParenthesis, line);
        node = std::make_unique<GroupingExpression>(std::move(inner));
    } else {
        பிழை(kStandaloneExpression, line);
    }
    node->line = line;
    return node;
}

// A widget word followed by '(' (line breaks may stand between) is a widget,
// unless a structure of that name is defined; alone it is a name.
std::unique_ptr<Expression> Parser::parseWidgetOrName() {
    // A structure the program named with a widget word is built by that name.
    if (!parenthesisFollowsPastNewlines() || structDefs.count(peek().text)) {
        Token const& word = advance();
        auto name = std::make_unique<VariableAccess>(word.text);
        name->line = word.line;
        return name;
    }
    int wordLine = peek().line;
    std::unique_ptr<Statement> widget = parseWidget();
    if (auto expression = intoExpressionSlot(widget)) return expression;
    பிழை(kStandaloneExpression, wordLine);  // only widget nodes may stand where a value is expected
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
        if (is_at_end()) பிழை(kMissingCloseBracket, openLine);
        if (check(TokenType::RBRACKET)) break;
        பிழை(kMissingComma, peek().line);
    }
    skipLayout();
    consume(TokenType::RBRACKET, kMissingCloseBracket, openLine);
    return list;
}

std::unique_ptr<Expression> Parser::parseMapLiteral(int openLine) {
    auto map = std::make_unique<MapLiteral>(parseMapEntries());
    skipLayout();
    consume(TokenType::RBRACE, kMissingCloseBrace, openLine);
    return map;
}

// key ':' value pairs up to the closing '}', which is left for the caller.
// A missing comma ends the entries.
MapLiteral::Entries Parser::parseMapEntries() {
    MapLiteral::Entries entries;
    while (true) {
        skipLayout();
        if (check(TokenType::RBRACE)) break;
        if (!check(TokenType::IDENTIFIER) && !check(TokenType::STRING)) பிழை(kInvalidMapKey, peek().line);
        std::string key = advance().text;
        consume(TokenType::COLON, kMissingColon, -1);
        skipLayout();
        entries.emplace_back(std::move(key), parseAssignment());
        skipLayout();
        if (!check(TokenType::COMMA)) break;
        advance();
    }
    return entries;
}
