// The web-application block and its sections: database manager, Firebase settings, body and logic part.
#include "parser/ast_widgets.h"
#include "parser/parser.h"

namespace {

// The name of an application block written without one.
const char* const kDefaultAppName = "MyApp";

// Entries are separated by line breaks first, then indentation.
void skipEntryLayout(Parser& parser) {
    parser.skipNewlines();
    while (parser.check(TokenType::INDENT) || parser.check(TokenType::DEDENT)) parser.advance();
}

// Every section loop stops at its ')' and at the end of input; the end token
// is never consumed, so the close then reports the missing ')'.
bool atSectionEnd(Parser const& parser) { return parser.check(TokenType::RPAREN) || parser.is_at_end(); }

bool nextTokenIs(Parser const& parser, TokenType kind) {
    size_t next = static_cast<size_t>(parser.current) + 1;
    return next < parser.tokens.size() && parser.tokens[next].type == kind;
}

void skipOneComma(Parser& parser) {
    if (parser.check(TokenType::COMMA)) parser.advance();
}

// Keys of the block's own properties: names, and the page and title words.
bool isAppPropertyKey(TokenType kind) {
    return kind == TokenType::IDENTIFIER || kind == TokenType::PAGE || kind == TokenType::TITLE;
}

// `name: value`, stored under the name; a later value replaces an earlier one.
// Each value has a chain budget of its own: the whole block is one statement.
void readNamedValue(Parser& parser, PropertyMap& into) {
    std::string name = parser.advance().text;
    parser.consume(TokenType::COLON, kMissingColon, -1);
    into[name] = parser.readWidgetValue();
}

// What the block has read so far; a later section replaces an earlier one.
struct AppSections {
    std::unique_ptr<Statement> database;
    std::unique_ptr<Statement> header;
    std::unique_ptr<Statement> body;
    std::unique_ptr<Statement> logic;
    bool headerSeen = false;
    bool bodySeen = false;  // an empty body counts: it is written, only empty
    bool logicSeen = false;

    bool complete() const { return headerSeen && bodySeen && logicSeen; }
};

// One entry of the block. Anything that is not a property or a section is
// passed over one token at a time, the Firebase word included: it belongs
// inside a database manager.
void readAppEntry(Parser& parser, AppSections& sections, PropertyMap& properties) {
    Token const& token = parser.peek();
    if (isAppPropertyKey(token.type) && nextTokenIs(parser, TokenType::COLON)) {
        readNamedValue(parser, properties);
        skipOneComma(parser);
        return;
    }
    switch (token.type) {
        case TokenType::DATABASE_MANAGER:
            sections.database = parser.parseDatabaseManager();
            return;
        case TokenType::WEB_HEADER:
            sections.header = parser.parseHeader();
            sections.headerSeen = true;
            return;
        case TokenType::WEB_BODY:
            sections.body = parser.parseUIBody();
            sections.bodySeen = true;
            return;
        case TokenType::WEB_DEFINITIONS:
            sections.logic = parser.parseDefinition();
            sections.logicSeen = true;
            return;
        default:
            parser.advance();
    }
}

}  // namespace

std::unique_ptr<Statement> Parser::parseWebApp() {
    int blockLine = consume(TokenType::WEB_APP, kMissingWebAppName, -1).line;
    std::string name = kDefaultAppName;
    if (check(TokenType::IDENTIFIER)) name = advance().text;  // a string or keyword here is no name
    consume(TokenType::LPAREN, kMissingOpenParenthesis, blockLine);

    AppSections sections;
    PropertyMap properties;
    while (true) {
        skipEntryLayout(*this);
        if (atSectionEnd(*this)) break;
        readAppEntry(*this, sections, properties);
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, blockLine);
    if (!sections.complete()) பிழை(kIncompleteWebApp, peek().line);

    auto app = std::make_unique<WebAppNode>(std::move(name), std::move(sections.database),
                                            std::move(sections.header), std::move(sections.body),
                                            std::move(sections.logic));
    app->properties = std::move(properties);
    app->line = blockLine;
    return app;
}

std::unique_ptr<Statement> Parser::parseDatabaseManager() {
    int wordLine = consume(TokenType::DATABASE_MANAGER, kMissingWebAppName, -1).line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    std::unique_ptr<Statement> firebase;
    while (true) {
        skipEntryLayout(*this);
        if (atSectionEnd(*this)) break;
        if (check(TokenType::FIREBASE_SETUP)) {
            firebase = parseFirebaseConfig();
        } else {
            advance();
        }
        skipOneComma(*this);
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return std::make_unique<DatabaseManagerNode>(std::move(firebase));
}

// Any name is taken; the web build picks the settings it knows.
std::unique_ptr<Statement> Parser::parseFirebaseConfig() {
    int wordLine = consume(TokenType::FIREBASE_SETUP, kMissingWebAppName, -1).line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    auto config = std::make_unique<FirebaseConfigNode>();
    while (true) {
        skipEntryLayout(*this);
        if (atSectionEnd(*this)) break;
        if (check(TokenType::IDENTIFIER)) {
            readNamedValue(*this, config->config);
        } else {
            advance();
        }
        skipOneComma(*this);
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return config;
}

// Exactly one root widget, or none; whatever stands after it is not a ')'.
std::unique_ptr<Statement> Parser::parseUIBody() {
    int wordLine = consume(TokenType::WEB_BODY, kMissingWebBody, -1).line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    skipNewlines();
    while (check(TokenType::INDENT)) advance();
    std::unique_ptr<Statement> root;
    if (!check(TokenType::RPAREN)) root = parseWidget();
    skipNewlines();
    while (check(TokenType::DEDENT)) advance();
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return root;
}

// Ordinary statements, one per line, with their own indented blocks.
std::unique_ptr<Statement> Parser::parseDefinition() {
    int wordLine = consume(TokenType::WEB_DEFINITIONS, kMalformedWebDefinitions, -1).line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, wordLine);
    auto block = std::make_unique<BlockStatement>();
    while (true) {
        skipEntryLayout(*this);
        if (atSectionEnd(*this)) break;
        int before = current;
        // A null statement (an import already made) is kept; consumers skip it.
        block->statements.push_back(parseStatement(false));
        if (current == before) advance();  // nothing begins here: never loop in place
        skipNewlines();
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, wordLine);
    return std::make_unique<LogicBlockNode>(std::move(block));
}
