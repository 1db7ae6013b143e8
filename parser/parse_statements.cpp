// The parse loop and the statement dispatcher: which form begins at the current token.
#include <unordered_map>

#include "parser/parser.h"

namespace {
// A safety stop: a file that has not ended after this many statements is refused.
constexpr int kMaxTopLevelIterations = 100001;

template <class Node>
bool is(Expression const* expression) {
    return as<Node>(expression) != nullptr;
}
}  // namespace

Program Parser::parse() {
    Program program;
    skipNewlines();
    for (int iteration = 1; !is_at_end(); ++iteration) {
        int before = current;
        if (auto statement = parseStatement(false)) {
            program.statements.push_back(std::move(statement));
        } else if (current == before) {
            advance();  // a line break or a stray DEDENT: nothing begins here
        }
        skipNewlines();
        if (is_at_end()) break;
        if (iteration == kMaxTopLevelIterations) பிழை(kSafetyLimit, peek().line);
    }
    // Imported files' statements run first.
    program.statements.insert(program.statements.begin(), std::make_move_iterator(importedStatements.begin()),
                              std::make_move_iterator(importedStatements.end()));
    return program;
}

// Statement forms that a reserved word alone decides.
Parser::StatementReader Parser::keywordStatementReader() const {
    // Keyed by views of the literals: a lookup makes no copy of the word.
    static const std::unordered_map<std::string_view, StatementReader> readers = {
        {"வடிவமைப்பு", &Parser::parseAbstractStructStatement},
        {"நூஇறக்கி", &Parser::parseImportStatement},
        {"அச்சிடு", &Parser::parsePrintStatement},
        {"எனில்", &Parser::parseIfStatement},
        {"நிகழ்நேர.தரவுபடி", &Parser::parseRTDBReadStatement},
        {"முயற்சி", &Parser::parseTryCatchStatement},
        {"சுற்று", &Parser::parseWhileStatement},
        {"காத்திரு", &Parser::parseWaitStatement},
        {"தேர்வு", &Parser::parseSwitchStatement},
        {"ஒவ்வொன்றாக", &Parser::parseForStatement},
        {"நிறுத்து", &Parser::parseBreakStatement},
        {"தொடர்", &Parser::parseContinueStatement},
        {"கட்டமைப்பு", &Parser::parseStructDefinitionStatement},
        {"விடு", &Parser::parsePassStatement},
        {"திரும்பு", &Parser::parseReturnStatement},
    };
    if (tokens[current].type != TokenType::KEYWORD) return nullptr;
    // The word of a loop's break is also the exit built-in's alias: followed by
    // an argument list it is that call, as its other word would be.
    if (tokens[current].text == "நிறுத்து" && nextIs(TokenType::LPAREN)) return nullptr;
    auto found = readers.find(tokens[current].text);
    return found == readers.end() ? nullptr : found->second;
}

// Statement forms that a web word's kind decides.
Parser::StatementReader Parser::kindStatementReader() const {
    static const std::unordered_map<TokenType, StatementReader> readers = {
        {TokenType::REALTIME_READ, &Parser::parseRTDBReadStatement},
        {TokenType::REFRESH, &Parser::parseStateRefresh},
        {TokenType::WEB_APP, &Parser::parseWebApp},
    };
    if (is_at_end()) return nullptr;
    auto found = readers.find(tokens[current].type);
    return found == readers.end() ? nullptr : found->second;
}

std::unique_ptr<Statement> Parser::parseStatement(bool inStructBody) {
    NestingGuard guard(*this);
    StatementScope scope(*this);
    if (StatementReader reader = keywordStatementReader()) return (this->*reader)();
    if (StatementReader reader = kindStatementReader()) return (this->*reader)();
    if (checkKeyword("வகை") && nextIs(TokenType::IDENTIFIER)) return parseVagaiStatement();
    if (checkKeyword("செயல்") && !nextIs(TokenType::ASSIGN)) return parseFunctionDefinitionStatement(inStructBody);
    if (inStructBody && checkKeyword("பொது")) return nullptr;  // the structure reader takes the word
    if (check(TokenType::INDENT)) பிழை(kInconsistentIndentation, peek().line);
    if (check(TokenType::DEDENT) || check(TokenType::NEWLINE)) return nullptr;

    refuseLambdaBlockOnFirstLine();
    refuseMisplacedLineStart();
    if (inStructBody && check(TokenType::IDENTIFIER) && nextIs(TokenType::ASSIGN)) return parseStructField();

    auto expression = parseAssignment();
    if (inStructBody) பிழை(kInvalidName, peek().line);
    return parseExpressionStatement(std::move(expression));
}

// A "வினை" lambda is one line long; a ':' after it on a statement's first
// line means that a block was meant.
void Parser::refuseLambdaBlockOnFirstLine() {
    int firstLine = peek().line;
    bool lambdaWordPassed = false;
    for (size_t i = current; i < tokens.size(); ++i) {
        Token const& token = tokens[i];
        if (static_cast<int>(i) > current && (token.line != firstLine || token.type == TokenType::NEWLINE)) break;
        if (lambdaWordPassed && token.type == TokenType::COLON) பிழை(kLambdaWithBlock, firstLine);
        if (token.text == "வினை") lambdaWordPassed = true;
    }
}

// Common slips at the start of a line: a value without '=', or a closing
// symbol with nothing open.
void Parser::refuseMisplacedLineStart() {
    Token const& first = peek();
    size_t next = static_cast<size_t>(current) + 1;
    if (first.type == TokenType::IDENTIFIER && next < tokens.size() && tokens[next].line == first.line) {
        TokenType following = tokens[next].type;
        if (following == TokenType::NUMBER || following == TokenType::STRING || following == TokenType::LBRACE)
            பிழை(kMissingEquals, first.line);
    }
    if (check(TokenType::RPAREN) || check(TokenType::RBRACKET) || check(TokenType::RBRACE)) பிழை(kUnexpectedClosingSymbol, first.line);
    if (check(TokenType::COMMA) || check(TokenType::NUMBER)) {
        for (size_t i = current; i < tokens.size(); ++i) {
            Token const& token = tokens[i];
            if (static_cast<int>(i) > current && (token.line != first.line || token.type == TokenType::NEWLINE)) break;
            if (token.type == TokenType::RBRACKET) பிழை(kUnexpectedClosingSymbol, first.line);
        }
    }
}

std::unique_ptr<Statement> Parser::parseStructField() {
    std::string name = advance().text;
    advance();  // '='
    return std::make_unique<VarDeclaration>(std::move(name), parseAssignment(), VarType::INFER);
}

std::unique_ptr<Statement> Parser::parseStateRefresh() {
    int wordLine = advance().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return std::make_unique<SetStateStatement>();
}

// Only expressions with an effect may stand alone.
std::unique_ptr<Statement> Parser::parseExpressionStatement(std::unique_ptr<Expression> expression) {
    if (!expression) பிழை(kStandaloneExpression, peek().line);
    if (auto widget = intoStatementSlot(expression)) return widget;
    bool hasEffect = is<CallExpression>(expression.get()) || is<AssignmentExpression>(expression.get()) ||
                     is<SetMemberExpression>(expression.get()) || is<RTDBInsertExpression>(expression.get()) ||
                     is<RTDBUpdateExpression>(expression.get()) || is<RTDBDeleteExpression>(expression.get());
    if (!hasEffect) பிழை(kStandaloneExpression, peek().line);
    return std::make_unique<ExpressionStatement>(std::move(expression));
}
