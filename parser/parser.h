// The recursive-descent parser: its state, its tables and one member per form of the language.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/error_codes.h"
#include "lexer/token.h"
#include "parser/ast.h"
#include "parser/unread_setting.h"

// The widget readers' records, held here by pointer or reference only: the
// widget nodes are for the UI reader (parser/ui/) alone.
struct AnimationNode;
enum class சீரமைப்பு_வகை : int32_t;

// Words of the widget language: the reserved word "எனில்", the widget kinds
// and the widget names that arrive as identifiers.
bool isWidgetToken(Token const& token);
// Every reserved word, identifiers, some property words and the widget words.
bool isValidVariableName(Token const& token);

// Where an import that is not found relative to the working directory is looked for.
extern const char* const kBuiltInPackageFolder;

// The key of a file in `Parser::importedFiles`: its canonical path (the path
// as given when it cannot be resolved), one for every spelling of the path.
std::string importKey(std::string const& path);

// The file an import name (extension and package alias applied) stands
// for: the first regular file of the working directory, then of the package
// folder; none when neither has one.
std::optional<std::string> findImportedFile(std::string const& name);

// One import statement as it was resolved: what a later run must find again
// for the same source to parse the same way.
struct ImportResolution {
    std::string name;  // as looked for, extension and package alias applied
    std::string path;  // the file findImportedFile gave
    std::string key;   // importKey(path)
    bool read = false;  // false when that file had been read already
    std::string text;   // the bytes lexed, when read
};

class Parser {
public:
    Parser(std::vector<Token> tokens, std::string const& source, std::string const& fileName);

    // The whole file; imported files' statements come first.
    Program parse();

    // --- State. The first three tables go to the code generator. ---
    std::map<std::string, std::vector<Param>> functionParams;
    std::map<std::string, StructDefinitionStatement*> structDefs;                  // not owning
    std::map<std::string, AbstractStructDefinitionStatement*> abstractStructDefs;  // not owning
    std::set<std::string> importedFiles;  // keys of the compiled file and every imported one
    std::vector<std::unique_ptr<Statement>> importedStatements;
    // Every import statement met, nested ones after the statement that led to them.
    std::vector<ImportResolution> importResolutions;
    std::vector<Token> tokens;  // always ends with the end token
    std::string source;         // empty for the parser of an imported file
    std::string fileName;       // empty for the parser of an imported file
    int current = 0;
    std::map<std::string, std::map<std::string, int>> enumMembers;
    int functionDepth = 0;  // function bodies around the cursor; returns need it above 0
    // Parse functions entered and not yet left; bounded so that no input exhausts the stack.
    int nestingDepth = 0;
    int placesRead = 0;  // hidden variables that hold a compound target's object or index
    // Operator folds and postfix steps (member, index, call) made by the
    // statements being parsed: each deepens the tree without a nested call.
    int chainLinks = 0;
    // Members of a structure body that are neither fields nor methods leave the
    // tree, but a definition among them may already sit in a table: they are
    // kept here so that no table entry ever dangles.
    std::vector<std::unique_ptr<Statement>> discardedMembers;

    // --- Cursor --- (defined here so that every reader can inline them: they are asked for every token)
    Token& peek() { return tokens[current]; }
    Token& advance() {  // returns the token passed over
        if (!is_at_end()) ++current;
        return tokens[current > 0 ? current - 1 : 0];
    }
    bool is_at_end() const { return tokens[current].type == TokenType::END_OF_FILE; }
    bool check(TokenType kind) const { return !is_at_end() && tokens[current].type == kind; }  // never true on the end token
    bool checkKeyword(std::string_view text) const {  // a view: keyword literals are not copied
        return tokens[current].type == TokenType::KEYWORD && tokens[current].text == text;
    }
    bool match(std::vector<std::string> const& words);  // operator words only
    Token consume(TokenType kind, std::string const& code, int line);  // line -1: the current token's
    bool handleIndentation(int& depth);
    void skipNewlines();

    // --- Reporting ---
    std::string getLineText(int n);
    [[noreturn]] void பிழை(std::string const& code, int line);
    // The catalogue's message with what this report adds in parentheses.
    [[noreturn]] void பிழை(std::string const& code, int line, std::string const& detail);

    // --- Statements ---
    std::unique_ptr<Statement> parseStatement(bool inStructBody);
    std::unique_ptr<BlockStatement> parseBlockStatement(bool inStructBody);
    std::unique_ptr<Statement> parsePrintStatement();
    std::unique_ptr<Statement> parseIfStatement();
    std::unique_ptr<Statement> parseWhileStatement();
    std::unique_ptr<Statement> parseForStatement();
    std::unique_ptr<Statement> parseSwitchStatement();
    std::unique_ptr<Statement> parseTryCatchStatement();
    std::unique_ptr<Statement> parseWaitStatement();
    std::unique_ptr<Statement> parseBreakStatement();
    std::unique_ptr<Statement> parseContinueStatement();
    std::unique_ptr<Statement> parsePassStatement();
    std::unique_ptr<Statement> parseReturnStatement();
    std::unique_ptr<Statement> parseExpressionStatement(std::unique_ptr<Expression> expression);

    // --- Definitions and imports ---
    std::unique_ptr<Statement> parseFunctionDefinitionStatement(bool isMethod);
    std::unique_ptr<Statement> parseStructDefinitionStatement();
    std::unique_ptr<Statement> parseAbstractStructStatement();
    std::unique_ptr<Statement> parseVagaiStatement();
    std::unique_ptr<Statement> parseImportStatement();

    // --- Realtime database ---
    std::unique_ptr<Statement> parseRTDBReadStatement();
    std::unique_ptr<Expression> parseRTDBInsertExpression();
    std::unique_ptr<Expression> parseRTDBUpdateExpression();
    std::unique_ptr<Expression> parseRTDBDeleteExpression();

    // --- Web application and widgets ---
    std::unique_ptr<Statement> parseWebApp();
    // The application block's sections (the root widget is parseWidget's).
    std::unique_ptr<Statement> parseDatabaseManager();
    std::unique_ptr<Statement> parseFirebaseConfig();
    std::unique_ptr<Statement> parseHeader();
    void readHeaderEntry(PropertyMap& properties);
    std::unique_ptr<Statement> parseUIBody();
    std::unique_ptr<Statement> parseDefinition();
    std::unique_ptr<Statement> parseWidget();
    // The widget readers (parser/ui/): one shared frame driven by a description
    // per widget kind, the readers whose grammar departs from it, and their pieces.
    struct WidgetForm;   // what one kind of widget reads and builds
    struct WidgetParts;  // what a widget reader has gathered so far
    using WidgetReader = std::unique_ptr<Statement> (Parser::*)(Token const& name);
    enum class SectionWordRule { Ignore, AtCloseLine, AtLastChild };
    std::unique_ptr<AnimationNode> parseAnimation();  // the word already consumed
    std::unique_ptr<Statement> readFramedWidget(WidgetForm const& form, Token const& name);
    std::unique_ptr<Statement> readGenericWidget(Token const& name);
    [[noreturn]] void reportUnknownWidget(Token const& name);
    std::unique_ptr<Statement> readCard(Token const& name);
    std::unique_ptr<Statement> readInputField(Token const& name);
    std::unique_ptr<Statement> readListItem(Token const& name);
    std::unique_ptr<Statement> readAlert(Token const& name);
    void readAlertArguments(WidgetParts& parts);
    std::unique_ptr<Statement> readLayoutGroup(Token const& name);
    std::unique_ptr<Statement> readContainer(Token const& name);
    void readContainerEntries(WidgetParts& parts);
    std::unique_ptr<Statement> readPadding(Token const& name);
    std::unique_ptr<Statement> readTextButton(Token const& name);
    std::unique_ptr<Statement> readSnackBar(Token const& name);
    void openWidgetParenthesis(int nameLine);
    void closeWidgetParenthesis(int line);
    bool enterWidgetPass();  // false when the closing parenthesis or the end is reached
    void passComma();
    bool atWidgetListEnd() const;
    void passOverToken();  // never the end token
    void passOverEntry();  // a token no rule takes; a '(' takes its whole group along
    void readUntakenEntry(std::string const& type, PropertyMap& properties);  // an entry no rule of the reader takes
    // Notes a "key:" entry that no rule takes (its tokens are then passed over as before); the widget being read
    // keeps the note.
    void noteUnreadKey(Token const& key);
    // Notes a text style value of a kind its key does not take.
    void noteWrongKind(std::string const& key, int line, std::unique_ptr<Expression> value);
    std::unique_ptr<Expression> readBareValue(bool numberOnly);  // null when a number is asked and not written
    [[noreturn]] void refuseSectionWord(Token const& word, int line);  // தலைமை, குமரி or வரையறை inside a widget
    bool startsChildWidget() const;  // a widget word, or a name followed by '(' (an unknown one is reported)
    bool colonFollows() const;
    std::unique_ptr<Expression> readWidgetValue();  // one value, with a chain budget of its own
    void checkWidgetNumber(Expression const* value);
    void readKeyInto(PropertyMap& properties, std::string const& storedAs);
    void readChildInto(StatementList& children, int* lastChildLine = nullptr);
    bool secondListFollows();
    void readTrailingChildList(StatementList& children, SectionWordRule rule);
    void readAnimationInto(std::unique_ptr<AnimationNode>& animation);
    void readAlignmentInto(சீரமைப்பு_வகை& alignment, bool rowWords);
    void readPressHandler(WidgetParts& parts, bool databaseWordsAreStatements, bool statementForm);
    void readStyleGroup(PropertyMap& properties, bool (*isKey)(Token const&), std::string const& prefix);
    void readTextStyleBlock(WidgetParts& parts);
    void readButtonStyleGroup(PropertyMap& properties);
    void readTextButtonStyleReference(PropertyMap& properties);
    void readGridSpacingGroup(PropertyMap& properties);
    // Widget numbers: Tamil digits count as digits, the locale plays no part,
    // and a number that still does not convert is ஞவ-305 at its line.
    float widgetFloat(Expression const& literal, std::string const& text);
    int32_t widgetInt(Expression const& literal, std::string const& text);
    float widgetFloat(Token const& number);

    // --- Expressions, lowest precedence first ---
    std::unique_ptr<Expression> parseExpression();
    // Where the colon that may follow belongs to the reader (a conditional's first branch), a named view
    // state before it is read, not set.
    std::unique_ptr<Expression> parseAssignment(bool colonMaySetState = true);
    // A colon here sets a named view state: a value follows it on the same line. A colon that ends a line
    // opens a block (எனில் காட்சி_நிலை.menu:), so the member before it is read.
    bool namedStateSetFollows() const;
    std::unique_ptr<Expression> parseLambdaExpression();
    std::unique_ptr<Expression> parseTernary();
    std::unique_ptr<Expression> parseLogicalOr();
    std::unique_ptr<Expression> parseLogicalAnd();
    std::unique_ptr<Expression> parseBitwiseOr();
    std::unique_ptr<Expression> parseBitwiseXor();
    std::unique_ptr<Expression> parseBitwiseAnd();
    std::unique_ptr<Expression> parseEquality();
    std::unique_ptr<Expression> parseComparison();
    std::unique_ptr<Expression> parseShift();
    std::unique_ptr<Expression> parseTerm();
    std::unique_ptr<Expression> parseFactor();
    std::unique_ptr<Expression> parseUnary();
    std::unique_ptr<Expression> parseCall();
    std::unique_ptr<Expression> parsePrimary();
    std::vector<std::unique_ptr<Expression>> parseArguments(int openLine);
    std::unique_ptr<Expression> parseIndexExpression(std::unique_ptr<Expression> object, int openLine);
    std::unique_ptr<Expression> parseListLiteral(int openLine);
    std::unique_ptr<Expression> parseMapLiteral(int openLine);

private:
    // Settings not taken since the widgets being read began; each widget takes its own when it is built (a child's
    // come and go before its parent's later ones).
    std::vector<UnreadSetting> unreadSettings;
    void keepUnreadSettings(Statement* widget, size_t from);

    // Counts one level of nesting for as long as it lives.
    class NestingGuard {
    public:
        explicit NestingGuard(Parser& parser);
        ~NestingGuard();
    private:
        Parser& parser;
    };

    // Gives back, when the statement ends, the chain links it made.
    class StatementScope {
    public:
        explicit StatementScope(Parser& parser) : parser(parser), savedLinks(parser.chainLinks) {}
        ~StatementScope() { parser.chainLinks = savedLinks; }
    private:
        Parser& parser;
        int savedLinks;
    };
    void countChainLink();

    struct StructBody;
    struct FunctionSignature;

    // Cursor helpers.
    bool nextIs(TokenType kind) const;
    Token const& previous() const;
    void skipIndentTokens();  // INDENT and DEDENT
    void skipLayout();        // INDENT, DEDENT and NEWLINE
    void expectIndentedLines();  // NEWLINE, more NEWLINEs, INDENT: the start of a body
    void expectColon();
    size_t closingParenthesis(size_t open) const;
    bool printValuesInParentheses() const;

    // Statement dispatch.
    using StatementReader = std::unique_ptr<Statement> (Parser::*)();
    StatementReader keywordStatementReader() const;
    StatementReader kindStatementReader() const;
    std::unique_ptr<Statement> parseStateRefresh();
    void refuseLambdaBlockOnFirstLine();
    void refuseMisplacedLineStart();
    std::unique_ptr<Statement> parseStructField();

    // Functions and structures.
    FunctionSignature readFunctionSignature();
    std::vector<Param> parseParameterList();
    std::unique_ptr<BlockStatement> readFunctionBody();
    void requireReceiver(std::vector<Param> const& params, int line);
    void readStructMembers(StructBody& body);
    void readStructSection(StructBody& body, bool isPrivate);
    bool readOtherStructMember(StructBody& body, bool isPrivate);
    bool sortStructMember(StructBody& body, std::unique_ptr<Statement> member, bool isPrivate);
    void checkStructParent(Token const& name, std::string const& parentName, StructBody const& body);
    bool parentChainReaches(std::string const& start, std::string const& target) const;
    AbstractMethod readAbstractMethodLine();
    void mergeImportedParser(Parser& imported, Program& program);

    // Expressions.
    std::unique_ptr<Expression> parseOperators(int lowestLevel);
    bool arrowStartsAt(size_t index) const;
    bool arrowLambdaAhead() const;
    std::unique_ptr<Expression> parseArrowLambda();
    std::unique_ptr<Expression> assignTo(std::unique_ptr<Expression> target, Token const& op,
                                         std::unique_ptr<Expression> value);
    std::unique_ptr<Expression> readOnce(std::unique_ptr<Expression>& part, int line);
    std::unique_ptr<Expression> combineInPlace(std::unique_ptr<Expression> target, Token const& op,
                                               std::unique_ptr<Expression> value);
    std::unique_ptr<Expression> parseMemberAccess(std::unique_ptr<Expression> object);
    std::unique_ptr<Expression> parseWidgetOrName();
    bool parenthesisFollowsPastNewlines() const;
    MapLiteral::Entries parseMapEntries();
    std::unique_ptr<Expression> parseRTDBRecord(bool isInsert);
    std::unique_ptr<Expression> parseRTDBHead(int& wordLine);
};
