// Widget readers: golden trees for every widget kind and form, and the coded errors with their lines.
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

struct TreeCase {
    const char* name;
    const char* source;
    const char* tree;
};

void PrintTo(TreeCase const& c, std::ostream* os) { *os << c.name; }

const TreeCase kTreeCases[] = {
    // Generic widgets: positional values, keys, press handlers, styles, alignment, trailing children.
    {"TextWithOneString", "உரை(\"வணக்கம்\")\n",
     "widget உரை @1\n  prop உரை = \"வணக்கம்\"\n"},
    {"ImageWithTwoPositionalValues", "படம்(\"அ.png\", 40)\n",
     "widget படம் @1\n  prop arg1 = 40\n  prop உரை = \"அ.png\"\n"},
    {"ButtonWithPressExpression", "பொத்தான்(உரை: \"x\", அழுத்தினால்: f(1))\n",
     "widget பொத்தான் @1\n  prop அழுத்தினால் = (call f 1)\n  prop உரை = \"x\"\n"},
    {"ButtonWithPressStatements", "பொத்தான்(\"x\", அழுத்தினால்(\n    அச்சிடு(\"y\")\n    அச்சிடு(\"z\")\n))\n",
     "widget பொத்தான் @1\n  prop உரை = \"x\"\n  press\n    print \"y\"\n    print \"z\"\n"},
    {"ButtonWithPressExpressionInParentheses", "பொத்தான்(அழுத்தினால்(f))\n",
     "widget பொத்தான் @1\n  prop அழுத்தினால் = f\n"},
    {"TextStyleBlock", "உரை(\"x\", உரைபாணி(நிறம்: \"சிவப்பு\", அளவு: 20, தடிமன்: \"bold\", எழுத்துரு: \"Lato\"))\n",
     "widget உரை @1\n  textstyle color=சிவப்பு size=20 weight=700 font=Lato\n  prop style_நிறம் = \"சிவப்பு\"\n"
     "  prop உரை = \"x\"\n"},
    {"TextStyleBlocksMerge", "உரை(உரைபாணி(அளவு: 1.5, தடிமன்: 600), உரைபாணி(சீரமைப்பு: \"center\", அகலம்: 3))\n",
     "widget உரை @1\n  textstyle size=1.5 weight=600 align=center\n  prop style_அகலம் = 3\n"},
    {"TextStyleSizeInTamilDigits", "உரை(உரைபாணி(அளவு: ௨௪, தடிமன்: ௭௦௦))\n",
     "widget உரை @1\n  textstyle size=24 weight=700\n"},
    {"StyleGroupsStoredAsStyleKeys",
     "பொத்தான்(பொ_பாணி(பின்னணி: \"நீலம்\", அளவு: 4, சீரமைப்பு: \"x\"), தேடல்_பாணி(களப்பின்னணி: 1), "
     "வில்லை_பாணி(தடிமன்: 2), எச்சரிக்கை_பாணி(நிழல்: 3), பெட்டி_பாணி(பெட்டிபின்னணி: 5))\n",
     "widget பொத்தான் @1\n  prop style_உயரம் = 4\n  prop style_உரைசீரமைப்பு = \"x\"\n  prop style_களப்பின்னணி = 1\n"
     "  prop style_தடிமன் = 2\n  prop style_நிழல் = 3\n  prop style_பின்னணி = 5\n"},
    {"TextButtonStyleReference", "பொத்தான்(பாணி: உரைபொ_பாணி(ஓரம்: 2, நிறம்: 1))\n",
     "widget பொத்தான் @1\n  prop style_ஓரம் = 2\n"},
    {"AlignmentByNameAndByMember", "படம்(சீரமைப்பு: மையம்)\nபடம்(சீரமைப்பு: சீரமைப்பு_வகை.கீழ்_வலது)\n",
     "widget படம் @1\n  align மையம்\nwidget படம் @2\n  align கீழ்_வலது\n"},
    {"AlignmentAsTextChangesNothing", "படம்(சீரமைப்பு: \"மையம்\")\n", "widget படம் @1\n"},
    {"KeyGivenTwiceKeepsTheLast", "உரை(உரை: \"அ\", \"ஆ\", அ: 1, அ: 2)\n",
     "widget உரை @1\n  prop அ = 2\n  prop உரை = \"ஆ\"\n"},
    {"GenericChildrenAndTrailingList", "பொத்தான்(உரை(\"அ\"), தலைமை(\"ஆ\"))\n    (படம்(\"இ\"))\n",
     "widget பொத்தான் @1\n  widget உரை @1\n    prop உரை = \"அ\"\n  widget தலைமை @1\n    prop உரை = \"ஆ\"\n"
     "  widget படம் @2\n    prop உரை = \"இ\"\n"},
    {"InventedWidgetName", "நெடுவரிசை(நட்சத்திரம்(அளவு: 5))\n",
     "column நெடுவரிசை @1\n  widget நட்சத்திரம் @1\n    prop அளவு = 5\n"},
    {"ConditionalChild", "அட்டை(\n    எனில் x:\n        உரை(\"அ\")\n)\n",
     "widget அட்டை @1\n  if x\n    widget உரை @3\n      prop உரை = \"அ\"\n"},
    // Animations.
    {"AnimationWithEveryEntry",
     "உரை(அசைவூட்டம்(நிலைமை: \"சுட்டி_மேல்\", காலம்: 1.5, வகை: bounce, இலக்கு: (அகலம்: 0.5, நிறம்: \"சிவப்பு\"), "
     "தாமதம்: 200))\n",
     "widget உரை @1\n  animation duration=1.5 curve=bounce trigger=சுட்டி_மேல் அகலம்=0.5 நிறம்=\"சிவப்பு\"\n"},
    {"AnimationOverLinesAndTamilDigits", "படம்(அசைவூட்டம்(\n    காலம்: ௩௦௦\n    இலக்கு(அகலம்: ௨)\n))\n",
     "widget படம் @1\n  animation duration=300 curve=linear அகலம்=2\n"},
    {"EmptyAnimationAndTheLastWins", "இவெ(அசைவூட்டம்(காலம்: 5), அசைவூட்டம்())\n",
     "widget இவெ @1\n  animation duration=0 curve=linear\n"},
    // Card, input fields, list item, alert.
    {"CardWithStyleAlignmentAndChild", "அட்டை(சீரமைப்பு: மையம், அட்டை_பாணி(நிழல்: 4), பாணி: 1, உரை(\"x\"))\n",
     "widget அட்டை @1\n  align மையம்\n  prop style_நிழல் = 4\n  prop பாணி = 1\n  widget உரை @1\n    prop உரை = \"x\"\n"},
    {"InputFieldBareTexts", "உரைபெட்டி(\"பெயர்\", \"x\", \"y\", 5)\nதேடுபொறி(உரை: \"x\", \"y\", தேடல்_பாணி(எழுத்தளவு: 3))\n",
     "widget உரைபெட்டி @1\n  prop உரை = \"x\"\n  prop குறிப்பு = \"பெயர்\"\n  prop மதிப்பு = \"y\"\n"
     "widget தேடுபொறி @2\n  prop style_எழுத்தளவு = 3\n  prop உரை = \"x\"\n  prop மதிப்பு = \"y\"\n"},
    {"ListItemWithPressAndTrailingList", "பட்டியல்_உருப்படி(உரை: \"a\", அழுத்தினால்(அச்சிடு(1)))(உரை(\"b\"), உரை(\"c\"))\n",
     "widget பட்டியல்_உருப்படி @1\n  prop உரை = \"a\"\n  press\n    print 1\n  widget உரை @1\n    prop உரை = \"b\"\n"
     "  widget உரை @1\n    prop உரை = \"c\"\n"},
    {"AlertWithTwoLists", "எச்சரிக்கை(தலைப்பு: \"x\", எச்சரிக்கை_பாணி(அகலம்: 3))\n(உரை(\"y\"))\n",
     "widget எச்சரிக்கை @1\n  align மையம்\n  prop style_அகலம் = 3\n  prop தலைப்பு = \"x\"\n  widget உரை @2\n    prop உரை = \"y\"\n"},
    // Flex wrappers, spacer, divider.
    {"ExpandedWithShareAndTrailingList", "விரிவாக்கம்(பங்கு: 2, உரை(\"அ\"))(வெற்றிடம், பிரிப்பான்)\n",
     "expanded விரிவாக்கம் @1\n  prop flex = 2\n  widget உரை @1\n    prop உரை = \"அ\"\n  widget வெற்றிடம் @1\n"
     "  widget பிரிப்பான் @1\n"},
    {"FlexibleFactor", "நெகிழ்வு()\nநெகிழ்வு(பங்கு: 3)\nநெடுவரிசை(பங்கு(விகிதம்: 1.5))\nநெகிழ்வு(பங்கு: ௪)\n",
     "flexible நெகிழ்வு @1 flex=1\nflexible நெகிழ்வு @2 flex=3\n  prop flex = 3\ncolumn நெடுவரிசை @3\n"
     "  flexible நெகிழ்வு @3 flex=1\n    prop flex = dbl:1.5\nflexible நெகிழ்வு @4 flex=4\n  prop flex = ௪\n"},
    {"SpacerAndDividerKeys",
     "நெடுவரிசை(வெற்றிடம்(அளவு: 3, உயரம்: 4, தடிமன்: 1), பிரிப்பான்(நிறம்: \"x\", பின்னணி: 2, தடிமன்: 1), வெற்றிடம்)\n",
     "column நெடுவரிசை @1\n  widget வெற்றிடம் @1\n    prop உயரம் = 4\n  widget பிரிப்பான் @1\n    prop தடிமன் = 1\n"
     "    prop நிறம் = \"x\"\n  widget வெற்றிடம் @1\n"},
    // Padding and sized box.
    {"PaddingBareNumberAndKeys", "உள்_இவெ(8.5, மேல்: 2, உரை(\"x\"))\nஉள்_இவெ(அளவு: 8)\nஉள்_இவெ(அளவு: ௧௨)\n",
     "padding உள்_இவெ @1 padding=8.5\n  prop அளவு = 8.5\n  prop மேல் = 2\n  widget உரை @1\n    prop உரை = \"x\"\n"
     "padding உள்_இவெ @2 padding=8\n  prop அளவு = 8\npadding உள்_இவெ @3 padding=12\n  prop அளவு = ௧௨\n"},
    {"PaddingReadsItsAnimation", "உள்_இவெ(அசைவூட்டம்(காலம்: 2), 4)\n",
     "padding உள்_இவெ @1 padding=4\n  animation duration=2 curve=linear\n  prop அளவு = 4\n"},
    {"SizedBoxKeysAndPageChild", "இவெ\n(அகலம்: 10, உயரம்: 20, பக்கம்())\n",
     "widget இவெ @1\n  prop அகலம் = 10\n  prop உயரம் = 20\n  widget பக்கம் @2\n"},
    // List and grid views.
    {"ListViewsKeepTheirWord", "நெடுவரிசை(பட்டியல்_காட்சி(திசை: 1)(படம்(\"a\")), கேரோசல்(), Carousel())\n",
     "column நெடுவரிசை @1\n  list பட்டியல்_காட்சி @1\n    prop திசை = 1\n    widget படம் @1\n      prop உரை = \"a\"\n"
     "  list கேரோசல் @1\n  list Carousel @1\n"},
    {"GridSpacingGroup", "கட்டம்_காட்சி(இவெ(உயரம்: 12, அகலம்: 8, அளவு: 1), குறுக்கு_எண்ணிக்கை: 3)\n",
     "grid கட்டம்_காட்சி @1\n  prop அளவு = 1\n  prop குறுக்கு_இடைவெளி = 8\n  prop குறுக்கு_எண்ணிக்கை = 3\n"
     "  prop முதன்மை_இடைவெளி = 12\n"},
    // Layout groups: property form with a trailing list, child-list form.
    {"ColumnPropertyForm",
     "நெடுவரிசை(சீரமைப்பு: மையம், இடைவெளி: 4, அசைவூட்டம்(காலம்: 1))\n    (\n        உரை(\"a\")\n        உரை(\"b\")\n    )\n",
     "column நெடுவரிசை @1\n  align மையம்\n  animation duration=1 curve=linear\n  prop இடைவெளி = 4\n"
     "  widget உரை @3\n    prop உரை = \"a\"\n  widget உரை @4\n    prop உரை = \"b\"\n"},
    {"ColumnChildListForm", "நெடுவரிசை(உரை(\"a\"),, உரை(\"b\"),)\n",
     "column நெடுவரிசை @1\n  widget உரை @1\n    prop உரை = \"a\"\n  widget உரை @1\n    prop உரை = \"b\"\n"},
    {"RowShortAlignmentWordsAndTexts", "கிடைவரிசை(சீரமைப்பு: வலது)\nகிடைவரிசை(சீரமைப்பு: \"மையம்\", 5: 1)\nநெடுவரிசை(சீரமைப்பு: வலது)\n",
     "row கிடைவரிசை @1\n  align மைய_வலது\nrow கிடைவரிசை @2\n  align மையம்\n  prop 5 = 1\ncolumn நெடுவரிசை @3\n"},
    {"StackAndWrap", "அடுக்கி(சீரமைப்பு: கீழ்_மையம்)(படம்(\"a\"))\nநெடுவரிசை(மடிப்பு(உரை(\"b\")))\n",
     "widget அடுக்கி @1\n  align கீழ்_மையம்\n  widget படம் @1\n    prop உரை = \"a\"\ncolumn நெடுவரிசை @2\n"
     "  widget மடிப்பு @2\n    widget உரை @2\n      prop உரை = \"b\"\n"},
    // Container box: general and aligned shapes.
    {"ContainerGeneralShape",
     "பெட்டி(அகலம்: 10, பெட்டி_பாணி(பெட்டிபின்னணி: \"x\"), வளைவு: 4, விகிதம்: 2, அழுத்தினால்: f, பக்கம்())(உரை(\"a\"))\n",
     "container பெட்டி @1\n  prop ratio = 2\n  prop அகலம் = 10\n  prop அழுத்தினால் = f\n  prop பின்னணி = \"x\"\n"
     "  widget பக்கம் @1\n  widget உரை @1\n    prop உரை = \"a\"\n"},
    {"ContainerAlignedShape", "பெட்டி(சீரமைப்பு: மையம்)(உயரம்: 3, அழுத்தினால்(\n    g\n), படம்(\"a\"))\n",
     "container பெட்டி @1\n  align மையம்\n  prop அழுத்தினால் = g\n  prop உயரம் = 3\n  widget படம் @3\n    prop உரை = \"a\"\n"},
    {"ContainerAlignmentWrittenLaterIsAKey", "பெட்டி(அகலம்: 1, சீரமைப்பு: மையம்)\n",
     "container பெட்டி @1\n  prop அகலம் = 1\n  prop சீரமைப்பு = மையம்\n"},
    // Navigation family: keys of any kind, children, second lists.
    {"ScrollbarWithPageAndSecondList", "நெடுவரிசை(உருளும்பட்டை(அகலம்: 8, பக்கம்(தலைப்பு: \"a\"))\n    (உரை(\"b\")))\n",
     "column நெடுவரிசை @1\n  widget உருளும்பட்டை @1\n    prop அகலம் = 8\n    widget பக்கம் @1\n      prop தலைப்பு = \"a\"\n"
     "    widget உரை @2\n      prop உரை = \"b\"\n"},
    {"PageWithSecondList", "இவெ(பக்கம்(தலைப்பு: \"முதல்\")(உரை(\"முதல்\"), உரை(\"பெயர்\")))\n",
     "widget இவெ @1\n  widget பக்கம் @1\n    prop தலைப்பு = \"முதல்\"\n    widget உரை @1\n      prop உரை = \"முதல்\"\n"
     "    widget உரை @1\n      prop உரை = \"பெயர்\"\n"},
    {"BottomNavigationAndTabs",
     "அடிப்பகுதி(அடி_உருப்படி(உரை: \"a\", அகலம்: 1), தத்தல்(தத்தல்_உருப்படி(உரை: \"b\", பக்கம்())))\n",
     "widget அடிப்பகுதி @1\n  widget அடி_உருப்படி @1\n    prop அகலம் = 1\n    prop உரை = \"a\"\n  widget தத்தல் @1\n"
     "    widget தத்தல்_உருப்படி @1\n      prop உரை = \"b\"\n      widget பக்கம் @1\n"},
    {"EnglishNavigationAliases", "நெடுவரிசை(NavigationBar(NavigationDestination(a: 1)), Tabs(Tab()), PageView())\n",
     "column நெடுவரிசை @1\n  widget அடிப்பகுதி @1\n    widget அடி_உருப்படி @1\n      prop a = 1\n  widget தத்தல் @1\n"
     "    widget தத்தல்_உருப்படி @1\n  widget பக்கம் @1\n"},
    // Text button and snack bar.
    {"TextButtonForms",
     "உரைபொத்தான்(\"பெயர்\", \"மேலும்\")\nஉரைபொத்தான்(உரை \"அ\" கூட்டு \"ஆ\", அழுத்தினால்: f)\nஉரைபொத்தான்(உரை(\"இ\"), "
     "உரைபொ_பாணி(நிறம்: \"x\", அளவு: 14, அகலம் 3))\n",
     "widget உரைபொத்தான் @1\n  prop உரை = \"பெயர்\"\nwidget உரைபொத்தான் @2\n  prop அழுத்தினால் = f\n"
     "  prop உரை = (bin கூட்டு \"அ\" \"ஆ\")\nwidget உரைபொத்தான் @3\n  prop style_அளவு = 14\n  prop style_நிறம் = \"x\"\n"
     "  prop உரை = \"இ\"\n"},
    {"SnackBarDefaults", "அறிவிப்பு_பட்டை()\n",
     "snackbar அறிவிப்பு_பட்டை @1 background=#333333 duration=3000 entry=கீழ்_இருந்து_மேல்\n"},
    {"SnackBarMessageWidget", "அறிவிப்பு_பட்டை(செய்தி: உரை(\"முதல்\"), பின்னணி: \"#ffffff\", காலம்: ௧௫௦௦)\n",
     "snackbar அறிவிப்பு_பட்டை @1 background=#ffffff duration=1500 entry=கீழ்_இருந்து_மேல் content=child0\n"
     "  prop காலம் = ௧௫௦௦\n  prop பின்னணி = (color #ffffff)\n  widget உரை @1\n    prop உரை = \"முதல்\"\n"},
    {"SnackBarMessageText", "அறிவிப்பு_பட்டை(செய்தி: \"முதல்\", காலம்: 2.5, உரை(\"x\"))\n",
     "snackbar அறிவிப்பு_பட்டை @1 background=#333333 duration=3000 entry=கீழ்_இருந்து_மேல்\n"
     "  prop காலம் = dbl:2.5\n  prop செய்தி = \"முதல்\"\n  widget உரை @1\n    prop உரை = \"x\"\n"},
};

class WidgetTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(WidgetTrees, ParsesToTheGoldenTree) {
    TreeCase const& c = GetParam();
    EXPECT_EQ(dumpOf(c.source), c.tree) << c.source;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WidgetTrees, ::testing::ValuesIn(kTreeCases),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
