// Parser: expression trees — precedence and associativity, lambdas, calls, collections, assignments and lines.
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

// One row pairs an expression with its expected dump. Dumps are written operator first with
// brackets around the operands, so grouping shows directly: two subtractions in a row give (bin
// கழி (bin கழி a b) c), which proves that they group from the left.
struct TreeCase {
    const char* source;
    const char* tree;
};

// GoogleTest finds this overload through the type's namespace and prints the source for a
// parameter, instead of the raw bytes of two pointers.
void PrintTo(TreeCase const& c, std::ostream* os) { *os << c.source; }

// All the row tables in this file that are instantiated below share this fixture and its single
// test body.
class ParserExpressionTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ParserExpressionTrees, MatchesGoldenTree) { EXPECT_EQ(expressionDump(GetParam().source), GetParam().tree); }

// Every level of the operator table, lowest first, against its neighbours.
const TreeCase kPrecedence[] = {
    {"a எனில் b இல்லைஎனில் c எனில் d இல்லைஎனில் e", "(?: a b (?: c d e))"},
    {"a ? b : c", "(?: a b c)"},
    {"a ? b இல்லைஎனில் c", "(?: a b c)"},
    {"a அல்லது b எனில் c : d", "(?: (logic அல்லது a b) c d)"},
    {"a அல்லது b மற்றும் c", "(logic அல்லது a (logic மற்றும் b c))"},
    {"a மற்றும் b கூட்டுஇருமை c", "(logic மற்றும் a (bin கூட்டுஇருமை b c))"},
    {"a கூட்டுஇருமை b வேறுஇருமை c", "(bin கூட்டுஇருமை a (bin வேறுஇருமை b c))"},
    {"a வேறுஇருமை b பெருக்குஇருமை c", "(bin வேறுஇருமை a (bin பெருக்குஇருமை b c))"},
    {"a பெருக்குஇருமை b சமம் c", "(bin பெருக்குஇருமை a (bin சமம் b c))"},
    {"a சமம் b மற்றும் c சமமில்லை d", "(logic மற்றும் (bin சமம் a b) (bin சமமில்லை c d))"},
    {"a சமம் b பெரிதுசமம் c", "(bin சமம் a (bin பெரிதுசமம் b c))"},
    {"a சிறிது b இடதுஇருமை c", "(bin சிறிது a (bin இடதுஇருமை b c))"},
    {"a வலதுஇருமை b கூட்டு c", "(bin வலதுஇருமை a (bin கூட்டு b c))"},
    {"a கூட்டு b பெருக்கு c", "(bin கூட்டு a (bin பெருக்கு b c))"},
    {"a கழி b கழி c", "(bin கழி (bin கழி a b) c)"},
    {"a வகு b மீதி c", "(bin மீதி (bin வகு a b) c)"},
    {"a பெருக்கு கழி b", "(bin பெருக்கு a (unary கழி b))"},
    {"a கழி கழி b", "(bin கழி a (unary கழி b))"},
    {"இல்லை இல்லை a", "(unary இல்லை (unary இல்லை a))"},
    {"எதிர்இருமை மிகை குறை a", "(unary எதிர்இருமை (unary மிகை (unary குறை a)))"},
    {"கழி a.b", "(unary கழி (. a b))"},
    {"(1 கூட்டு 2) பெருக்கு 3", "(bin பெருக்கு (group (bin கூட்டு 1 2)) 3)"},
    {"a = b = 3", "(assign a = (assign b = 3))"},
    {"a கூட்டிசேர் 2", "(assign a கூட்டிசேர் 2)"},
};
// The first argument keeps the tables apart, since several of them instantiate the same fixture
// and each needs its own prefix. In this table conditionals and assignments group from the right,
// so a = b = 3 stores into b first.
INSTANTIATE_TEST_SUITE_P(Precedence, ParserExpressionTrees, ::testing::ValuesIn(kPrecedence));

// A parenthesised list is a parameter list only when an arrow follows; otherwise it stays a group,
// as in the row with the multiplication. A string holding the character > after an equals sign
// must stay an ordinary assignment. The word form accepts parameters with or without parentheses
// and commas.
const TreeCase kLambdas[] = {
    {"x => x கூட்டு 1", "(lambda (x) (bin கூட்டு x 1))"},
    {"x = பெரிது x கூட்டு 1", "(lambda (x) (bin கூட்டு x 1))"},
    {"(a, b) => a பெருக்கு b", "(lambda (a b) (bin பெருக்கு a b))"},
    {"() => 5", "(lambda () 5)"},
    {"x => y => x", "(lambda (x) (lambda (y) x))"},
    {"x = \">\"", "(assign x = \">\")"},
    {"(a கூட்டு b) பெருக்கு c", "(bin பெருக்கு (group (bin கூட்டு a b)) c)"},
    {"வினை: 42", "(lambda () 42)"},
    {"வினை (): 42", "(lambda () 42)"},
    {"வினை a b: a கூட்டு b", "(lambda (a b) (bin கூட்டு a b))"},
    {"வினை(a, b): a", "(lambda (a b) a)"},
};
INSTANTIATE_TEST_SUITE_P(Lambdas, ParserExpressionTrees, ::testing::ValuesIn(kLambdas));

// Postfix forms nest from the left, so f(1)[0].m is a call, then an index, then a member. Between
// arguments commas may be missing or repeated: f(, a, , b ,) still has two arguments. A colon
// after a name or a string makes a named argument, unless a conditional has already claimed it.
// The lambda word directly before a colon is such a name here, while standing alone in the lambda
// table it starts a lambda.
const TreeCase kPostfixAndArguments[] = {
    {"a.b.c", "(. (. a b) c)"},
    {"p.m(1)", "(call (. p m) 1)"},
    {"f(1)(2)", "(call (call f 1) 2)"},
    {"x[1][2]", "([] ([] x 1) 2)"},
    {"f(1)[0].m", "(. ([] (call f 1) 0) m)"},
    {"x.இணை(5)", "(call (. x இணை) 5)"},
    {"x.பக்கம்", "(. x பக்கம்)"},
    {"f(a b)", "(call f a b)"},
    {"f(, a, , b ,)", "(call f a b)"},
    {"f()", "(call f)"},
    {"f(url: s, 5)", "(call f (named url s) 5)"},
    {"f(\"url\": s)", "(call f (named url s))"},
    {"f(a ? b : c)", "(call f (?: a b c))"},
    {"f(a : b)", "(call f (named a b))"},
    {"f(1,\n    2,\n    3)", "(call f 1 2 3)"},
    {"f(வினை: 2)", "(call f (named வினை 2))"},
    {"கோப்பு_படி(\"a.txt\")", "(call கோப்பு_படி \"a.txt\")"},
    {"உரை", "உரை"},
    {"அகலம் கூட்டு உயரம்", "(bin கூட்டு அகலம் உயரம்)"},
};
INSTANTIATE_TEST_SUITE_P(PostfixAndArguments, ParserExpressionTrees, ::testing::ValuesIn(kPostfixAndArguments));

// The prefixes dbl, pct, bool and color in the dumps tell apart node classes whose text could look
// alike. A string that begins with # becomes a color even with nothing after it. Map keys lose
// their quotes, and a repeated key keeps both entries in written order. Trailing commas add no
// element.
const TreeCase kLiterals[] = {
    {"42", "42"},
    {"3.14", "dbl:3.14"},
    {"௪௨", "௪௨"},
    {"50%", "pct:50%"},
    {"மெய்", "bool:மெய்"},
    {"'அ'", "'அ'"},
    {"\"#FF0000\"", "(color #FF0000)"},
    {"\"#\"", "(color #)"},
    {"\"\"", "\"\""},
    {"[1, 2, 3,]", "[1 2 3]"},
    {"[]", "[]"},
    {"[\n    1,\n    [2, 3]\n]", "[1 [2 3]]"},
    {"{பெயர்: \"அ\", \"வயது\": 3, பெயர்: 4,}", "{பெயர்: \"அ\", வயது: 3, பெயர்: 4}"},
    {"{}", "{}"},
    {"{\n    அ: [1],\n    ஆ: {இ: 2}\n}", "{அ: [1], ஆ: {இ: 2}}"},
};
INSTANTIATE_TEST_SUITE_P(Literals, ParserExpressionTrees, ::testing::ValuesIn(kLiterals));

// An index target turns into a call that takes the container, the index and the value; a member
// target turns into a setmember node. In x[f()] பெருக்குசேர் 2 the index argument stores the
// result of f in the hidden variable and the value argument reads it, so f runs once. This works
// only if the index is evaluated before the value. Plain names and constants are simply repeated.
const TreeCase kAssignmentTargets[] = {
    {"x[0] = 7", "(call _set_index_internal x 0 7)"},
    {"ம[\"அ\"] = x கூட்டு 1", "(call _set_index_internal ம \"அ\" (bin கூட்டு x 1))"},
    {"p.m = 1", "(setmember p m 1)"},
    {"p.q.m = 1", "(setmember (. p q) m 1)"},
    {"காட்சி_நிலை.மெனு : மெய்", "(setmember காட்சி_நிலை மெனு bool:மெய்)"},
    {"a ? காட்சி_நிலை.m இல்லைஎனில் b", "(?: a (. காட்சி_நிலை m) b)"},
    // The colon after a conditional's first value is the conditional's: the view state there is read.
    {"a ? காட்சி_நிலை.m : b", "(?: a (. காட்சி_நிலை m) b)"},
    // A compound word reads the place, combines and stores back; a part that
    // may call something is evaluated once, into a hidden variable.
    {"x[i] கூட்டிசேர் 5", "(call _set_index_internal x i (bin கூட்டு ([] x i) 5))"},
    {"தான்.n வலதுஇசேர் 1", "(setmember தான் n (bin வலதுஇருமை (. தான் n) 1))"},
    {"m[\"அ\"][j கூட்டு 1] ஒன்றுகழி 2",
     "(call _set_index_internal ([] m \"அ\") (bin கூட்டு j 1) (bin கழி ([] ([] m \"அ\") (bin கூட்டு j 1)) 2))"},
    {"x[f()] பெருக்குசேர் 2",
     "(call _set_index_internal x (assign #இடம்_1_1 = (call f)) (bin பெருக்கு ([] x #இடம்_1_1) 2))"},
    {"g().n மீதிசேர் 3", "(setmember (assign #இடம்_1_1 = (call g)) n (bin மீதி (. #இடம்_1_1 n) 3))"},
};
INSTANTIATE_TEST_SUITE_P(AssignmentTargets, ParserExpressionTrees, ::testing::ValuesIn(kAssignmentTargets));

// The map may start on the line after the closing parenthesis. Empty maps are accepted, and
// repeated keys are passed on as written.
const TreeCase kRealtimeDatabase[] = {
    {"நிகழ்நேர.தரவுஅழி(\"பயனர்/1\")", "(rtdb-delete \"பயனர்/1\")"},
    {"நிகழ்நேர.தரவுசேர்(\"பயனர்\") {}", "(rtdb-insert \"பயனர்\" {})"},
    {"நிகழ்நேர.தரவுசேர்(\"பயனர்/\" கூட்டு id)\n{\n    பெயர்: \"அ\",\n    \"வயது\": 3,\n}",
     "(rtdb-insert (bin கூட்டு \"பயனர்/\" id) {பெயர்: \"அ\", வயது: 3})"},
    {"நிகழ்நேர.தரவுமாற்று(p) {அ: 1, அ: 2}", "(rtdb-update p {அ: 1, அ: 2})"},
};
INSTANTIATE_TEST_SUITE_P(RealtimeDatabase, ParserExpressionTrees, ::testing::ValuesIn(kRealtimeDatabase));

// A colon that ends the line opens a block: the named view state before it is the condition, read as a value.
TEST(ParserExpressionViewState, ReadAsAConditionBeforeABlock) {
    EXPECT_EQ(dumpOf("எனில் காட்சி_நிலை.menu:\n    x = 1\n"), "if (. காட்சி_நிலை menu)\n  expr (assign x = 1)\n");
    EXPECT_EQ(dumpOf("எனில் இல்லை காட்சி_நிலை.menu:\n    x = 1\n"),
              "if (unary இல்லை (. காட்சி_நிலை menu))\n  expr (assign x = 1)\n");
    // With a value after it on the line, the colon still sets the state.
    EXPECT_EQ(dumpOf("காட்சி_நிலை.menu: 0\n"), "expr (setmember காட்சி_நிலை menu 0)\n");
}

// Ordinals count from 0 in written order, so the first member prints 0 and the third prints 2. An
// unknown member, or a member of something that is not an enumeration, stays an ordinary member
// access.
TEST(ParserExpressionEnumerations, MemberAccessFoldsToOrdinal) {
    std::string program =
        "வகை நிறங்கள்:\n    சிவப்பு\n    பச்சை\n    நீலம்\n"
        "அச்சிடு நிறங்கள்.சிவப்பு, நிறங்கள்.நீலம், நிறங்கள்.மஞ்சள், x.நீலம்\n";
    EXPECT_EQ(dumpOf(program), "print 0 2 (. நிறங்கள் மஞ்சள்) (. x நீலம்)\n");
}

TEST(ParserExpressionEnumerations, RepeatedNamesKeepTheLastOrdinalAndDefinitionsMerge) {
    Parsed parsed = parseText(
        "வகை நி:\n    அ\n    ஆ\n    அ\n    இ\n"
        "வகை நி:\n    ஈ\n");
    // The first definition numbers its members 0, 1, 2, 3, and the repeated name replaces its 0
    // with 2. The second definition starts again at 0 and adds to the same table instead of
    // replacing it.
    std::map<std::string, int> expected = {{"அ", 2}, {"ஆ", 1}, {"இ", 3}, {"ஈ", 0}};
    EXPECT_EQ(parsed.parser->enumMembers.at("நி"), expected);
    // Enumerations live in the parser's table alone and leave no statement in the program.
    EXPECT_TRUE(parsed.program.statements.empty());
}

// Nodes record the line of the token that introduces them.
TEST(ParserExpressionLines, NodesRecordTheirIntroducingToken) {
    Parsed parsed = parseText(
        "x = f(\n"
        "  a பெரிது b,\n"
        "  p.m, [1], வினை (): 2)\n");
    // Casting to references makes a wrong node class throw and fail the test, where a pointer cast
    // would yield null to be dereferenced.
    auto& assignment = dynamic_cast<ExpressionStatement&>(*parsed.program.statements[0]);
    auto& assign = dynamic_cast<AssignmentExpression&>(*assignment.expression);
    auto& call = dynamic_cast<CallExpression&>(*assign.value);
    EXPECT_EQ(assign.line, 1);
    EXPECT_EQ(call.line, 1);
    EXPECT_EQ(call.callee->line, 1);
    EXPECT_EQ(call.arguments[0]->line, 2);
    EXPECT_EQ(call.arguments[1]->line, 3);
    EXPECT_EQ(call.arguments[2]->line, 3);
    EXPECT_EQ(call.arguments[3]->line, 3);
}

}  // namespace
