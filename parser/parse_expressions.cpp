// Expressions from the lowest level down to prefixes: assignment, lambdas, conditional and operator words.
#include <algorithm>

#include "parser/parser.h"

namespace {
const char* const kViewState = "காட்சி_நிலை";
const char* const kIndexStore = "_set_index_internal";

bool isOperatorWord(Token const& token, const char* word) {
    return token.type == TokenType::OPERATOR && token.text == word;
}

bool isAssignmentToken(Token const& token) {
    switch (token.type) {
        case TokenType::ASSIGN:
        case TokenType::ASSIGN_OP:
        case TokenType::INCREMENT_WORD:
        case TokenType::DECREMENT_WORD:
        case TokenType::COMPOUND_ASSIGN:
            return true;
        default:
            return false;
    }
}

// The two-operand levels, lowest first. A word's level decides how tightly it binds.
struct OperatorLevel {
    std::vector<std::string> words;
    bool logical;  // LogicalExpression rather than BinaryExpression
};

const OperatorLevel kOperatorLevels[] = {
    {{"அல்லது"}, true},                                          // or
    {{"மற்றும்"}, true},                                          // and
    {{"கூட்டுஇருமை"}, false},                                    // bitwise or
    {{"வேறுஇருமை"}, false},                                      // bitwise exclusive or
    {{"பெருக்குஇருமை"}, false},                                  // bitwise and
    {{"சமம்", "சமமில்லை"}, false},                               // equality
    {{"பெரிது", "சிறிது", "பெரிதுசமம்", "சிறிதுசமம்"}, false},  // ordering
    {{"இடதுஇருமை", "வலதுஇருமை"}, false},                        // shifts
    {{"கூட்டு", "கழி"}, false},                                   // addition
    {{"பெருக்கு", "வகு", "மீதி"}, false},                        // multiplication
};
constexpr int kLevelCount = sizeof(kOperatorLevels) / sizeof(kOperatorLevels[0]);
enum Level { LogicalOr, LogicalAnd, BitwiseOr, BitwiseXor, BitwiseAnd, Equality, Comparison, Shift, Term, Factor };

// The level of an operator word, or -1 for any other token.
int operatorLevelOf(Token const& token) {
    if (token.type != TokenType::OPERATOR) return -1;
    for (int level = 0; level < kLevelCount; ++level) {
        auto const& words = kOperatorLevels[level].words;
        if (std::find(words.begin(), words.end(), token.text) != words.end()) return level;
    }
    return -1;
}
}  // namespace

std::unique_ptr<Expression> Parser::parseExpression() { return parseAssignment(); }

bool Parser::namedStateSetFollows() const {
    if (!check(TokenType::COLON)) return false;
    size_t next = static_cast<size_t>(current) + 1;
    if (next >= tokens.size()) return false;
    TokenType kind = tokens[next].type;
    return kind != TokenType::NEWLINE && kind != TokenType::END_OF_FILE && kind != TokenType::INDENT &&
           kind != TokenType::DEDENT;
}

std::unique_ptr<Expression> Parser::parseAssignment(bool colonMaySetState) {
    NestingGuard guard(*this);
    if (arrowLambdaAhead()) return parseArrowLambda();

    auto operand = parseTernary();

    // காட்சி_நிலை.name : value sets a named view state.
    if (colonMaySetState && namedStateSetFollows()) {
        auto* get = as<GetExpression>(operand.get());
        auto* object = get ? as<VariableAccess>(get->object.get()) : nullptr;
        if (object && object->name == kViewState) {
            int colonLine = advance().line;
            auto value = parseAssignment();
            auto node = std::make_unique<SetMemberExpression>(std::move(get->object), get->member, std::move(value));
            node->line = colonLine;
            return node;
        }
        return operand;
    }

    if (!is_at_end() && isAssignmentToken(peek())) {
        Token op = advance();
        auto value = parseAssignment();  // right to left: a = b = c
        return assignTo(std::move(operand), op, std::move(value));
    }
    return operand;
}

// The target decides the node: an element store, a member store or a variable assignment.
std::unique_ptr<Expression> Parser::assignTo(std::unique_ptr<Expression> target, Token const& op,
                                             std::unique_ptr<Expression> value) {
    bool compound = op.type != TokenType::ASSIGN;
    std::unique_ptr<Expression> node;
    if (auto* variable = as<VariableAccess>(target.get())) {
        node = std::make_unique<AssignmentExpression>(variable->name, op, std::move(value));
    } else if (auto* index = as<IndexExpression>(target.get()); index && !compound) {
        std::vector<std::unique_ptr<Expression>> arguments;
        arguments.push_back(std::move(index->object));
        arguments.push_back(std::move(index->index));
        arguments.push_back(std::move(value));
        auto callee = std::make_unique<VariableAccess>(kIndexStore);
        callee->line = op.line;
        node = std::make_unique<CallExpression>(std::move(callee), std::move(arguments));
    } else if (auto* get = as<GetExpression>(target.get()); get && !compound) {
        node = std::make_unique<SetMemberExpression>(std::move(get->object), get->member, std::move(value));
    } else {
        // Compound words on members and elements are refused too: their
        // nodes have no room for the operator, which would be lost silently.
        பிழை(kInvalidAssignmentTarget, op.line);
    }
    node->line = op.line;
    return node;
}

// ---- Lambdas ----

// "=>" or '=' followed by the word "பெரிது".
bool Parser::arrowStartsAt(size_t index) const {
    if (index >= tokens.size()) return false;
    if (isOperatorWord(tokens[index], "=>")) return true;
    return tokens[index].type == TokenType::ASSIGN && index + 1 < tokens.size() &&
           isOperatorWord(tokens[index + 1], "பெரிது");
}

bool Parser::arrowLambdaAhead() const {
    size_t here = static_cast<size_t>(current);
    if (isValidVariableName(tokens[here])) return arrowStartsAt(here + 1);
    if (!check(TokenType::LPAREN)) return false;
    // The first ')' decides; parentheses are not counted.
    for (size_t i = here + 1; i < tokens.size(); ++i) {
        TokenType kind = tokens[i].type;
        if (kind == TokenType::NEWLINE || kind == TokenType::END_OF_FILE) return false;
        if (kind == TokenType::RPAREN) return arrowStartsAt(i + 1);
    }
    return false;
}

std::unique_ptr<Expression> Parser::parseArrowLambda() {
    int lambdaLine = peek().line;
    std::vector<Token> params;
    if (check(TokenType::LPAREN)) {
        int openLine = advance().line;
        if (!check(TokenType::RPAREN)) {
            while (true) {
                if (!isValidVariableName(peek())) பிழை(kInvalidParameterName, peek().line);
                params.push_back(advance());
                if (!check(TokenType::COMMA)) break;
                advance();
            }
        }
        consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    } else {
        params.push_back(advance());
    }
    if (isOperatorWord(peek(), "=>")) {
        advance();
    } else {
        advance();  // '='
        advance();  // "பெரிது"
    }
    auto lambda = std::make_unique<LambdaExpression>(std::move(params), parseAssignment());
    lambda->line = lambdaLine;
    return lambda;
}

// "வினை" [ '(' ] names [ ')' ] ':' expression; the caller records the line.
std::unique_ptr<Expression> Parser::parseLambdaExpression() {
    advance();  // "வினை"
    bool parenthesised = check(TokenType::LPAREN);
    int openLine = parenthesised ? advance().line : 0;
    std::vector<Token> params;
    if (!check(TokenType::RPAREN) && !check(TokenType::COLON)) {
        skipNewlines();
        // Commas between names may be left out; the first non-name ends the list.
        while (isValidVariableName(peek())) {
            params.push_back(advance());
            if (check(TokenType::COMMA)) advance();
            skipNewlines();
        }
    }
    if (parenthesised) consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    consume(TokenType::COLON, kMissingColon, -1);
    return std::make_unique<LambdaExpression>(std::move(params), parseAssignment());
}

// ---- Conditional and operator levels ----

std::unique_ptr<Expression> Parser::parseTernary() {
    auto condition = parseLogicalOr();
    if (!checkKeyword("எனில்") && !check(TokenType::QUESTION)) return condition;
    NestingGuard guard(*this);
    int line = advance().line;
    auto thenValue = parseAssignment(false);  // the colon after it is the conditional's
    if (!checkKeyword("இல்லைஎனில்") && !check(TokenType::COLON)) பிழை(kMissingColon, peek().line);
    advance();
    auto elseValue = parseTernary();  // chains nest to the right
    auto node = std::make_unique<TernaryExpression>(std::move(condition), std::move(thenValue), std::move(elseValue));
    node->line = line;
    return node;
}


// Every level from `lowest` up at once: operands fold to the left, and an
// operator binds its right operand with the levels above its own. One frame
// serves all levels, which keeps deeply nested groups cheap on the stack.
std::unique_ptr<Expression> Parser::parseOperators(int lowest) {
    auto left = parseUnary();
    for (int level = operatorLevelOf(peek()); level >= lowest; level = operatorLevelOf(peek())) {
        Token op = advance();
        countChainLink();
        auto right = parseOperators(level + 1);
        if (kOperatorLevels[level].logical) {
            left = std::make_unique<LogicalExpression>(std::move(left), op, std::move(right));
        } else {
            left = std::make_unique<BinaryExpression>(std::move(left), op, std::move(right));
        }
        left->line = op.line;
    }
    return left;
}

std::unique_ptr<Expression> Parser::parseLogicalOr() { return parseOperators(LogicalOr); }
std::unique_ptr<Expression> Parser::parseLogicalAnd() { return parseOperators(LogicalAnd); }
std::unique_ptr<Expression> Parser::parseBitwiseOr() { return parseOperators(BitwiseOr); }
std::unique_ptr<Expression> Parser::parseBitwiseXor() { return parseOperators(BitwiseXor); }
std::unique_ptr<Expression> Parser::parseBitwiseAnd() { return parseOperators(BitwiseAnd); }
std::unique_ptr<Expression> Parser::parseEquality() { return parseOperators(Equality); }
std::unique_ptr<Expression> Parser::parseComparison() { return parseOperators(Comparison); }
std::unique_ptr<Expression> Parser::parseShift() { return parseOperators(Shift); }
std::unique_ptr<Expression> Parser::parseTerm() { return parseOperators(Term); }
std::unique_ptr<Expression> Parser::parseFactor() { return parseOperators(Factor); }

// "இல்லை" (not), "கழி" (negate), "எதிர்இருமை", "மிகை" and "குறை"; prefixes nest.
std::unique_ptr<Expression> Parser::parseUnary() {
    TokenType kind = peek().type;
    bool isPrefix = checkKeyword("இல்லை") || isOperatorWord(peek(), "கழி") || kind == TokenType::BITWISE_NOT ||
                    kind == TokenType::POSITIVE_WORD || kind == TokenType::NEGATIVE_WORD;
    if (!isPrefix) return parseCall();
    NestingGuard guard(*this);
    Token op = advance();
    auto node = std::make_unique<UnaryExpression>(op, parseUnary());
    node->line = op.line;
    return node;
}
