// Compile-time widget measurement: widths, heights and padding of widgets read by the real parser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codegen/ui/widget_frame.h"
#include "lexer/lexer.h"
#include "parser/ast_dump.h"
#include "parser/ast_widgets.h"
#include "parser/parser.h"

namespace {

using irvam_ui::calculateWidgetHeight;
using irvam_ui::calculateWidgetWidth;
using irvam_ui::extractPaddingValuesHelper;

// A widget source parsed as the only child of a column, where widget names
// that are plain identifiers (wraps, carousels, English aliases) are read as
// widgets too. The parser is kept because the tree points into it.
struct ParsedWidget {
    std::unique_ptr<Parser> parser;
    Program program;
    std::string dump;

    Statement const* statement() const {
        auto const* column = program.statements.empty() ? nullptr
                                                        : dynamic_cast<WidgetNode const*>(program.statements.front().get());
        return column && !column->children.empty() ? column->children.front().get() : nullptr;
    }
    WidgetNode const* widget() const { return dynamic_cast<WidgetNode const*>(statement()); }
};

ParsedWidget parseWidget(std::string const& source) {
    const char* const file = "அளவீடு.இர்வம்";
    std::string text = "நெடுவரிசை(\n" + source + "\n)\n";
    std::vector<Token> tokens = Lexer(text, file).tokenize();
    ParsedWidget parsed;
    parsed.parser = std::make_unique<Parser>(tokens, text, file);
    parsed.program = parsed.parser->parse();
    parsed.dump = dumpProgram(parsed.program);
    return parsed;
}

std::string repeated(std::string const& letter, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += letter;
    return text;
}

enum class Dimension { Width, Height };

struct SizeCase {
    const char* name;
    Dimension dimension;
    std::string source;
    float expected;
};

void PrintTo(SizeCase const& c, std::ostream* os) { *os << c.name; }

const Dimension W = Dimension::Width;
const Dimension H = Dimension::Height;

const SizeCase kSizeCases[] = {
    // Text: 0.65 of the font size per code point across; 1.4 lines of the size down, 1.15 from size 36.
    {"TextWidthByCodePoints", W, "உரை(\"வணக்கம்\")", 72.8F},
    {"TextOfAVariableCountsTenCharacters", W, "உரை(செய்தி)", 104},
    {"TextStyleKeysComeFirstInKeyOrder", W, "உரை(\"அஆஇஈஉ\", உரைபாணி(நிறம்: \"அஆ\"))", 20.8F},
    {"TextWidthFollowsItsFontSize", W, "உரை(\"அஆ\", உரைபாணி(அளவு: 20))", 26},
    {"ShortTextIsOneLine", H, "உரை(\"" + repeated("அ", 40) + "\")", 22.4F},
    {"LongTextWrapsAtFiveHundred", H, "உரை(\"" + repeated("அ", 100) + "\")", 44.8F},
    // Only line feeds written as such count: a backslash sequence is drawn as written.
    {"LineFeedsCountWhateverTheLength", H, "உரை(\"அ\nஆ\n" + repeated("இ", 100) + "\")", 67.2F},
    {"LargeTextWrapsAtSixHundredWithTighterLines", H,
     "உரை(\"" + repeated("அ", 100) + "\", உரைபாணி(அளவு: 40))", 184},
    {"LargeShortTextIsOneTightLine", H, "உரை(\"" + repeated("அ", 30) + "\", உரைபாணி(அளவு: 40))", 46},

    // Buttons: label estimates with their minimums.
    {"TextButtonOfTwoLettersTakesTheMinimum", W, "உரைபொத்தான்(\"அஆ\")", 60},
    {"TextButtonOfFourLettersStillTheMinimum", W, "உரைபொத்தான்(\"அஆஇஈ\")", 60},
    {"TextButtonIconAddsItsRoom", W, "உரைபொத்தான்(\"அஆஇஈ\", சின்னம்: \"star\")", 83.2F},
    {"TextButtonHeight", H, "உரைபொத்தான்(\"அஆ\")", 40},
    {"ButtonOfFourLettersTakesTheMinimum", W, "பொத்தான்(\"அஆஇஈ\")", 100},
    {"ButtonOfTenLetters", W, "பொத்தான்(\"அஆஇஈஉஊஎஏஐஒ\")", 128},
    {"ButtonHeight", H, "பொத்தான்(\"அ\")", 40},

    // Explicit sizes: a percentage gives the parent's room, a decimal is no number.
    {"SliderPercentWidthTakesTheParents", W, "அளவி(அகலம்: 50%)", 0},
    {"SliderDecimalWidthIsIgnored", W, "அளவி(அகலம்: 8.5)", 200},
    {"SliderWrittenWidth", W, "அளவி(அகலம்: 120)", 120},
    {"SizedBoxWidthAndHeight", W, "இவெ(அகலம்: 40, உயரம்: 30)", 40},
    {"SizedBoxHeight", H, "இவெ(அகலம்: 40, உயரம்: 30)", 30},

    // Rows and columns.
    {"RowWithAnExpandedChildHasNoWidth", W, "கிடைவரிசை(உரை(\"அ\"), விரிவாக்கம்(உரை(\"ஆ\")))", 0},
    {"RowWidthSumsItsChildrenAndGaps", W, "கிடைவரிசை(இடைவெளி: 5)(இவெ(அகலம்: 10), இவெ(அகலம்: 20))", 35},
    {"RowNeverReadsAHeight", H, "கிடைவரிசை(உயரம்: 99)(உரை(\"அ\"))", 22.4F},
    {"ColumnWithAFlexibleChildHasNoHeight", H, "நெடுவரிசை(உரை(\"அ\"), நெகிழ்வு(உரை(\"ஆ\")))", 0},
    {"ColumnHeightSumsItsChildrenAndGaps", H, "நெடுவரிசை(இடைவெளி: 10)(உரை(\"அ\"), உரை(\"ஆ\"))", 54.8F},

    // Grids: columns from the first count key, cells from the children or the ratio.
    {"GridOfOneColumn", W, "கட்டம்_காட்சி(cols: 1, படம்(), படம்(), படம்(), படம்())", 100},
    {"GridColumnCountAsTextUsesTheTwoItDraws", W, "கட்டம்_காட்சி(cols: \"ஒன்று\", படம்(), படம்(), படம்(), படம்())", 212},
    {"GridOfSevenChildrenHasFourRowsOfTwo", H, "கட்டம்_காட்சி(" + repeated("படம்(), ", 6) + "படம்())", 436},
    {"GridOfEmptyChildrenUsesTheDefaultCell", H, "கட்டம்_காட்சி(" + repeated("வெற்றிடம்(), ", 6) + "வெற்றிடம்())", 516},
    // The cell is as wide as the widest picture (100), as the grid draws it: half as high.
    {"GridRatioSetsTheCellHeightFromTheDrawnCellWidth", H, "கட்டம்_காட்சி(aspectRatio: 2, படம்(), படம்())", 50},
    {"GridDecimalRatioIsIgnored", H, "கட்டம்_காட்சி(aspectRatio: 1.5, படம்(), படம்())", 100},

    // Lists: across they add their children, down they take the widest.
    // A child without a width takes the slot the carousel draws it in (250).
    {"CarouselAddsItsChildrenAcross", W, "சுழலி(வெற்றிடம்(), இவெ(அகலம்: 50), இவெ(அகலம்: 200))", 516},
    {"CarouselTurnedDownTakesTheWidest", W,
     "சுழலி(திசை: \"vertical\", வெற்றிடம்(), இவெ(அகலம்: 50), இவெ(அகலம்: 200))", 200},
    // An unknown direction keeps the list's own, as it is drawn: down.
    {"ListWithAnUnknownDirectionRunsDownForTheWidth", W,
     "பட்டியல்_காட்சி(திசை: \"சாய்வு\", இவெ(அகலம்: 50, உயரம்: 30), இவெ(அகலம்: 70, உயரம்: 30))", 70},
    {"ListWithAnUnknownDirectionRunsDownForTheHeight", H,
     "பட்டியல்_காட்சி(திசை: \"சாய்வு\", இவெ(அகலம்: 50, உயரம்: 30), இவெ(அகலம்: 70, உயரம்: 30))", 68},
    {"CarouselHeightAddsPageDots", H, "சுழலி(இவெ(உயரம்: 100))", 142},

    // Wraps break lines by their children's widths.
    {"WrapOfWideChildrenTakesALineEachOfItsDrawn680", H,
     "மடிப்பு(இவெ(அகலம்: 500, உயரம்: 40), இவெ(அகலம்: 500, உயரம்: 40), இவெ(அகலம்: 500, உயரம்: 40))", 140},
    {"WrapIsAsWideAsTheLinesItDraws", W, "மடிப்பு(உரை(\"அ\"))", 680},
    {"WrapOfEmptyChildrenIsOneLineOfDrawnSlots", H, "மடிப்பு(வெற்றிடம்(), வெற்றிடம்(), வெற்றிடம்())", 34},
    {"EmptyWrap", H, "மடிப்பு()", 50},

    // Check boxes: the label by name adds nothing; the box is at least 24 high.
    {"CheckBoxWithANameForALabel", W, "தேர்வுபெட்டி(உரை: பெயர்)", 22},
    {"CheckBoxWithATextLabel", W, "தேர்வுபெட்டி(உரை: \"அஆ\")", 53.5F},
    {"CheckBoxAsHighAsATallerChild", H, "தேர்வுபெட்டி(இவெ(உயரம்: 30))", 30},
    {"CheckBoxSmallBoxIsRaised", H, "தேர்வுபெட்டி(பெட்டி_அளவு: 10, இவெ(உயரம்: 30))", 30},
    {"CheckBoxLargeBoxWins", H, "தேர்வுபெட்டி(பெட்டி_அளவு: 40, இவெ(உயரம்: 30))", 40},

    // Expandable lists open only for a truth literal.
    {"ExpandableListOpen", H, "கீழ்வரி(திறந்தது: மெய், உருப்படிகள்: [\"அ\", \"ஆ\", \"இ\"])", 180},
    {"ExpandableListOpenAsTextStaysClosed", H, "கீழ்வரி(திறந்தது: \"மெய்\", உருப்படிகள்: [\"அ\", \"ஆ\", \"இ\"])", 44},

    // Boxes, padding and kinds that take no room of their own.
    {"BoxAddsItsInnerMargin", W, "பெட்டி(இவெ(அகலம்: 50, உயரம்: 20))", 82},
    {"BoxHeightAddsItsInnerMargin", H, "பெட்டி(இவெ(அகலம்: 50, உயரம்: 20))", 52},
    {"EmptyBox", H, "பெட்டி()", 100},
    {"PaddingAddsItsSides", W, "உள்_இவெ(அளவு: 10, இடது: 2)(இவெ(அகலம்: 50, உயரம்: 20))", 62},
    {"PaddingAddsItsTopAndBottom", H, "உள்_இவெ(அளவு: 10, மேல்: 2)(இவெ(அகலம்: 50, உயரம்: 20))", 32},
    {"DialogTakesNoWidth", W, "AlertDialog(உரை: \"அ\")", 0},
    {"DialogTakesNoHeight", H, "எச்சரிக்கை(உரை: \"அ\")", 0},
    {"EnglishAliasMeasuresAsItsTamilWord", W, "Image(அகலம்: 50)", 50},
    {"EnglishAvatarAliasMeasuresItsDiameter", H, "CircleAvatar(ஆரம்: 30)", 60},
    {"AvatarRadiusIsItsHalfDiameter", W, "வட்டபடம்(ஆரம்: 30)", 60},
    {"TextFieldAliasIsAsHighAsItsField", H, "TextField()", 44},
};

class Measure : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Measure, MatchesTheEstimate) {
    SizeCase const& c = GetParam();
    ParsedWidget parsed = parseWidget(c.source);
    ASSERT_NE(parsed.widget(), nullptr) << parsed.dump;
    float measured = c.dimension == W ? calculateWidgetWidth(parsed.statement()) : calculateWidgetHeight(parsed.statement());
    EXPECT_FLOAT_EQ(measured, c.expected) << parsed.dump;
}

INSTANTIATE_TEST_SUITE_P(Widgets, Measure, ::testing::ValuesIn(kSizeCases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(Measure, NothingAndConditionalsMeasureNothing) {
    EXPECT_EQ(calculateWidgetWidth(nullptr), 0);
    EXPECT_EQ(calculateWidgetHeight(nullptr), 0);
    ParsedWidget card = parseWidget("அட்டை(\n    எனில் x:\n        உரை(\"அ\")\n    )");
    ASSERT_NE(card.widget(), nullptr) << card.dump;
    Statement const* conditional = card.widget()->children.at(0).get();
    ASSERT_EQ(dynamic_cast<WidgetNode const*>(conditional), nullptr) << card.dump;
    EXPECT_EQ(calculateWidgetWidth(conditional), 0);
    EXPECT_EQ(calculateWidgetHeight(conditional), 0);
    // A card whose children measure nothing is as wide as an empty card.
    EXPECT_EQ(calculateWidgetWidth(card.statement()), 350);
}

TEST(Measure, TamilDigitsInASizeAreItsNumber) {
    ParsedWidget slider = parseWidget("அளவி(அகலம்: ௫௦)");
    ASSERT_NE(slider.widget(), nullptr) << slider.dump;
    EXPECT_EQ(calculateWidgetWidth(slider.statement()), 50) << slider.dump;
}

struct PaddingCase {
    const char* name;
    const char* source;
    float left, top, right, bottom;
};

void PrintTo(PaddingCase const& c, std::ostream* os) { *os << c.name; }

const PaddingCase kPaddingCases[] = {
    {"UniformAmount", "உள்_இவெ(அளவு: 10)", 10, 10, 10, 10},
    {"BareAmount", "உள்_இவெ(10)", 10, 10, 10, 10},
    {"SideBeatsUniform", "உள்_இவெ(அளவு: 10, இடது: 2)", 2, 10, 10, 10},
    {"OneGroupAloneKeepsTheZeros", "உள்_இவெ(கிடைமட்டம்: 4)", 4, 0, 4, 0},
    {"TamilKeyBeatsItsTwin", "உள்_இவெ(கிடைமட்டம்: 4, horizontal: 9)", 4, 0, 4, 0},
    {"TwinReadWhenTheTamilKeyIsNoNumber", "உள்_இவெ(கிடைமட்டம்: \"அ\", horizontal: 9)", 9, 0, 9, 0},
    {"VerticalTwin", "உள்_இவெ(vertical: 3)", 0, 3, 0, 3},
    {"NoKeysGiveTheDefault", "உள்_இவெ()", 16, 16, 16, 16},
    {"WrittenZeroAmountIsZero", "உள்_இவெ(அளவு: 0)", 0, 0, 0, 0},
    {"BareZeroAmountIsZero", "உள்_இவெ(0)", 0, 0, 0, 0},
    {"OnlyZeroSidesAreZero", "உள்_இவெ(மேல்: 0, horizontal: 0)", 0, 0, 0, 0},
    {"DecimalAmountIsIgnored", "உள்_இவெ(அளவு: 8.5)", 16, 16, 16, 16},
    {"WrittenZeroOverridesTheAmount", "உள்_இவெ(12, மேல்: 0)", 12, 0, 12, 12},
    {"EnglishSides", "உள்_இவெ(left: 1, top: 2, right: 3, bottom: 4)", 1, 2, 3, 4},
};

class Padding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(Padding, GivesTheFourSides) {
    PaddingCase const& c = GetParam();
    ParsedWidget parsed = parseWidget(c.source);
    ASSERT_NE(parsed.widget(), nullptr) << parsed.dump;
    float left = -1, top = -1, right = -1, bottom = -1;
    extractPaddingValuesHelper(parsed.widget(), left, top, right, bottom);
    EXPECT_EQ(std::vector<float>({left, top, right, bottom}), std::vector<float>({c.left, c.top, c.right, c.bottom}))
        << parsed.dump;
}

INSTANTIATE_TEST_SUITE_P(Widgets, Padding, ::testing::ValuesIn(kPaddingCases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(Padding, NoNodeGivesZeros) {
    float left = -1, top = -1, right = -1, bottom = -1;
    extractPaddingValuesHelper(nullptr, left, top, right, bottom);
    EXPECT_EQ(std::vector<float>({left, top, right, bottom}), std::vector<float>({0, 0, 0, 0}));
}

}  // namespace
