// Blocks and the control statements: print, if, loops, switch, try/catch, wait, jumps and return.
#include "parser/parser.h"

namespace {
// The name a catch block's error gets when the source writes none.
const char* const kDefaultErrorName = "பிழை";

// Tokens that carry a value on past a closing ')'.
bool continuesValue(Token const& token) {
    // Looks at the single token after the ')'. A comma counts too: in "(a), b" the parentheses
    // belong to the first value only, so taking them as the print's own would leave ", b" unread.
    switch (token.type) {
        case TokenType::OPERATOR:
        case TokenType::LBRACKET:
        case TokenType::LPAREN:
        case TokenType::DOT:
        case TokenType::MEMBER_ACCESS:
        case TokenType::QUESTION:
        case TokenType::COMMA:
            return true;
        case TokenType::KEYWORD:
            return token.text == "எனில்";  // a conditional value
        default:
            return false;
    }
}
}  // namespace

// Reads an indented block and consumes its closing DEDENT. Callers rely on that: right after it
// returns they test the current token for an else or catch word. The result is never null, though
// its list may be empty, and inStructBody is passed on unchanged to each statement.
std::unique_ptr<BlockStatement> Parser::parseBlockStatement(bool inStructBody) {
    expectIndentedLines();
    auto block = std::make_unique<BlockStatement>();
    while (!check(TokenType::DEDENT) && !is_at_end()) {
        // A null result means the statement was consumed but has no node, as with an import, so it
        // must not reach the list.
        if (auto statement = parseStatement(inStructBody)) block->statements.push_back(std::move(statement));
        if (check(TokenType::DEDENT)) break;
        skipNewlines();
    }
    // The loop stops at a DEDENT or at the end of the tokens. Only the first closes the block, so
    // the other is reported before the advance below.
    if (is_at_end()) பிழை(kUnexpectedEndOfFile, peek().line);
    advance();  // DEDENT
    return block;
}

// The index of the ')' that closes the '(' at `open`, or 0 when none does.
size_t Parser::closingParenthesis(size_t open) const {
    // Counts nesting from the opening parenthesis itself, so the token at open must be a '('. For
    // "((a) b)" starting at index 0 the depth goes 1, 2, back to 1 at index 3, and reaches 0 at
    // index 5, which is returned. The scan does not stop at line ends.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].type == TokenType::LPAREN) {
            ++depth;
        } else if (tokens[i].type == TokenType::RPAREN && --depth == 0) {
            return i;
        }
    }
    // Zero cannot be mistaken for a real answer, because a ')' comes after its '(' and so has an
    // index of at least 1.
    return 0;
}

// "அச்சிடு (a கூட்டு b) பெருக்கு 2" prints one value that starts with a group:
// a '(' after the word encloses the print's values only when nothing carries
// the value on past its ')'. Without a ')' the print's own is reported missing.
bool Parser::printValuesInParentheses() const {
    if (!check(TokenType::LPAREN)) return false;
    size_t close = closingParenthesis(static_cast<size_t>(current));
    // An unclosed '(' counts as the print's own, so that parsePrintStatement reaches its consume
    // and reports it on the line of the '('. Reading close + 1 relies on the token list not ending
    // with a ')'.
    return close == 0 || !continuesValue(tokens[close + 1]);
}

std::unique_ptr<Statement> Parser::parsePrintStatement() {
    advance();
    std::vector<std::unique_ptr<Expression>> values;
    // Decided by lookahead, before the '(' is consumed. When the answer is no, the '(' stays in
    // place and parseAssignment reads it as the start of the first value.
    bool parenthesised = printValuesInParentheses();
    int openLine = parenthesised ? advance().line : 0;
    // Only "()" may print nothing. Without parentheses of its own, a print has to have at least
    // one value.
    if (!(parenthesised && check(TokenType::RPAREN))) {
        values.push_back(parseAssignment());
        while (check(TokenType::COMMA)) {
            advance();
            values.push_back(parseAssignment());
        }
    }
    if (parenthesised) consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    return std::make_unique<PrintStatement>(std::move(values));
}

std::unique_ptr<Statement> Parser::parseIfStatement() {
    advance();  // "எனில்", or "இல்லைஎனில்" for an else-if branch
    // Caught before parseAssignment so that the report names the missing condition instead of a
    // malformed expression.
    if (check(TokenType::NEWLINE) || check(TokenType::COLON)) பிழை(kMissingIfCondition, peek().line);
    auto condition = parseAssignment();
    expectColon();
    std::unique_ptr<Statement> thenBranch = parseBlockStatement(false);
    std::unique_ptr<Statement> elseBranch;
    if (checkKeyword("இல்லைஎனில்")) {
        // The guard lives until the recursive call returns, so each link of the chain adds to the
        // nesting depth. A very long chain then meets the parser's limit before it can exhaust the
        // stack.
        NestingGuard guard(*this);  // else-if chains recurse here
        elseBranch = parseIfStatement();
    } else if (checkKeyword("இல்லை")) {
        advance();
        expectColon();
        elseBranch = parseBlockStatement(false);
    }
    return std::make_unique<IfStatement>(std::move(condition), std::move(thenBranch), std::move(elseBranch));
}

std::unique_ptr<Statement> Parser::parseWhileStatement() {
    advance();
    if (check(TokenType::NEWLINE) || check(TokenType::COLON)) பிழை(kMalformedWhile, peek().line);
    auto condition = parseAssignment();
    expectColon();
    // Parsing the block inside the argument list is fine: std::move is only a cast, and condition
    // is emptied when the node is constructed, after both arguments are ready.
    return std::make_unique<WhileStatement>(std::move(condition), parseBlockStatement(false));
}

std::unique_ptr<Statement> Parser::parseForStatement() {
    advance();
    // The loop variable must be a plain valid name, followed by the keyword checked below; either
    // one missing gives the same error.
    if (!isValidVariableName(peek())) பிழை(kMalformedForEach, peek().line);
    Token variable = advance();
    if (!checkKeyword("இல்")) பிழை(kMalformedForEach, peek().line);
    advance();
    auto iterable = parseAssignment();  // a range and a collection alike
    expectColon();
    return std::make_unique<ForStatement>(std::move(variable), std::move(iterable), parseBlockStatement(false));
}

// The arms are read with the switch's own indentation handling, not as a block.
std::unique_ptr<Statement> Parser::parseSwitchStatement() {
    // The line is saved because the cursor may already be on a later line when a missing colon,
    // line end or indentation is noticed. All three are reported on the switch's own line.
    int switchLine = advance().line;
    auto subject = parseAssignment();
    if (!check(TokenType::COLON)) பிழை(kMissingColon, switchLine);
    advance();
    if (!check(TokenType::NEWLINE)) பிழை(kMissingColon, switchLine);
    skipNewlines();
    if (!check(TokenType::INDENT)) பிழை(kMissingColon, switchLine);
    advance();

    std::vector<CaseBlock> cases;
    std::unique_ptr<BlockStatement> defaultBlock;
    while (true) {
        skipNewlines();
        // Each arm's block has consumed its own DEDENT, so one seen here closes the switch.
        if (check(TokenType::DEDENT)) break;
        if (is_at_end()) பிழை(kUnexpectedEndOfFile, peek().line);
        if (checkKeyword("நிலை")) {
            advance();
            auto value = parseAssignment();
            expectColon();
            cases.push_back(CaseBlock{std::move(value), parseBlockStatement(false)});
        } else if (checkKeyword("மற்றவை")) {
            advance();
            expectColon();
            // Works for an empty first default as well, since parseBlockStatement returns a
            // non-null block even when it holds no statements.
            if (defaultBlock) பிழை(kSecondDefaultArm, peek().line);
            defaultBlock = parseBlockStatement(false);
        } else {
            // Nothing has been consumed on this path, so the loop depends on the error call not
            // returning; otherwise it would meet the same token forever.
            பிழை(kMalformedSwitch, peek().line);
        }
    }
    advance();  // DEDENT
    return std::make_unique<SwitchStatement>(std::move(subject), std::move(cases), std::move(defaultBlock));
}

std::unique_ptr<Statement> Parser::parseTryCatchStatement() {
    advance();
    expectColon();
    auto tryBlock = parseBlockStatement(false);
    // The catch part is compulsory: a try block followed by anything else is an error.
    if (!checkKeyword("பிடி")) பிழை(kInvalidName, peek().line);
    advance();
    // Stays in force unless a name is found. Both "(e)" and a bare e replace it, while "()" or
    // nothing before the colon keeps it.
    std::string errorName = kDefaultErrorName;
    if (check(TokenType::LPAREN)) {
        int openLine = advance().line;
        // A token that is not a valid name is left unread, so the consume below reports it as a
        // missing ')'.
        if (isValidVariableName(peek())) errorName = advance().text;
        consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    } else if (isValidVariableName(peek())) {
        errorName = advance().text;
    }
    expectColon();
    auto catchBlock = parseBlockStatement(false);
    return std::make_unique<TryCatchStatement>(std::move(tryBlock), std::move(catchBlock), std::move(errorName));
}

std::unique_ptr<Statement> Parser::parseWaitStatement() {
    advance();
    return std::make_unique<WaitStatement>(parseAssignment());
}

// The jumps and the pass statement consume just their word; whatever follows on the line is left
// to the caller.
std::unique_ptr<Statement> Parser::parseBreakStatement() {
    advance();
    return std::make_unique<BreakStatement>();
}

std::unique_ptr<Statement> Parser::parseContinueStatement() {
    advance();
    return std::make_unique<ContinueStatement>();
}

std::unique_ptr<Statement> Parser::parsePassStatement() {
    advance();
    return std::make_unique<PassStatement>();
}

std::unique_ptr<Statement> Parser::parseReturnStatement() {
    int returnLine = advance().line;
    // functionDepth is zero outside any function body, where there is nothing to return from.
    if (functionDepth == 0) பிழை(kReturnOutsideFunction, returnLine);
    std::unique_ptr<Expression> value;
    // A NEWLINE or DEDENT straight after the word makes a bare return and leaves value null. That
    // token is not consumed, because the enclosing block needs it to find its own end.
    if (!check(TokenType::DEDENT) && !check(TokenType::NEWLINE)) value = parseAssignment();
    return std::make_unique<ReturnStatement>(std::move(value));
}
