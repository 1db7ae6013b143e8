// Parser: every syntax code it raises, each with the line and source line the report shows.
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

const CodedErrorCase kErrorCases[] = {
    {"IndentedLineWithoutBlock", "ஞவ-111", "x = 1\n    y = 2\n", 2},
    {"StandaloneName", "ஞவ-201", "x = 1\nx\n", 2},
    {"OperatorWordEndsTheLine", "ஞவ-201", "x = 1 கூட்டு\n", 1},
    {"TwoOperatorWords", "ஞவ-201", "x = 1 கூட்டு கூட்டு 2\n", 1},
    {"CallFollowedByOperator", "ஞவ-201", "f(1) கூட்டு 2\n", 1},
    {"StandaloneArrowLambda", "ஞவ-201", "x => x\n", 1},
    {"IncrementWordWithoutValue", "ஞவ-201", "x = 1\nx ஒன்றுசேர்\n", 2},
    {"ReadStatementAsValue", "ஞவ-201", "x = நிகழ்நேர.தரவுபடி(\"a\")\n", 1},
    {"IfWithoutColon", "ஞவ-202", "x = 1\nஎனில் x பெரிது 1\n    அச்சிடு x\n", 2},
    {"ElseWithoutColon", "ஞவ-202", "எனில் 1:\n    விடு\nஇல்லை\n    விடு\n", 3},
    {"BlockOnTheSameLine", "ஞவ-202", "சுற்று 1: விடு\n", 1},
    {"FileEndsAfterColon", "ஞவ-202", "எனில் 1:\n", 2},
    {"TernaryWithoutSeparator", "ஞவ-202", "x = 1 எனில் 2\n", 1},
    {"TernaryWithElseWord", "ஞவ-202", "x = 1 எனில் 2 இல்லை 3\n", 1},
    {"MapKeyWithoutColon", "ஞவ-202", "x = {அ = 1}\n", 1},
    {"LambdaWordWithoutColon", "ஞவ-202", "f(\nவினை 5: 1)\n", 2},
    {"FieldFollowedByMore", "ஞவ-202", "கட்டமைப்பு அ:\n    x = 1 2\n", 2},
    {"EnumMembersOnOneLine", "ஞவ-202", "வகை நி:\n    அ, ஆ\n", 2},
    {"SwitchWithoutColon", "ஞவ-202", "தேர்வு 1\n    நிலை 1:\n        விடு\n", 1},
    {"FunctionWithoutParenthesis", "ஞவ-203", "x = 1\nசெயல் f:\n    விடு\n", 2},
    {"RefreshWithoutParentheses", "ஞவ-203", "புதுப்பி\n", 1},
    {"UpdateWithoutParentheses", "ஞவ-203", "நிகழ்நேர.தரவுமாற்று {அ: 1}\n", 1},
    {"CallNotClosed", "ஞவ-204", "x = 1\nf(1\n\n", 2},
    {"PrintNotClosed", "ஞவ-204", "அச்சிடு(1\nx = 2\n", 1},
    {"PrintListCarriedOnPastItsParenthesis", "ஞவ-204", "அச்சிடு (1, 2) பெருக்கு 2\n", 1},
    {"ParametersWithoutComma", "ஞவ-204", "செயல் f(அ\nஆ):\n    விடு\n", 1},
    {"GroupNotClosed", "ஞவ-204", "x = (1\n", 1},
    {"ListNotClosed", "ஞவ-205", "x = [1, 2\n", 1},
    {"IndexNotClosed", "ஞவ-205", "x = அ[1\n", 1},
    {"MapEntriesWithoutComma", "ஞவ-206", "x = {அ: 1 ஆ: 2}\n", 1},
    {"ReadWithoutBraces", "ஞவ-206", "நிகழ்நேர.தரவுபடி(\"அ\")\nஅச்சிடு 1\n", 2},
    {"ListWithoutComma", "ஞவ-207", "x = [1\n  2]\n", 2},
    {"NameFollowedByValue", "ஞவ-208", "x 5\n", 1},
    {"ClosingBracketFirst", "ஞவ-209", "x = 1\n]\n", 2},
    {"ListWithoutOpening", "ஞவ-209", "1, 2]\n", 1},
    {"StructNameNotAName", "ஞவ-210", "கட்டமைப்பு 5:\n    x = 1\n", 1},
    {"TryWithoutCatch", "ஞவ-210", "முயற்சி:\n    விடு\nஅச்சிடு 1\n", 3},
    {"MemberAfterDotNotAName", "ஞவ-210", "x = அ.5\n", 1},
    {"StatementInStructBody", "ஞவ-210", "கட்டமைப்பு அ:\n    தான்.x = 1\n", 2},
    {"DesignNamedByKeyword", "ஞவ-210", "வடிவமைப்பு எனில்:\n    செயல் m(தான்)\n", 1},
    {"EnumerationMemberNotAName", "ஞவ-210", "வகை நி:\n    அ\n    5\n", 3},
    {"DesignBodyOtherThanPass", "ஞவ-210", "வடிவமைப்பு வ:\n    செயல் m(தான்): அச்சிடு 1\n", 2},
    {"AssignToNumber", "ஞவ-211", "5 = x\n", 1},
    {"AssignToCall", "ஞவ-211", "f(1) = 2\n", 1},
    {"CompoundWordOnCall", "ஞவ-211", "f(1) கூட்டிசேர் 1\n", 1},
    {"NumberAsMapKey", "ஞவ-212", "x = {5: 1}\n", 1},
    {"IfWithoutCondition", "ஞவ-221", "எனில்:\n    விடு\n", 1},
    {"WhileWithoutCondition", "ஞவ-222", "சுற்று\n", 1},
    {"ForWithNumberVariable", "ஞவ-223", "ஒவ்வொன்றாக 5 இல் அ:\n    விடு\n", 1},
    {"ForWithoutIn", "ஞவ-223", "ஒவ்வொன்றாக அ ஆ:\n    விடு\n", 1},
    {"ForeignLineInSwitch", "ஞவ-224", "தேர்வு 1:\n    நிலை 1:\n        விடு\n    அச்சிடு 2\n", 4},
    {"TwoDefaultArms", "ஞவ-225", "தேர்வு 1:\n    மற்றவை:\n        விடு\n    மற்றவை:\n        விடு\n", 4},
    {"FunctionNameNotAName", "ஞவ-231", "செயல் 5():\n    விடு\n", 1},
    {"TrailingCommaInParameters", "ஞவ-232", "செயல் f(அ,\n):\n    விடு\n", 2},
    {"ArrowLambdaWithNumberParameter", "ஞவ-232", "x = (அ, 5) => அ\n", 1},
    {"ReturnAtTopLevel", "ஞவ-233", "x = 1\nதிரும்பு x\n", 2},
    {"ReturnInStructBody", "ஞவ-233", "கட்டமைப்பு அ:\n    திரும்பு 1\n", 2},
    {"LambdaWordBlockOnFirstLine", "ஞவ-234", "f = வினை(அ): அ\n", 1},
    {"MethodWithoutReceiver", "ஞவ-271", "கட்டமைப்பு அ:\n    பொது செயல் m(ஆ):\n        விடு\n", 2},
    {"DesignMethodWithoutReceiver", "ஞவ-271", "வடிவமைப்பு வ:\n    செயல் m(ஆ)\n", 2},
    {"UnknownParent", "ஞவ-272", "கட்டமைப்பு அ(ஆ):\n    x = 1\n", 1},
    {"ParentDefinedLater", "ஞவ-272", "கட்டமைப்பு அ(ஆ):\n    x = 1\nகட்டமைப்பு ஆ:\n    x = 1\n", 1},
    {"DesignMethodMissing", "ஞவ-273",
     "வடிவமைப்பு வ:\n    செயல் a(தான்)\n    செயல் b(தான்)\nகட்டமைப்பு அ(வ):\n    செயல் a(தான்):\n        விடு\n", 4},
    {"DesignParameterCountDiffers", "ஞவ-273",
     "வடிவமைப்பு வ:\n    செயல் a(தான், x)\nகட்டமைப்பு அ(வ):\n    செயல் a(தான்):\n        விடு\n", 3},
    {"WidgetInExpressionNotClosed", "ஞவ-204", "x = 1\nஅ = உரை(\"வணக்கம்\"\n", 2},
    {"WebApplicationWithoutSections", "ஞவ-401", "வலைதளம் அ(\n)\nஅச்சிடு 1\n", 2},
    {"ImportOfAName", "ஞவ-281", "நூஇறக்கி அ\n", 1},
    {"SectionSwallowsTheBodyEnd", "ஞவ-292", "கட்டமைப்பு அ:\n    ரகசிய(\nx = 1\n)\n", 5},
};

// The fixture carries no state. It exists to bind the row type, so that GoogleTest runs the body
// below as a separate test per row and a failing row does not hide the ones after it.
class ParserErrors : public ::testing::TestWithParam<CodedErrorCase> {};

// The row's source is parsed through reportFor, and the resulting report is compared with the
// row's code, its line number and the text of that line, then searched for the file name.
TEST_P(ParserErrors, ReportsCodeAtLineWithSourceLine) {
    // A reference is enough, since GoogleTest keeps the parameter alive for as long as the test
    // runs.
    CodedErrorCase const& c = GetParam();
    std::string report = reportFor(c.source);
    // The expected source text is cut from the row's own source by its line number, so a row does
    // not spell it out twice. When a line is added to or taken from a source above the error, the
    // number in the row must change with it. For IfWithoutColon the number 2 selects the line with
    // the condition.
    expectReport(report, c.code, c.line, lineOf(c.source, c.line));
    // The name is searched for anywhere in the report, so this check does not depend on the layout
    // around it.
    EXPECT_NE(report.find(kFileName), std::string::npos);
}

// The generator replaces the default index with the row's name, so a failure reads as
// ReportsCodeAtLineWithSourceLine/IfWithoutColon. Adding a row in the middle then leaves the names
// of the others as they were.
INSTANTIATE_TEST_SUITE_P(AllCodes, ParserErrors, ::testing::ValuesIn(kErrorCases),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
