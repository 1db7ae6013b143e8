// Definitions: functions and methods, structures, abstract designs and enumerations.
#include <set>

#include "parser/parser.h"

namespace {
bool isReceiverName(std::string const& name) { return name == "தான்" || name == "self"; }

template <class Node>
std::unique_ptr<Node> takeAs(std::unique_ptr<Statement>& statement) {
    auto* node = as<Node>(statement.get());
    if (node) statement.release();
    return std::unique_ptr<Node>(node);
}
}  // namespace

struct Parser::FunctionSignature {
    Token name;
    std::vector<Param> params;
};

// What one structure body has given so far.
struct Parser::StructBody {
    std::vector<std::unique_ptr<VarDeclaration>> fields;
    std::vector<std::unique_ptr<FunctionDefinitionStatement>> methods;
    // Method name to its latest definition, for the design check only.
    std::map<std::string, FunctionDefinitionStatement*> methodIndex;
};

// ---- Functions ----

// "செயல்" name '(' parameters ')' ':' — everything before the body.
Parser::FunctionSignature Parser::readFunctionSignature() {
    advance();  // "செயல்"
    if (!isValidVariableName(peek())) பிழை(kMissingFunctionName, peek().line);
    Token name = advance();
    consume(TokenType::LPAREN, kMissingOpenParenthesis, name.line);
    std::vector<Param> params = parseParameterList();
    consume(TokenType::RPAREN, kMissingCloseParenthesis, name.line);
    expectColon();
    return FunctionSignature{std::move(name), std::move(params)};
}

// Line breaks are allowed before a parameter only.
std::vector<Param> Parser::parseParameterList() {
    std::vector<Param> params;
    if (check(TokenType::RPAREN)) return params;
    while (true) {
        skipNewlines();
        bool isMutable = checkKeyword("மாற்று");
        if (isMutable) advance();
        if (!isValidVariableName(peek())) பிழை(kInvalidParameterName, peek().line);
        params.push_back(Param{advance(), isMutable});
        if (!check(TokenType::COMMA)) return params;
        advance();
    }
}

std::unique_ptr<BlockStatement> Parser::readFunctionBody() {
    ++functionDepth;
    auto body = parseBlockStatement(false);
    --functionDepth;
    return body;
}

void Parser::requireReceiver(std::vector<Param> const& params, int line) {
    if (params.empty() || !isReceiverName(params.front().name.text)) பிழை(kMissingSelf, line);
}

std::unique_ptr<Statement> Parser::parseFunctionDefinitionStatement(bool isMethod) {
    FunctionSignature signature = readFunctionSignature();
    if (isMethod) {
        requireReceiver(signature.params, signature.name.line);
    } else {
        functionParams[signature.name.text] = signature.params;
    }
    auto body = readFunctionBody();
    return std::make_unique<FunctionDefinitionStatement>(std::move(signature.name), std::move(signature.params),
                                                         std::move(body));
}

// ---- Structures ----

std::unique_ptr<Statement> Parser::parseStructDefinitionStatement() {
    advance();  // "கட்டமைப்பு"
    if (!isValidVariableName(peek())) பிழை(kInvalidName, peek().line);
    Token name = advance();
    Token parent = name;
    bool hasParent = false;
    if (check(TokenType::LPAREN)) {
        int openLine = advance().line;
        if (!check(TokenType::IDENTIFIER)) பிழை(kInvalidName, peek().line);
        parent = advance();
        hasParent = true;
        consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    }
    expectColon();
    expectIndentedLines();

    StructBody body;
    readStructMembers(body);
    if (!check(TokenType::DEDENT)) பிழை(kUnexpectedEndOfFile, peek().line);
    advance();
    if (hasParent) checkStructParent(name, parent.text, body);

    auto node = std::make_unique<StructDefinitionStatement>(name, std::move(parent), hasParent,
                                                             std::move(body.fields), std::move(body.methods));
    structDefs[name.text] = node.get();
    return node;
}

void Parser::readStructMembers(StructBody& body) {
    while (true) {
        skipNewlines();
        if (check(TokenType::DEDENT) || is_at_end()) return;
        if (checkKeyword("செயல்")) {
            // A plain method: no receiver required and no entry in functionParams.
            FunctionSignature signature = readFunctionSignature();
            auto method = std::make_unique<FunctionDefinitionStatement>(
                std::move(signature.name), std::move(signature.params), readFunctionBody());
            sortStructMember(body, std::move(method), false);
            continue;
        }
        bool isPrivate = check(TokenType::PRIVATE);
        if (isPrivate) {
            advance();
            if (check(TokenType::LPAREN)) {
                readStructSection(body, true);
                continue;
            }
        }
        if (checkKeyword("பொது")) {
            advance();  // without '(' the word only disappears
            if (check(TokenType::LPAREN)) {
                readStructSection(body, false);
                continue;
            }
        }
        if (check(TokenType::IDENTIFIER) && nextIs(TokenType::ASSIGN)) {
            sortStructMember(body, parseStructField(), isPrivate);
            if (!check(TokenType::NEWLINE)) பிழை(kMissingColon, peek().line);
            continue;
        }
        if (!readOtherStructMember(body, isPrivate)) return;
    }
}

// "ரகசிய(" or "பொது(" ... ')': every member inside takes the section's flag.
void Parser::readStructSection(StructBody& body, bool isPrivate) {
    int openLine = advance().line;
    while (true) {
        skipNewlines();
        if (check(TokenType::RPAREN) || is_at_end()) break;
        skipIndentTokens();
        if (check(TokenType::RPAREN)) break;
        // A "பொது" line inside a section yields nothing and consumes nothing;
        // stepping over the word keeps the section moving.
        if (checkKeyword("பொது")) {
            advance();
            continue;
        }
        sortStructMember(body, parseStatement(true), isPrivate);
        skipNewlines();
    }
    consume(TokenType::RPAREN, kMissingCloseParenthesis, openLine);
    skipNewlines();
}

// Anything else in a body goes through the statement dispatcher. Returns
// false when the body ends after it.
bool Parser::readOtherStructMember(StructBody& body, bool isPrivate) {
    std::unique_ptr<Statement> member = parseStatement(true);
    bool producedStatement = member != nullptr;
    bool isFieldOrMethod = sortStructMember(body, std::move(member), isPrivate);
    if (check(TokenType::DEDENT)) return false;
    // A discarded statement must end its line, so that the next member starts a fresh one.
    if (producedStatement && !isFieldOrMethod && !check(TokenType::NEWLINE)) பிழை(kMissingColon, peek().line);
    skipNewlines();
    return true;
}

// Files a member under fields or methods. Other statements leave the tree
// but stay alive: a definition among them may already be in a table.
// Returns whether the member was a field or a method.
bool Parser::sortStructMember(StructBody& body, std::unique_ptr<Statement> member, bool isPrivate) {
    if (auto field = takeAs<VarDeclaration>(member)) {
        field->isPrivate = isPrivate;
        body.fields.push_back(std::move(field));
        return true;
    }
    if (auto method = takeAs<FunctionDefinitionStatement>(member)) {
        method->isPrivate = isPrivate;
        body.methodIndex[method->name.text] = method.get();
        body.methods.push_back(std::move(method));
        return true;
    }
    if (member) discardedMembers.push_back(std::move(member));
    return false;
}

// A parent must exist before its child, a design's methods must all be
// given, and no chain of parents may lead back to the structure itself.
void Parser::checkStructParent(Token const& name, std::string const& parentName, StructBody const& body) {
    auto design = abstractStructDefs.find(parentName);
    if (design != abstractStructDefs.end()) {
        for (AbstractMethod const& required : design->second->methods) {
            auto given = body.methodIndex.find(required.name.text);
            if (given == body.methodIndex.end()) பிழை(kNotYetProvided, name.line);
            if (given->second->params.size() != required.params.size()) பிழை(kNotYetProvided, name.line);
        }
    } else if (!structDefs.count(parentName)) {
        பிழை(kUnknownParentStructure, name.line);
    }
    if (parentChainReaches(parentName, name.text)) பிழை(kUnknownParentStructure, name.line);
}

bool Parser::parentChainReaches(std::string const& start, std::string const& target) const {
    std::set<std::string> visited;
    std::string link = start;
    while (true) {
        if (link == target || !visited.insert(link).second) return true;
        auto found = structDefs.find(link);
        if (found == structDefs.end() || !found->second->hasParent) return false;
        link = found->second->parent.text;
    }
}

// ---- Abstract designs ----

std::unique_ptr<Statement> Parser::parseAbstractStructStatement() {
    advance();  // "வடிவமைப்பு"
    if (!check(TokenType::IDENTIFIER)) பிழை(kInvalidName, peek().line);
    Token name = advance();
    expectColon();
    expectIndentedLines();
    std::vector<AbstractMethod> methods;
    while (true) {
        skipNewlines();
        if (check(TokenType::DEDENT)) break;
        if (is_at_end()) பிழை(kUnexpectedEndOfFile, peek().line);
        methods.push_back(readAbstractMethodLine());
    }
    advance();  // DEDENT
    auto node = std::make_unique<AbstractStructDefinitionStatement>(std::move(name), std::move(methods));
    abstractStructDefs[node->name.text] = node.get();
    return node;
}

// A signature, optionally followed by ':' and "விடு" on the same or the next line.
AbstractMethod Parser::readAbstractMethodLine() {
    if (!checkKeyword("செயல்")) பிழை(kInvalidName, peek().line);
    advance();
    if (!check(TokenType::IDENTIFIER)) பிழை(kMissingFunctionName, peek().line);
    Token name = advance();
    consume(TokenType::LPAREN, kMissingOpenParenthesis, name.line);
    std::vector<Param> params = parseParameterList();
    consume(TokenType::RPAREN, kMissingCloseParenthesis, name.line);
    requireReceiver(params, name.line);

    bool bodyIndented = false;
    if (check(TokenType::COLON)) {
        advance();
        skipNewlines();
        bodyIndented = check(TokenType::INDENT);
        if (bodyIndented) advance();
        if (!checkKeyword("விடு")) பிழை(kInvalidName, peek().line);
        advance();
    }
    if (!check(TokenType::NEWLINE)) பிழை(kMissingColon, peek().line);
    skipNewlines();
    if (bodyIndented && check(TokenType::DEDENT)) advance();  // closes the "விடு" line
    return AbstractMethod{std::move(name), std::move(params)};
}

// ---- Enumerations ----

// Leaves no node: members become ordinals wherever they are used.
std::unique_ptr<Statement> Parser::parseVagaiStatement() {
    advance();  // "வகை"
    if (!check(TokenType::IDENTIFIER)) பிழை(kInvalidName, peek().line);
    std::string enumName = advance().text;
    expectColon();
    expectIndentedLines();
    for (int ordinal = 0; !check(TokenType::DEDENT); ++ordinal) {
        if (is_at_end()) பிழை(kUnexpectedEndOfFile, peek().line);
        if (!isValidVariableName(peek())) பிழை(kInvalidName, peek().line);
        enumMembers[enumName][advance().text] = ordinal;
        if (!check(TokenType::NEWLINE)) பிழை(kMissingColon, peek().line);
        skipNewlines();
    }
    advance();  // DEDENT
    return nullptr;
}
