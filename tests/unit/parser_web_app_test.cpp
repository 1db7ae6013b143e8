// Parser: the web-application block, its header, database settings, body and logic part, and their errors.
#include <filesystem>

#include "parser/ast_widgets.h"
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

// Tests how the parser reads a web-application block: its name, properties, header, database
// settings, body and logic part. Valid text is parsed in the test process, and small helpers step
// from the program to the node a test needs, throwing when it has another type. Refused text goes
// through a child process whose printed report must show the code, the line and that line's text.
// Two whole applications are compared with dumps stored on disk. References returned by the
// helpers point into the parsed tree, so a test must keep its Parsed value alive while it uses
// them.
template <class Node>
Node const* as(Statement const* statement) {
    return dynamic_cast<Node const*>(statement);
}

// Statements and expressions have separate base classes, so each needs its own overload. Both give
// null for a node of another type and for a null pointer, which lets a missing section and a wrong
// one be caught by a single check.
template <class Node>
Node const* as(Expression const* expression) {
    return dynamic_cast<Node const*>(expression);
}

// The one web application of a parsed text, checked to be its only statement.
WebAppNode const& onlyApp(Parsed const& parsed) {
    // EXPECT lets the function go on after a failure, as ASSERT cannot be used where a value is
    // returned. With no statement at all, `at(0)` then throws instead of reading past the end.
    EXPECT_EQ(parsed.program.statements.size(), 1u);
    auto const* app = as<WebAppNode>(parsed.program.statements.at(0).get());
    // GoogleTest turns an exception that leaves a test into a failure of that test, so the callers
    // need no check of their own.
    if (!app) throw std::runtime_error("the statement is no web application");
    return *app;
}

// The two marker texts let a failed comparison say whether the key was absent or held another kind
// of expression. The value comes back without the quotes that dumpExpression prints around a
// string.
std::string stringValue(PropertyMap const& map, std::string const& key) {
    auto found = map.find(key);
    if (found == map.end()) return "<missing>";
    auto const* text = as<StringLiteral>(found->second.get());
    return text ? text->value : "<not a string>";
}

PropertyMap const& headerProperties(WebAppNode const& app) {
    auto const* header = as<HeaderNode>(app.header.get());
    if (!header) throw std::runtime_error("no header node");
    return header->properties;
}

// The statements sit one level down: the logic node owns a block, and the block owns the list.
BlockStatement const& logicBlock(WebAppNode const& app) {
    auto const* logic = as<LogicBlockNode>(app.logic.get());
    if (!logic) throw std::runtime_error("no logic node");
    return *as<BlockStatement>(logic->block.get());
}

TEST(WebApp, SmallestApplicationHasDefaultsAndEmptySections) {
    // Header, body and logic part must each be written, even if empty; leaving one out gives
    // ஞவ-401 in the error table below.
    Parsed parsed = parseText("வலைதளம் ( தலைமை() குமரி() வரையறை() )\n");
    WebAppNode const& app = onlyApp(parsed);
    EXPECT_EQ(app.name, "MyApp");
    // Null means that no database manager was written. An empty one gives a node instead, as
    // EmptyDatabaseManagerHasNoSettings shows.
    EXPECT_EQ(app.database, nullptr);
    EXPECT_EQ(app.body, nullptr);  // an empty body is written, only empty
    EXPECT_TRUE(app.properties.empty());
    EXPECT_EQ(app.line, 1);  // reported at its line when it stands where only console code may

    auto const* header = as<HeaderNode>(app.header.get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->type, "தலைமை");
    EXPECT_TRUE(header->properties.empty());
    EXPECT_TRUE(header->children.empty());
    EXPECT_TRUE(header->screen.fitScreen);
    EXPECT_EQ(header->screen.width, 0);
    EXPECT_EQ(header->Statement::line, 0);
    EXPECT_TRUE(logicBlock(app).statements.empty());
}

TEST(WebApp, SectionsInAnyOrderWithLayoutAndCommasTheLastOfEachKept) {
    Parsed parsed = parseText(
        "வலைதளம் கடை(\n"
        "    வரையறை(\n"
        "        x = 1\n"
        "    ),\n"
        "    குமரி(),\n"
        "        தலைமை(இணைய_தலைப்பு: \"முதல்\")\n"
        "    தலைமை(இணைய_தலைப்பு: \"இரண்டாம்\")\n"
        "    வரையறை(y = 2)\n"
        ")\n"
        "அச்சிடு \"பின்\"\n");
    // The print after the block is a statement of its own, so onlyApp, which expects exactly one,
    // cannot be used here.
    ASSERT_EQ(parsed.program.statements.size(), 2u);  // the block ends at its ')'
    auto const* app = as<WebAppNode>(parsed.program.statements[0].get());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->name, "கடை");
    EXPECT_EQ(stringValue(headerProperties(*app), "இணைய_தலைப்பு"), "இரண்டாம்");
    // A repeated section replaces the earlier one whole; nothing is merged, so x = 1 from the
    // first logic part is gone.
    ASSERT_EQ(logicBlock(*app).statements.size(), 1u);
    EXPECT_EQ(dumpStatement(*logicBlock(*app).statements[0]), "expr (assign y = 2)\n");
}

TEST(WebApp, PropertiesOfTheBlockAndTokensThatAreNoEntry) {
    Parsed parsed = parseText(
        "வலைதளம் (\n"
        "    பக்கம்: 3, தலைப்பு: \"கடை\"\n"
        "    எண்ணிக்கை: 1\n"
        "    எண்ணிக்கை: 2\n"
        "    தனி \"உரை\" 42 , : \n"  // no colon after them: passed over
        "    தலைமை() குமரி() வரையறை()\n"
        ")\n");
    WebAppNode const& app = onlyApp(parsed);
    std::vector<std::string> keys;
    // The map gives its entries in key order, not source order, so பக்கம் is written first but
    // expected last.
    for (auto const& [key, value] : app.properties) keys.push_back(key + "=" + dumpExpression(*value));
    // Three entries remain from the four with a colon and a value, because the second எண்ணிக்கை
    // overwrites the first. The loose word, string, number, comma and colon leave nothing behind.
    EXPECT_EQ(keys, (std::vector<std::string>{"எண்ணிக்கை=2", "தலைப்பு=\"கடை\"", "பக்கம்=3"}));
}

TEST(WebApp, AStringAfterTheWordIsNoName) {
    // Passed over as an entry; the name stays the default.
    Parsed parsed = parseText("வலைதளம் ( \"பெயர்\" தலைமை() குமரி() வரையறை() )\n");
    EXPECT_EQ(onlyApp(parsed).name, "MyApp");
}

TEST(WebApp, FirebaseWordDirectlyInTheBlockIsSkippedAndItsParenthesisEndsTheBlock) {
    // "பயர்பேசு_அமைப்பு" and its '(' are passed over, its setting is read as a
    // property of the block, and its ')' closes the block.
    Parsed parsed = parseText(
        "வலைதளம் ( தலைமை() குமரி() வரையறை()\n"
        "    பயர்பேசு_அமைப்பு(api_key: \"k\")\n");
    // The text has five opening parentheses and four closing ones and still parses, because the
    // skipped '(' is not counted.
    WebAppNode const& app = onlyApp(parsed);
    EXPECT_EQ(app.database, nullptr);
    EXPECT_EQ(stringValue(app.properties, "api_key"), "k");
}

TEST(WebApp, DatabaseManagerKeepsTheLastFirebaseSettings) {
    Parsed parsed = parseText(
        "வலைதளம் (\n"
        "    தரவுத்தளமேலாண்மை(\n"
        "        பயர்பேசு_அமைப்பு(api_key: \"பழைய\"),\n"
        "        பயர்பேசு_அமைப்பு(\n"
        "            api_key: \"a\", projectId: \"p\"\n"
        "            \"பெயரல்ல\": \"x\"\n"  // a string name and its value are passed over
        "            எனில் 5\n"
        "            project_id: \"q\"\n"
        "            project_id: \"r\"\n"
        "        )\n"
        "    )\n"
        "    தலைமை() குமரி() வரையறை()\n"
        ")\n");
    WebAppNode const& app = onlyApp(parsed);
    auto const* database = as<DatabaseManagerNode>(app.database.get());
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->line, 0);
    // Only one settings node is kept, the last. The first call's api_key "பழைய" does not survive
    // in it.
    auto const* firebase = as<FirebaseConfigNode>(database->firebaseConfig.get());
    ASSERT_NE(firebase, nullptr);
    std::vector<std::string> settings;
    for (auto const& [name, value] : firebase->config) settings.push_back(name + "=" + dumpExpression(*value));
    // Names are kept as written, so projectId and project_id are two settings. Within one call a
    // repeated name keeps its last value, here "r".
    EXPECT_EQ(settings, (std::vector<std::string>{"api_key=\"a\"", "projectId=\"p\"", "project_id=\"r\""}));
}

TEST(WebApp, EmptyDatabaseManagerHasNoSettings) {
    Parsed parsed = parseText("வலைதளம் ( தரவுத்தளமேலாண்மை() தலைமை() குமரி() வரையறை() )\n");
    auto const* database = as<DatabaseManagerNode>(onlyApp(parsed).database.get());
    ASSERT_NE(database, nullptr);
    // The manager node exists but its settings are null, so code that uses the database has to
    // check both pointers.
    EXPECT_EQ(database->firebaseConfig, nullptr);
}

TEST(WebApp, LogicPartHoldsFunctionsStateAndBlocksInSourceOrder) {
    Parsed parsed = parseText(
        "வலைதளம் எண்ணி(\n"
        "    தலைமை()\n"
        "    குமரி()\n"
        "    வரையறை(\n"
        "        எண்ணிக்கை = 0\n"
        "\n"
        "        செயல் கூட்டு_ஒன்று():\n"
        "            எண்ணிக்கை = எண்ணிக்கை கூட்டு 1\n"
        "            எனில் எண்ணிக்கை பெரிது 9:\n"
        "                எண்ணிக்கை = 0\n"
        "        அச்சிடு எண்ணிக்கை\n"
        "    )\n"
        ")\n");
    BlockStatement const& block = logicBlock(onlyApp(parsed));
    std::string dump;
    // Joining the dumps checks the order, the nesting and the absence of extra statements in one
    // comparison. The blank line in the source must leave no trace.
    for (auto const& statement : block.statements) dump += dumpStatement(*statement);
    EXPECT_EQ(dump,
              "expr (assign எண்ணிக்கை = 0)\n"
              "function கூட்டு_ஒன்று()\n"
              "  expr (assign எண்ணிக்கை = (bin கூட்டு எண்ணிக்கை 1))\n"
              "  if (bin பெரிது எண்ணிக்கை 9)\n"
              "    expr (assign எண்ணிக்கை = 0)\n"
              "print எண்ணிக்கை\n");
    // A function defined in the logic part enters the same parameter table as one at the top
    // level, so calls to it can be looked up in the same way.
    EXPECT_EQ(parsed.parser->functionParams.count("கூட்டு_ஒன்று"), 1u);
}

TEST(WebApp, ApplicationInsideTheLogicPartIsReadToo) {
    // A statement of the logic part may itself be a block; nothing special-cases it.
    Parsed parsed = parseText(
        "வலைதளம் வெளி( தலைமை() குமரி()\n"
        "    வரையறை( வலைதளம் உள்( தலைமை() குமரி() வரையறை() ) )\n"
        ")\n");
    // onlyApp still finds a single statement, as the inner application belongs to the outer one's
    // logic part and not to the program.
    BlockStatement const& block = logicBlock(onlyApp(parsed));
    ASSERT_EQ(block.statements.size(), 1u);
    auto const* inner = as<WebAppNode>(block.statements[0].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name, "உள்");
}

TEST(WebApp, EveryValueOfTheBlockHasAChainBudgetOfItsOwn) {
    // The block is one statement; thousands of call values in it are siblings,
    // not one deep chain, and must not add up to the safety limit.
    std::string source = "வலைதளம் (\n    தலைமை(\n";
    // The same number of entries goes into the header, the Firebase settings and the block itself,
    // so one statement holds 30003 call values.
    constexpr int kEntries = 10001;
    // The number in each key keeps the names distinct. Equal names would overwrite each other and
    // the size checks below would fail.
    for (int i = 0; i < kEntries; ++i) source += "        மதிப்பு" + std::to_string(i) + ": f(" + std::to_string(i) + ")\n";
    source += "    )\n    தரவுத்தளமேலாண்மை(பயர்பேசு_அமைப்பு(\n";
    for (int i = 0; i < kEntries; ++i) source += "        அமை" + std::to_string(i) + ": f(" + std::to_string(i) + ")\n";
    source += "    ))\n";
    for (int i = 0; i < kEntries; ++i) source += "    சொத்து" + std::to_string(i) + ": f(" + std::to_string(i) + ")\n";
    source += "    குமரி() வரையறை()\n)\n";
    Parsed parsed = parseText(source);
    WebAppNode const& app = onlyApp(parsed);
    EXPECT_EQ(app.properties.size(), static_cast<size_t>(kEntries));
    EXPECT_EQ(headerProperties(app).size(), static_cast<size_t>(kEntries));
}

// `entries` is the text between the header's parentheses, and `stored` is the full list expected,
// so an extra key fails a row just as a missing one does.
struct HeaderCase {
    const char* name;
    const char* entries;
    std::vector<std::string> stored;  // key=dump, in key order
};

void PrintTo(HeaderCase const& c, std::ostream* os) { *os << c.name; }

class HeaderEntries : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderEntries, StoreTheirValuesUnderTheTableNames) {
    HeaderCase const& c = GetParam();
    // The wrapper supplies the ')' that closes the header. A row that opens a parenthesis of its
    // own, such as WidgetInsideTheHeaderIsNotRead, leaves its ')' out, because the first one found
    // ends the header.
    Parsed parsed = parseText(std::string("வலைதளம் ( தலைமை(\n") + c.entries + "\n) குமரி() வரையறை() )\n");
    std::vector<std::string> stored;
    for (auto const& [key, value] : headerProperties(onlyApp(parsed))) stored.push_back(key + "=" + dumpExpression(*value));
    EXPECT_EQ(stored, c.stored);
}

// Three words share one key: நிறம், பெட்டிபின்னணி and பின்னணி are all stored under பின்னணி, so
// giving two of them keeps the later. A text such as "#FFFFFF" becomes a colour node, while
// "நீலம்" stays a plain string.
const HeaderCase kHeaderCases[] = {
    {"TitleBackgroundAndIcon",
     "    இணைய_தலைப்பு: \"கடை\", பின்னணி: \"#FFFFFF\"\n    சின்னம்: \"icon.png\"",
     {"இணைய_தலைப்பு=\"கடை\"", "சின்னம்=\"icon.png\"", "பின்னணி=(color #FFFFFF)"}},
    {"ColourAndBoxBackgroundWordsAreTheBackground", "நிறம்: \"நீலம்\"", {"பின்னணி=\"நீலம்\""}},
    {"BoxBackgroundWordLaterReplaces", "நிறம்: \"#000000\"\nபெட்டிபின்னணி: \"#111111\"",
     {"பின்னணி=(color #111111)"}},
    {"BackgroundByMemberAccess", "பின்னணி: நிறங்கள்.நீலம்", {"பின்னணி=(. நிறங்கள் நீலம்)"}},
    {"ImageAndVideo", "பின்னணிபடம்: \"a.png\" பின்னணிகாணொளி: \"b.mp4\"",
     {"பின்னணிகாணொளி=\"b.mp4\"", "பின்னணிபடம்=\"a.png\""}},
    {"PageTakesAnyValue", "பக்கம்: 1 கூட்டு 2", {"பக்கம்=(bin கூட்டு 1 2)"}},
    {"OtherNamesTakeAnyValue", "ரெஸ்பான்சிவ்: மெய்\nஅகலம்_அளவு: x", {"அகலம்_அளவு=x", "ரெஸ்பான்சிவ்=bool:மெய்"}},
    {"ANameGivenTwiceKeepsTheLast", "இணைய_தலைப்பு: \"ஒன்று\"\nஇணைய_தலைப்பு: \"இரண்டு\"",
     {"இணைய_தலைப்பு=\"இரண்டு\""}},
    // A widget is not read here: its word and '(' are passed over, its
    // entries read as header entries, and its ')' closes the header.
    {"WidgetInsideTheHeaderIsNotRead", "உரை(இணைய_தலைப்பு: \"உள்ளே\"", {"இணைய_தலைப்பு=\"உள்ளே\""}},
    {"TokensThatAreNoKeyArePassedOverAlone", "\"உரை\" 5 : எனில் , இணைய_தலைப்பு: \"பின்\"",
     {"இணைய_தலைப்பு=\"பின்\""}},
};

INSTANTIATE_TEST_SUITE_P(Header, HeaderEntries, ::testing::ValuesIn(kHeaderCases),
                         [](auto const& info) { return std::string(info.param.name); });

class WebAppErrors : public ::testing::TestWithParam<CodedErrorCase> {};

TEST_P(WebAppErrors, ReportCodeAtLine) {
    CodedErrorCase const& c = GetParam();
    // The expected text is cut from the row's own source by its line number, counted from 1, so a
    // row states only the code and the line.
    expectReport(reportFor(c.source), c.code, c.line, lineOf(c.source, c.line));
}

const CodedErrorCase kErrorCases[] = {
    // The block.
    {"BlockWithoutParenthesis", "ஞவ-203", "x = 1\nவலைதளம் கடை\n    தலைமை()\n", 2},
    {"BlockEndsTheInput", "ஞவ-203", "x = 1\nவலைதளம்", 2},
    {"BlockNeverClosed", "ஞவ-204", "வலைதளம் (\n    தலைமை()\n    குமரி()\n", 1},
    {"BlockWithoutLogicPart", "ஞவ-401", "வலைதளம் (\n    தலைமை()\n    குமரி()\n)\nஅச்சிடு 1\n", 4},
    {"BlockWithoutHeaderAtTheEndOfInput", "ஞவ-401", "x = 1\nவலைதளம் ( குமரி() வரையறை() )", 2},
    {"BlockWithoutBody", "ஞவ-401", "வலைதளம் ( தலைமை()\nவரையறை()\n)\n\nஅச்சிடு 1\n", 3},
    {"BlockPropertyWithoutValue", "ஞவ-201", "வலைதளம் (\n    எண்ணிக்கை: )\n", 2},
    // The database manager and its Firebase settings.
    {"DatabaseWithoutParenthesis", "ஞவ-203", "வலைதளம் (\n    தரவுத்தளமேலாண்மை\n    தலைமை()\n", 2},
    {"DatabaseNeverClosed", "ஞவ-204", "வலைதளம் (\n  தரவுத்தளமேலாண்மை(\n    பயர்பேசு_அமைப்பு()\n", 2},
    {"FirebaseWithoutParenthesis", "ஞவ-203", "வலைதளம் (\n  தரவுத்தளமேலாண்மை(\n    பயர்பேசு_அமைப்பு\n", 3},
    {"FirebaseSettingWithoutColon", "ஞவ-202",
     "வலைதளம் (\n  தரவுத்தளமேலாண்மை(\n    பயர்பேசு_அமைப்பு(\n      api_key \"k\"\n", 4},
    {"FirebaseNameAtTheEndOfInput", "ஞவ-202", "வலைதளம் (\n  தரவுத்தளமேலாண்மை(\n    பயர்பேசு_அமைப்பு(api_key", 3},
    {"FirebaseNeverClosed", "ஞவ-204", "வலைதளம் (\n  தரவுத்தளமேலாண்மை(\n    பயர்பேசு_அமைப்பு(\n      api_key: \"k\"\n",
     3},
    // The body.
    {"BodyWithoutParenthesis", "ஞவ-203", "வலைதளம் (\n    தலைமை()\n    குமரி\n    வரையறை()\n)\n", 3},
    {"BodyEndsTheInput", "ஞவ-203", "வலைதளம் (\n    தலைமை()\n    குமரி", 3},
    // The logic part.
    {"LogicWithoutParenthesis", "ஞவ-203", "வலைதளம் (\n    வரையறை\n        x = 1\n", 2},
    {"LogicNeverClosed", "ஞவ-204", "வலைதளம் (\n    தலைமை() குமரி()\n    வரையறை(\n        x = 1\n", 3},
    {"LogicStatementError", "ஞவ-201", "வலைதளம் (\n    வரையறை(\n        x = 1\n        x\n    )\n)\n", 4},
    {"LogicReturnOutsideFunction", "ஞவ-233", "வலைதளம் (\n    வரையறை(\n        திரும்பு 1\n    )\n)\n", 3},
    // The header.
    {"HeaderWithoutParenthesis", "ஞவ-203", "வலைதளம் (\n    தலைமை\n    குமரி()\n", 2},
    {"HeaderNeverClosed", "ஞவ-204", "வலைதளம் (\n    தலைமை(\n        இணைய_தலைப்பு: \"அ\"\n", 2},
    {"HeaderKeyWithoutColon", "ஞவ-202", "வலைதளம் (\n    தலைமை(\n        இணைய_தலைப்பு \"அ\"\n    )\n", 3},
    {"HeaderWordKeyWithoutColon", "ஞவ-202", "வலைதளம் (\n    தலைமை(\n        பின்னணி \"#fff\"\n    )\n", 3},
    {"HeaderKeyAtTheEndOfInput", "ஞவ-202", "வலைதளம் (\n    தலைமை(\n        சின்னம்", 3},
    {"HeaderTitleFromAVariable", "ஞவ-402", "வலைதளம் (\n    தலைமை(\n        இணைய_தலைப்பு: பெயர்\n    )\n", 3},
    {"HeaderIconFromAnExpression", "ஞவ-402", "வலைதளம் (\n    தலைமை(\n        சின்னம்: \"அ\" கூட்டு \"ஆ\"\n", 3},
    {"HeaderBackgroundANumber", "ஞவ-362", "வலைதளம் (\n    தலைமை(\n        பின்னணி: 255\n    )\n", 3},
    {"HeaderBoxBackgroundACall", "ஞவ-362", "வலைதளம் (\n    தலைமை(\n        பெட்டிபின்னணி: நிறம்_தேர்வு()\n", 3},
    {"HeaderImageAVariable", "ஞவ-303", "வலைதளம் (\n    தலைமை(\n        பின்னணிபடம்: படம்\n", 3},
    {"HeaderVideoANumber", "ஞவ-303", "வலைதளம் (\n    தலைமை(\n        பின்னணிகாணொளி: 3\n", 3},
};

INSTANTIATE_TEST_SUITE_P(AllCodes, WebAppErrors, ::testing::ValuesIn(kErrorCases),
                         [](auto const& info) { return std::string(info.param.name); });

// The section readers check their own word, although their callers never
// enter them on another: a reader called elsewhere must not read past it.
struct WrongWordCase {
    const char* name;
    const char* code;
    // A pointer to a member function lets one test call each reader directly. A reader added to
    // the table must have this signature, without parameters, and be accessible from here.
    std::unique_ptr<Statement> (Parser::*reader)();
};

void PrintTo(WrongWordCase const& c, std::ostream* os) { *os << c.name; }

class SectionReaderOnAnotherWord : public ::testing::TestWithParam<WrongWordCase> {};

TEST_P(SectionReaderOnAnotherWord, ReportsItsCodeAtTheTokenFound) {
    WrongWordCase const& c = GetParam();
    const std::string source = "\nமற்றொன்று ( )\n";
    // reportFor would start at parse(), which chooses a reader by the word found and would not
    // enter the one under test. The parser is therefore built inside the child and the reader
    // called by hand.
    std::string report = reportOf([&] {
        Parser parser(Lexer(source, kFileName).tokenize(), source, kFileName);
        parser.skipNewlines();
        (parser.*c.reader)();
    });
    expectReport(report, c.code, 2, "மற்றொன்று ( )");
}

// The application, the database manager and the Firebase settings share ஞவ-241; body, header and
// logic part have a code each. The shared code alone does not tell which of the three readers
// refused the word.
const WrongWordCase kWrongWordCases[] = {
    {"Application", "ஞவ-241", &Parser::parseWebApp},
    {"DatabaseManager", "ஞவ-241", &Parser::parseDatabaseManager},
    {"FirebaseSettings", "ஞவ-241", &Parser::parseFirebaseConfig},
    {"Body", "ஞவ-242", &Parser::parseUIBody},
    {"Header", "ஞவ-243", &Parser::parseHeader},
    {"LogicPart", "ஞவ-244", &Parser::parseDefinition},
};

INSTANTIATE_TEST_SUITE_P(Sections, SectionReaderOnAnotherWord, ::testing::ValuesIn(kWrongWordCases),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Whole applications against their golden tree dumps, kept beside this file.
std::string fixture(std::string const& name) {
    auto folder = std::filesystem::path(IRVAM_SOURCE_DIR) / "tests/unit/web_apps";
    return readWhole((folder / name).string());
}

// The parameter is a base name that stands for two files, the source and its expected dump.
class WebAppGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(WebAppGolden, DumpMatches) {
    std::string name = GetParam();
    std::string source = fixture(name + ".இர்வம்");
    // readWhole gives an empty string for a file it cannot open, and empty source dumps as empty
    // text. Without this check two missing files would compare equal and the test would pass.
    ASSERT_FALSE(source.empty()) << name;
    EXPECT_EQ(dumpOf(source), fixture(name + ".dump"));
}

// A new application needs its name here and both of its files in the folder. No name function is
// given, so the tests are numbered in this order, from 0; adding at the end keeps the existing
// numbers.
INSTANTIATE_TEST_SUITE_P(Applications, WebAppGolden, ::testing::Values("sections", "shop"));

}  // namespace
