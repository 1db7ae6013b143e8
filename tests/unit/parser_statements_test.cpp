// Parser: statement forms, definitions and the tables the generator receives.
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

// Checks what the parser builds from valid source. Tables pair a source with the exact dump of its
// tree, and one fixture runs over both the statement forms and the definitions. What a dump cannot
// show is tested apart: the parser's lookup tables, whose entries are compared by address with
// nodes of the program, and the parent token of a structure without a parent. The last test fixes
// the number of statements a program may hold.
class ParserStatementTrees : public ::testing::TestWithParam<GoldenTreeCase> {};

// The source is parsed in the test process itself, and a diagnostic ends the process, so a row
// here must hold text the parser accepts. Refused text belongs in a test that uses reportFor.
TEST_P(ParserStatementTrees, MatchesGoldenTree) { EXPECT_EQ(dumpOf(GetParam().source), GetParam().tree); }

// Both instantiations share this. GoogleTest needs the names to be unique within one instantiation
// and made of letters, digits or underscores.
std::string caseName(::testing::TestParamInfo<GoldenTreeCase> const& info) { return info.param.name; }

// One or more cases for each form the statement dispatcher recognises.
const GoldenTreeCase kStatementForms[] = {
    {"PrintWithAndWithoutParentheses", "அச்சிடு 1, 2, 3\nஅச்சிடு(1, 2, 3)\nஅச்சிடு()\n",
     "print 1 2 3\nprint 1 2 3\nprint\n"},
    // A group that the value goes on from is the first value's, not the print's own parentheses.
    {"PrintValueStartingWithAGroup",
     "அச்சிடு (a கூட்டு b) பெருக்கு 2\nஅச்சிடு (a), b\nஅச்சிடு (ப)[0]\nஅச்சிடு (x) எனில் 1 இல்லைஎனில் 2\n"
     "அச்சிடு ((1)) கூட்டு (2)\nஅச்சிடு(a கூட்டு b)\n",
     "print (bin பெருக்கு (group (bin கூட்டு a b)) 2)\nprint (group a) b\nprint ([] (group ப) 0)\n"
     "print (?: (group x) 1 2)\nprint (bin கூட்டு (group (group 1)) (group 2))\nprint (bin கூட்டு a b)\n"},
    {"IfElseIfElse",
     "எனில் x பெரிது 1:\n    அச்சிடு 1\nஇல்லைஎனில் x சமம் 1:\n    அச்சிடு 2\nஇல்லை:\n    அச்சிடு 3\n",
     "if (bin பெரிது x 1)\n  print 1\nelse\n  if (bin சமம் x 1)\n    print 2\n  else\n    print 3\n"},
    {"IfWithoutElse", "எனில் x:\n    விடு\nஅச்சிடு 1\n", "if x\n  pass\nprint 1\n"},
    {"RealtimeDatabaseRead",
     "நிகழ்நேர.தரவுபடி(\"பயனர்\")\n{\n    x = 1\n    அச்சிடு x\n}\nநிகழ்நேர.தரவுபடி(\"a\") {}\n",
     "rtdb-read \"பயனர்\"\n  expr (assign x = 1)\n  print x\nrtdb-read \"a\"\n"},
    {"StateRefresh", "புதுப்பி()\n", "refresh\n"},
    {"TryCatchForms",
     "முயற்சி:\n    f()\nபிடி:\n    விடு\n"
     "முயற்சி:\n    f()\nபிடி e:\n    விடு\n"
     "முயற்சி:\n    f()\nபிடி(e):\n    விடு\n"
     "முயற்சி:\n    f()\nபிடி():\n    விடு\n",
     "try\n  expr (call f)\ncatch பிழை\n  pass\ntry\n  expr (call f)\ncatch e\n  pass\n"
     "try\n  expr (call f)\ncatch e\n  pass\ntry\n  expr (call f)\ncatch பிழை\n  pass\n"},
    {"WhileLoop", "சுற்று i சிறிது 3:\n    i கூட்டிசேர் 1\n",
     "while (bin சிறிது i 3)\n  expr (assign i கூட்டிசேர் 1)\n"},
    {"Wait", "காத்திரு 2 பெருக்கு 1\n", "wait (bin பெருக்கு 2 1)\n"},
    {"SwitchWithDefaultAmongArms",
     "தேர்வு x:\n    நிலை 1:\n        அச்சிடு 1\n    மற்றவை:\n        அச்சிடு 0\n    நிலை \"அ\":\n        நிறுத்து\n"
     "அச்சிடு 9\n",
     "switch x\n  case 1\n    print 1\n  case \"அ\"\n    break\n  default\n    print 0\nprint 9\n"},
    {"ForEachOverRangeAndKeywordVariable",
     "ஒவ்வொன்றாக i இல் வரம்பு(1, 3):\n    தொடர்\nஒவ்வொன்றாக எனில் இல் ப:\n    விடு\n",
     "for i in (call வரம்பு 1 3)\n  continue\nfor எனில் in ப\n  pass\n"},
    {"FunctionWithReturns",
     "செயல் f(மாற்று a, b):\n    எனில் a:\n        திரும்பு\n    திரும்பு a கூட்டு b\n",
     "function f(மாற்று a b)\n  if a\n    return\n  return (bin கூட்டு a b)\n"},
    {"NestedFunctionMayReturn", "செயல் f():\n    செயல் g():\n        திரும்பு 1\n    திரும்பு g()\n",
     "function f()\n  function g()\n    return 1\n  return (call g)\n"},
    {"ParametersOnContinuationLine", "செயல் f(a,\nb):\n    விடு\n", "function f(a b)\n  pass\n"},
    {"TwoStatementsOnOneLine", "x = 1;y = 2\nஎனில் x:\n    a = 1 b = 2\n",
     "expr (assign x = 1)\nexpr (assign y = 2)\nif x\n  expr (assign a = 1)\n  expr (assign b = 2)\n"},
    {"AssignmentsAsStatements", "x = 1\nx கூட்டிசேர் 2\nப[0] = 1\nப.அ = 2\nf(x)\n",
     "expr (assign x = 1)\nexpr (assign x கூட்டிசேர் 2)\nexpr (call _set_index_internal ப 0 1)\n"
     "expr (setmember ப அ 2)\nexpr (call f x)\n"},
    {"DatabaseWritesAsStatements", "நிகழ்நேர.தரவுஅழி(\"அ\")\nநிகழ்நேர.தரவுசேர்(\"அ\") {ப: 1}\n",
     "expr (rtdb-delete \"அ\")\nexpr (rtdb-insert \"அ\" {ப: 1})\n"},
    {"WordsFollowedByAssignTakeTheExpressionRoute", "வகை = 1\nசெயல் = 2\n",
     "expr (assign வகை = 1)\nexpr (assign செயல் = 2)\n"},
    {"ArrowLambdaOnFirstLine", "f = x => x கூட்டு 1\n", "expr (assign f = (lambda (x) (bin கூட்டு x 1)))\n"},
    {"EmptyAndCommentOnlyFiles", "\n\n", ""},
};
// The prefix goes in front of the test name, as in
// Forms/ParserStatementTrees.MatchesGoldenTree/Wait, so the two tables may use equal row names
// without a clash.
INSTANTIATE_TEST_SUITE_P(Forms, ParserStatementTrees, ::testing::ValuesIn(kStatementForms), caseName);

// The dump lists a structure's fields before its methods whatever the source order: in
// PrivateAndPublicMembers, w is written last but printed ahead of m and n. A design prints
// signatures only, even where a body was given. A method may rename the design's parameters, as
// அளவிடு(s, y) does for அளவிடு(தான், x). An enumeration leaves only its numbers, counted from 0,
// so நி.ஆ, the second name, prints as 1.
const GoldenTreeCase kDefinitions[] = {
    {"StructureWithFieldAndPlainMethod", "கட்டமைப்பு புள்ளி:\n    x = 0\n    செயல் நகர்(d):\n        விடு\n",
     "struct புள்ளி\n  field x type 0 = 0\n  function நகர்(d)\n    pass\n"},
    {"PrivateAndPublicMembers",
     "கட்டமைப்பு அ:\n"
     "    ரகசிய x = 1\n"
     "    ரகசியம்(\n        y = 2\n        செயல் m(தான்):\n            விடு\n    )\n"
     "    பொது(\n        z = 3\n        பொது\n        செயல் n(self):\n            விடு\n    )\n"
     "    பொது w = 4\n",
     "struct அ\n  private field x type 0 = 1\n  private field y type 0 = 2\n  field z type 0 = 3\n"
     "  field w type 0 = 4\n  private function m(தான்)\n    pass\n  function n(self)\n    pass\n"},
    {"StructureWithStructureParent",
     "கட்டமைப்பு வி:\n    பெயர் = \"\"\nகட்டமைப்பு நாய்(வி):\n    செயல் குரை(தான்):\n        அச்சிடு தான்.பெயர்\n",
     "struct வி\n  field பெயர் type 0 = \"\"\nstruct நாய் parent வி\n  function குரை(தான்)\n    print (. தான் பெயர்)\n"},
    {"StructureImplementingDesign",
     "வடிவமைப்பு வடிவம்:\n    செயல் பரப்பு(தான்):\n        விடு\n    செயல் அளவிடு(தான், x): விடு\n    செயல் பெயர்(self)\n"
     "கட்டமைப்பு சதுரம்(வடிவம்):\n    செயல் பரப்பு(தான்):\n        திரும்பு 1\n"
     "    செயல் அளவிடு(s, y):\n        திரும்பு y\n    செயல் பெயர்(a):\n        திரும்பு \"\"\n",
     "design வடிவம்\n  பரப்பு(தான்)\n  அளவிடு(தான் x)\n  பெயர்(self)\n"
     "struct சதுரம் parent வடிவம்\n  function பரப்பு(தான்)\n    return 1\n  function அளவிடு(s y)\n    return y\n"
     "  function பெயர்(a)\n    return \"\"\n"},
    {"PassAndPrintInStructureBodyLeaveNoMember", "கட்டமைப்பு அ:\n    விடு\n    அச்சிடு 1\n    x = 1\n",
     "struct அ\n  field x type 0 = 1\n"},
    {"EnumerationLeavesNoNode", "வகை நி:\n    அ\n    ஆ\nஅச்சிடு நி.ஆ\n", "print 1\n"},
};
INSTANTIATE_TEST_SUITE_P(Definitions, ParserStatementTrees, ::testing::ValuesIn(kDefinitions), caseName);

TEST(ParserTables, DefinitionsEnterTheGeneratorTables) {
    Parsed parsed = parseText(
        "செயல் f(a):\n    விடு\n"
        "செயல் f(a, b):\n    விடு\n"
        "செயல் g():\n    விடு\n"
        "வடிவமைப்பு வ:\n    செயல் m(தான்)\n"
        "கட்டமைப்பு அ(வ):\n    செயல் m(தான்):\n        விடு\n");
    Parser const& parser = *parsed.parser;
    ASSERT_EQ(parser.functionParams.size(), 2u);  // methods never enter
    // The later definition of f replaces the earlier one in the table, so the entry has the two
    // parameters a and b, not one.
    EXPECT_EQ(parser.functionParams.at("f").size(), 2u);
    // A function without parameters still has an entry, with an empty list; `at` would throw if g
    // had been left out.
    EXPECT_TRUE(parser.functionParams.at("g").empty());
    ASSERT_EQ(parsed.program.statements.size(), 5u);  // both definitions of f stay
    // The program reads f, f, g, the design, the structure, so these are indexes 3 and 4.
    // Comparing addresses proves that the table refers to the node in the tree and not to a copy.
    EXPECT_EQ(parser.abstractStructDefs.at("வ"), parsed.program.statements[3].get());
    EXPECT_EQ(parser.structDefs.at("அ"), parsed.program.statements[4].get());
}

TEST(ParserTables, RedefinedStructureReplacesTheEntry) {
    Parsed parsed = parseText("கட்டமைப்பு அ:\n    x = 1\nகட்டமைப்பு அ:\n    y = 1\n");
    ASSERT_EQ(parsed.program.statements.size(), 2u);
    // Both definitions stay in the program, but a lookup by name finds the second one. Code that
    // walks the statements therefore meets a structure the table no longer names.
    EXPECT_EQ(parsed.parser->structDefs.at("அ"), parsed.program.statements[1].get());
}

TEST(ParserTables, StructureWithoutParentCopiesItsName) {
    Parsed parsed = parseText("கட்டமைப்பு அ:\n    x = 1\n");
    auto const& structure = dynamic_cast<StructDefinitionStatement const&>(*parsed.program.statements[0]);
    // Test hasParent before reading parent. The token is filled even without a parent, so code
    // that trusts its text would take அ for its own ancestor and could walk the chain forever.
    EXPECT_FALSE(structure.hasParent);
    EXPECT_EQ(structure.parent.text, "அ");
    // The copied token keeps its position too, here the line of the structure's own header.
    EXPECT_EQ(structure.parent.line, 1);
}

TEST(ParserLoop, HundredThousandAndOneStatementsAreTheLimit) {
    std::string source;
    // One statement to a line, so the number of a statement is also its line number in a report.
    for (int i = 0; i < 100001; ++i) source += "விடு\n";
    // Exactly 100001 statements must still parse. This runs in the test process, as no diagnostic
    // is expected.
    EXPECT_EQ(parseText(source).program.statements.size(), 100001u);
    source += "விடு\n";
    expectReport(reportFor(source), "ஞவ-291", 100002, "விடு");
}

}  // namespace
