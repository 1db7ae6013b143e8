// Expressions from the lowest level down to prefixes: assignment, lambdas, conditional and operator words.
#include <algorithm>
#include <map>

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
    } else if (compound && (as<IndexExpression>(target.get()) || as<GetExpression>(target.get()))) {
        return combineInPlace(std::move(target), op, std::move(value));
    } else if (auto* index = as<IndexExpression>(target.get())) {
        std::vector<std::unique_ptr<Expression>> arguments;
        arguments.push_back(std::move(index->object));
        arguments.push_back(std::move(index->index));
        arguments.push_back(std::move(value));
        auto callee = std::make_unique<VariableAccess>(kIndexStore);
        callee->line = op.line;
        node = std::make_unique<CallExpression>(std::move(callee), std::move(arguments));
    } else if (auto* get = as<GetExpression>(target.get())) {
        node = std::make_unique<SetMemberExpression>(std::move(get->object), get->member, std::move(value));
    } else {
        பிழை(kInvalidAssignmentTarget, op.line);
    }
    node->line = op.line;
    return node;
}

// ---- Compound words on members and elements ----

namespace {
// The two-operand word that each compound word combines with.
const std::map<std::string, std::string> kCombiningWords = {
    {"கூட்டிசேர்", "கூட்டு"},      {"ஒன்றுசேர்", "கூட்டு"},       {"கழிசேர்", "கழி"},
    {"ஒன்றுகழி", "கழி"},          {"பெருக்குசேர்", "பெருக்கு"},   {"வகுசேர்", "வகு"},
    {"மீதிசேர்", "மீதி"},          {"பெஇசேர்", "பெருக்குஇருமை"}, {"கூட்டுஇசேர்", "கூட்டுஇருமை"},
    {"வேஇசேர்", "வேறுஇருமை"},    {"இடதுஇசேர்", "இடதுஇருமை"},   {"வலதுஇசேர்", "வலதுஇருமை"},
    {"+=", "கூட்டு"},              {"-=", "கழி"},                  {"*=", "பெருக்கு"},
    {"/=", "வகு"},                 {"%=", "மீதி"},                 {"&=", "பெருக்குஇருமை"},
    {"|=", "கூட்டுஇருமை"},        {"^=", "வேறுஇருமை"},           {"<<=", "இடதுஇருமை"},
    {">>=", "வலதுஇருமை"},
};

Token wordToken(std::string const& word, int line) {
    Token token;
    token.type = TokenType::OPERATOR;
    token.text = word;
    token.line = line;
    return token;
}

// A copy of an expression that only reads (names, literals, members,
// elements and operators on them), so reading it twice reads the same place;
// null for anything that may call or change something.
std::unique_ptr<Expression> copyOfRead(Expression const* e) {
    std::unique_ptr<Expression> copy;
    if (auto const* n = as<VariableAccess>(e)) copy = std::make_unique<VariableAccess>(n->name);
    else if (auto const* n = as<NumberLiteral>(e)) copy = std::make_unique<NumberLiteral>(n->value);
    else if (auto const* n = as<DoubleLiteral>(e)) copy = std::make_unique<DoubleLiteral>(n->value);
    else if (auto const* n = as<StringLiteral>(e)) copy = std::make_unique<StringLiteral>(n->value);
    else if (auto const* n = as<CharLiteral>(e)) copy = std::make_unique<CharLiteral>(n->value);
    else if (auto const* n = as<BooleanLiteral>(e)) copy = std::make_unique<BooleanLiteral>(n->value);
    else if (auto const* n = as<GroupingExpression>(e)) {
        if (auto inner = copyOfRead(n->inner.get())) copy = std::make_unique<GroupingExpression>(std::move(inner));
    } else if (auto const* n = as<GetExpression>(e)) {
        if (auto object = copyOfRead(n->object.get())) copy = std::make_unique<GetExpression>(std::move(object), n->member);
    } else if (auto const* n = as<IndexExpression>(e)) {
        auto object = copyOfRead(n->object.get());
        auto index = object ? copyOfRead(n->index.get()) : nullptr;
        if (index) copy = std::make_unique<IndexExpression>(std::move(object), std::move(index));
    } else if (auto const* n = as<UnaryExpression>(e)) {
        if (auto operand = copyOfRead(n->operand.get())) copy = std::make_unique<UnaryExpression>(n->op, std::move(operand));
    } else if (auto const* n = as<BinaryExpression>(e)) {
        auto left = copyOfRead(n->left.get());
        auto right = left ? copyOfRead(n->right.get()) : nullptr;
        if (right) copy = std::make_unique<BinaryExpression>(std::move(left), n->op, std::move(right));
    }
    if (copy) copy->line = e->line;
    return copy;
}
}  // namespace

// A second reader of a target's part. A part that only reads is read again;
// any other (a call, say) is evaluated once into a hidden variable, which
// both the store and the read then use: `part` becomes that assignment.
std::unique_ptr<Expression> Parser::readOnce(std::unique_ptr<Expression>& part, int line) {
    if (auto copy = copyOfRead(part.get())) return copy;
    // '#' never stands in a name the program writes.
    std::string hidden = "#இடம்_" + std::to_string(line) + "_" + std::to_string(++placesRead);
    Token assign;
    assign.type = TokenType::ASSIGN;
    assign.text = "=";
    assign.line = line;
    part = std::make_unique<AssignmentExpression>(hidden, assign, std::move(part));
    part->line = line;
    auto reader = std::make_unique<VariableAccess>(hidden);
    reader->line = line;
    return reader;
}

// x.m OP v and x[i] OP v: the place's value is read, combined with v by the
// word's operator and stored back into the same place; the object and the
// index are evaluated once.
std::unique_ptr<Expression> Parser::combineInPlace(std::unique_ptr<Expression> target, Token const& op,
                                                   std::unique_ptr<Expression> value) {
    auto word = kCombiningWords.find(std::string(op.text.view()));
    if (word == kCombiningWords.end()) பிழை(kInvalidAssignmentTarget, op.line);
    std::unique_ptr<Expression> place;
    if (auto* index = as<IndexExpression>(target.get())) {
        auto object = readOnce(index->object, op.line);
        auto key = readOnce(index->index, op.line);
        place = std::make_unique<IndexExpression>(std::move(object), std::move(key));
    } else {
        auto* get = as<GetExpression>(target.get());
        place = std::make_unique<GetExpression>(readOnce(get->object, op.line), get->member);
    }
    place->line = op.line;
    auto combined = std::make_unique<BinaryExpression>(std::move(place), wordToken(word->second, op.line), std::move(value));
    combined->line = op.line;
    Token assign = op;
    assign.type = TokenType::ASSIGN;
    assign.text = "=";
    return assignTo(std::move(target), assign, std::move(combined));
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
