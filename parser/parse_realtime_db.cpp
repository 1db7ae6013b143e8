// Realtime-database forms: the read statement and the insert, update and delete expressions.
#include "parser/parser.h"

// word '(' path ')': the head every form shares.
std::unique_ptr<Expression> Parser::parseRTDBHead(int& wordLine) {
    // The word's line goes back through wordLine, since the cursor has moved on by the time the
    // caller builds its node; parenthesis errors use it too, even when the path spans several
    // lines.
    wordLine = advance().line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    auto path = parseAssignment();
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return path;
}

std::unique_ptr<Statement> Parser::parseRTDBReadStatement() {
    int wordLine = 0;
    auto path = parseRTDBHead(wordLine);
    skipNewlines();
    consume(TokenType::LBRACE, kMissingCloseBrace, -1);
    std::vector<std::unique_ptr<Statement>> body;
    skipLayout();
    // The end test stops the loop when the brace is never closed, and the consume below then
    // reports it.
    while (!check(TokenType::RBRACE) && !is_at_end()) {
        if (auto statement = parseStatement(false)) body.push_back(std::move(statement));
        // parseStatement refuses an INDENT and returns null on a DEDENT or NEWLINE without moving,
        // so layout must be skipped before each call or the loop could stall.
        skipLayout();
    }
    consume(TokenType::RBRACE, kMissingCloseBrace, -1);
    auto node = std::make_unique<RTDBReadStatement>(std::move(path), std::move(body));
    node->line = wordLine;
    return node;
}

std::unique_ptr<Expression> Parser::parseRTDBInsertExpression() { return parseRTDBRecord(true); }

std::unique_ptr<Expression> Parser::parseRTDBUpdateExpression() { return parseRTDBRecord(false); }

std::unique_ptr<Expression> Parser::parseRTDBDeleteExpression() {
    int wordLine = 0;
    auto path = parseRTDBHead(wordLine);
    auto node = std::make_unique<RTDBDeleteExpression>(std::move(path));
    node->line = wordLine;
    return node;
}

// Insert and update: the head, then a record in braces with the map grammar.
std::unique_ptr<Expression> Parser::parseRTDBRecord(bool isInsert) {
    int wordLine = 0;
    auto path = parseRTDBHead(wordLine);
    skipNewlines();
    consume(TokenType::LBRACE, kMissingCloseBrace, -1);
    // An empty record is accepted. In {a: 1 b: 2} the entries end at b, so the missing comma is
    // reported as a missing closing brace on b's line.
    auto record = std::make_unique<MapLiteral>(parseMapEntries());
    skipLayout();
    consume(TokenType::RBRACE, kMissingCloseBrace, -1);
    // Set before the record is moved into its node below.
    record->line = wordLine;
    std::unique_ptr<Expression> node;
    if (isInsert) {
        node = std::make_unique<RTDBInsertExpression>(std::move(path), std::move(record));
    } else {
        node = std::make_unique<RTDBUpdateExpression>(std::move(path), std::move(record));
    }
    node->line = wordLine;
    return node;
}
