// Widget readers: golden trees for every widget kind and form, and the coded errors with their lines.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "parser/ast_widgets.h"
#include "tests/support/comma_locale.h"
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

// Feeds widget programs to the parser and compares what comes back with expected text. Source that
// parses goes through dumpOf into an indented tree: a widget line carries its source line after @,
// and props stand in key order, not source order. Source that must fail goes through reportFor,
// and expectReport checks its code and line. Two tables feed parameterised tests; the plain tests
// after them build very long inputs, switch the locale or parse a whole page body. A row here
// holds test name, source and tree.
const GoldenTreeCase kTreeCases[] = {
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
    {"ConditionalChild", "அட்டை(\n    எனில் x:\n        உரை(\"அ\")\n)\n",
     "widget அட்டை @1\n  if x\n    widget உரை @3\n      prop உரை = \"அ\"\n"},
    // A widget that ends a block leaves the block's dedent to the block, so what follows stays outside.
    {"WidgetEndsAFunctionBody", "செயல் g():\n    திரும்பு உரை(\"x\")\nஅச்சிடு(1)\n",
     "function g()\n  return {widget உரை @2 |   prop உரை = \"x\"}\nprint 1\n"},
    {"WidgetWithPropertiesEndsABranch", "எனில் x:\n    y = நெடுவரிசை(அகலம்: 1)\nஇல்லை:\n    y = 2\n",
     "if x\n  expr (assign y = {column நெடுவரிசை @2 |   prop அகலம் = 1})\nelse\n  expr (assign y = 2)\n"},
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
    // The form is chosen by the first entry, wherever it stands; keys and widgets may then follow each other.
    {"PropertyOnTheLineAfterTheParenthesis", "நெடுவரிசை(\n    இடைவெளி: 8,\n    உரை(\"a\")\n)\n",
     "column நெடுவரிசை @1\n  prop இடைவெளி = 8\n  widget உரை @3\n    prop உரை = \"a\"\n"},
    {"WidgetsAmongARowsProperties", "கிடைவரிசை(இடைவெளி: 8, உரை(\"a\"))(உரை(\"b\"))\n",
     "row கிடைவரிசை @1\n  prop இடைவெளி = 8\n  widget உரை @1\n    prop உரை = \"a\"\n  widget உரை @1\n"
     "    prop உரை = \"b\"\n"},
    {"KeysAmongAColumnsChildren", "நெடுவரிசை(உரை(\"a\"), இடைவெளி: 8, சீரமைப்பு: மையம், Image(\"b\"))\n",
     "column நெடுவரிசை @1\n  align மையம்\n  prop இடைவெளி = 8\n  widget உரை @1\n    prop உரை = \"a\"\n"
     "  widget Image @1\n    prop உரை = \"b\"\n"},
    // A '(' that no entry takes is passed over with its whole group, so its ')' closes nothing.
    {"ParenthesesInSkippedValuesCloseNothing", "அட்டை(உயரம்: (1 கூட்டு 2), உரை(\"(x)\"))\nஉரை(\"y\")\n",
     "widget அட்டை @1\n  widget உரை @1\n    prop உரை = \"(x)\"\nwidget உரை @2\n  prop உரை = \"y\"\n"},
    // A bare value where the kind gives it a meaning: the padding's amount, an item's label, a snack bar's message.
    {"BareValuesWithAMeaning",
     "உள்_இவெ((40), உரை(\"b\"))\nஉள்_இவெ((2.5))\nதத்தல்_உருப்படி(\"தனி\", உரை(\"உள்ளே\"))\nஅடி_உருப்படி(\"வீடு\")\n"
     "அறிவிப்பு_பட்டை(\"சேமித்தது\")\n",
     "padding உள்_இவெ @1 padding=40\n  prop அளவு = 40\n  widget உரை @1\n    prop உரை = \"b\"\n"
     "padding உள்_இவெ @2 padding=2.5\n  prop அளவு = 2.5\nwidget தத்தல்_உருப்படி @3\n  prop உரை = \"தனி\"\n"
     "  widget உரை @3\n    prop உரை = \"உள்ளே\"\nwidget அடி_உருப்படி @4\n  prop உரை = \"வீடு\"\n"
     "snackbar அறிவிப்பு_பட்டை @5 background=#333333 duration=3000 entry=கீழ்_இருந்து_மேல்\n  prop உரை = \"சேமித்தது\"\n"},
    // A bare value of another kind than the kind takes is passed over (or, in a plain widget, stays its text).
    {"BareValuesOfAnotherKind", "உள்_இவெ((அ), உரை(\"x\"))\nநெடுவரிசை(முன்னேற்றவரி(\"பாதி\"))\nஉரைபெட்டி(\"a\", 5)\n",
     "padding உள்_இவெ @1 padding=0\n  widget உரை @1\n    prop உரை = \"x\"\ncolumn நெடுவரிசை @2\n"
     "  widget முன்னேற்றவரி @2\n    prop உரை = \"பாதி\"\nwidget உரைபெட்டி @3\n  prop குறிப்பு = \"a\"\n"},
    {"StackAndWrap", "அடுக்கி(சீரமைப்பு: கீழ்_மையம்)(படம்(\"a\"))\nநெடுவரிசை(மடிப்பு(உரை(\"b\")))\n",
     "widget அடுக்கி @1\n  align கீழ்_மையம்\n  widget படம் @1\n    prop உரை = \"a\"\ncolumn நெடுவரிசை @2\n"
     "  widget மடிப்பு @2\n    widget உரை @2\n      prop உரை = \"b\"\n"},
    // Container box: general and aligned shapes; its paint settings written directly are its own.
    {"ContainerPaintWrittenDirectly", "பெட்டி(பின்னணி: \"#3366CC\", கரை_நிறம்: \"#FFFFFF\", கரை_அளவு: 2, பெட்டிபின்னணி: \"y\")\n",
     "container பெட்டி @1\n  prop கரை_அளவு = 2\n  prop கரை_நிறம் = (color #FFFFFF)\n  prop பின்னணி = (color #3366CC)\n"
     "  prop பெட்டிபின்னணி = \"y\"\n"},
    {"ContainerGeneralShape",
     "பெட்டி(அகலம்: 10, பெட்டி_பாணி(பெட்டிபின்னணி: \"x\"), வளைவு: 4, விகிதம்: 2, அழுத்தினால்: f, பக்கம்())(உரை(\"a\"))\n",
     "container பெட்டி @1\n  prop ratio = 2\n  prop அகலம் = 10\n  prop அழுத்தினால் = f\n  prop பின்னணி = \"x\"\n"
     "  prop வளைவு = 4\n  widget பக்கம் @1\n  widget உரை @1\n    prop உரை = \"a\"\n"},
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

// Holds no state of its own; it carries one row of kTreeCases to the test body. Each row runs as a
// separate test with a fresh fixture, so a mismatch in one does not hide the others.
class WidgetTrees : public ::testing::TestWithParam<GoldenTreeCase> {};

// Compares the whole dump of a row's source with its tree. Numbers that the widget readers convert
// come out in ASCII digits, while a property keeps the spelling of the source: in FlexibleFactor,
// பங்கு: ௪ gives flex=4 in the heading but prop flex = ௪ below it. A factor that is not a whole
// number leaves the default, so 1.5 gives flex=1 with the property dbl:1.5. Repeats differ by
// kind: a key given twice keeps the last value, a second animation replaces the first, and text
// style blocks merge.
TEST_P(WidgetTrees, ParsesToTheGoldenTree) {
    GoldenTreeCase const& c = GetParam();
    // The source is added to the failure message because the test name alone does not show which
    // Tamil text was parsed.
    EXPECT_EQ(dumpOf(c.source), c.tree) << c.source;
}

// Names each test after its row, for example
// EveryKind/WidgetTrees.ParsesToTheGoldenTree/TextWithOneString. GoogleTest takes ASCII letters,
// digits and underscores here and stops on a duplicate, so a new row needs a name of that form not
// yet used in this table.
INSTANTIATE_TEST_SUITE_P(EveryKind, WidgetTrees, ::testing::ValuesIn(kTreeCases),
                         [](auto const& info) { return std::string(info.param.name); });


const CodedErrorCase kErrorCases[] = {
    // A missing '(' after a name or a group word.
    {"ChildNameWithoutParenthesis", "ஞவ-203", "நெடுவரிசை(\n    உரை\n)\n", 2},
    {"TextStyleWordWithoutParenthesis", "ஞவ-203", "உரை(\n    உரைபாணி நிறம்)\n", 2},
    {"AnimationWithoutParenthesis", "ஞவ-203", "உரை(\n    அசைவூட்டம் காலம்)\n", 2},
    {"AnimationTargetsWithoutParenthesis", "ஞவ-203", "உரை(அசைவூட்டம்(\n    இலக்கு: 5))\n", 2},
    {"PaddingParenthesisOnTheNextLine", "ஞவ-203", "உள்_இவெ\n(8)\n", 1},
    {"AlignedBoxSecondListOnTheNextLine", "ஞவ-203", "பெட்டி(சீரமைப்பு: மையம்)\n(உரை(\"a\"))\n", 1},
    {"TextButtonStyleWordAsKey", "ஞவ-203", "உரைபொத்தான்(\n    தடிமன்: 1)\n", 2},
    {"GridGapWordWithoutParenthesis", "ஞவ-203", "கட்டம்_காட்சி(\n    இவெ உயரம்)\n", 2},
    // A missing ':', reported at the token found instead (a line break belongs to the line it ends).
    {"TextStyleKeyWithoutColon", "ஞவ-202", "உரை(உரைபாணி(\n    நிறம் \"x\"))\n", 2},
    {"AlignmentWithoutColon", "ஞவ-202", "படம்(சீரமைப்பு\n    மையம்)\n", 1},
    {"PressWordWithoutColon", "ஞவ-202", "பொத்தான்(அழுத்தினால் f)\n", 1},
    {"IdentityWithoutColon", "ஞவ-202", "படம்(\n    அடையாளம்)\n", 2},
    {"ColumnPropertyFormBareName", "ஞவ-202", "நெடுவரிசை(அகலம்: 1, இடைவெளி)\n", 1},
    {"ShareWithoutColon", "ஞவ-202", "விரிவாக்கம்(பங்கு\n    2)\n", 1},
    {"InputEndsAfterTargetName", "ஞவ-202", "உரை(அசைவூட்டம்(இலக்கு(\n    அகலம்\n", 3},
    {"AnimationDurationWithoutColon", "ஞவ-202", "உரை(அசைவூட்டம்(காலம் 5))\n", 1},
    // A missing ')': the end of input inside a widget, a group or a list, and section words.
    {"InputEndsInsideGenericWidget", "ஞவ-204", "x = 1\nஉரை(\"x\",\n", 2},
    {"InputEndsInsideColumnChildren", "ஞவ-204", "நெடுவரிசை(\n    உரை(\"a\")\n", 1},
    {"InputEndsInsideTrailingList", "ஞவ-204", "நெடுவரிசை(அகலம்: 1)\n(\n    உரை(\"a\")\n", 2},
    {"InputEndsInsideTextStyle", "ஞவ-204", "உரை(\n    உரைபாணி(அளவு: 2,\n", 2},
    {"InputEndsInsideAnimation", "ஞவ-204", "உரை(\n    அசைவூட்டம்(காலம்: 1\n", 2},
    {"InputEndsInsideAlertSecondList", "ஞவ-204", "எச்சரிக்கை()\n(உரை(\"a\")\n", 2},
    {"InputEndsInsideSnackBar", "ஞவ-204", "அறிவிப்பு_பட்டை(\n    செய்தி: \"a\"\n", 1},
    {"InputEndsInsideNavigationSecondList", "ஞவ-204", "இவெ(அடிப்பகுதி()\n    (அடி_உருப்படி()\n", 2},
    // Where the close is reported at the token found, the end of input stands on the line after the last.
    {"InputEndsInsideAlignedBoxEntries", "ஞவ-204", "பெட்டி(சீரமைப்பு: மையம்)(\n    அகலம்: 1\n\n", 4},
    {"InputEndsInsideBoxStyleBlock", "ஞவ-204", "பெட்டி(\n    பெட்டி_பாணி(பின்னணி: 1,\n", 2},
    {"InputEndsInsideGridGapGroup", "ஞவ-204", "கட்டம்_காட்சி(இவெ(\n    உயரம்: 1\n", 3},
    {"InputEndsInsideTextButtonStyle", "ஞவ-204", "உரைபொத்தான்(\n    உரைபொ_பாணி(நிறம்: 1\n", 2},
    {"InputEndsInsidePressStatements", "ஞவ-204", "பொத்தான்(\n    அழுத்தினால்(\n        அச்சிடு(1)\n", 2},
    {"PressHandlerWithTwoValues", "ஞவ-204", "பொத்தான்(அழுத்தினால்(\n    f\n    g))\n", 1},
    {"SectionWordAfterAChild", "ஞவ-204", "நெடுவரிசை(\n    உரை(\"a\")\n    குமரி\n)\n", 2},
    {"SectionWordInGridTrailingList", "ஞவ-204", "கட்டம்_காட்சி()\n(\n    தலைமை)\n", 2},
    {"SectionWordInSpacer", "ஞவ-204", "நெடுவரிசை(வெற்றிடம்(\n    வரையறை))\n", 1},
    {"SectionWordAfterTextButtonText", "ஞவ-204", "உரைபொத்தான்(\"a\",\n    வரையறை)\n", 1},
    // A name no widget kind has, wherever a widget stands.
    {"InventedWidgetName", "ஞவ-251", "நெடுவரிசை(\n    நட்சத்திரம்(அளவு: 5))\n", 2},
    {"WidgetTypoAmongCardEntries", "ஞவ-251", "அட்டை(உயரம்: 1,\n    உரய(\"x\"))\n", 2},
    {"WidgetTypoInTrailingList", "ஞவ-251", "நெடுவரிசை(அகலம்: 1)(\n    உரை(\"a\")\n    Imag(\"b\"))\n", 3},
    // Text style entries, animation curves, numbers that do not convert.
    {"TextStyleEntryStartsWithComma", "ஞவ-252", "உரை(உரைபாணி(, அளவு: 2))\n", 1},
    {"TextStyleEntryIsAString", "ஞவ-252", "உரை(உரைபாணி(\n    \"x\": 1))\n", 2},
    {"CurveIsAnAnimationWord", "ஞவ-262", "உரை(அசைவூட்டம்(\n    வகை: துள்ளல்))\n", 2},
    {"InputEndsAfterCurveColon", "ஞவ-262", "உரை(அசைவூட்டம்(\n    வகை:\n", 2},
    {"FlexFactorBeyondInt", "ஞவ-305", "நெகிழ்வு(\n    பங்கு: 99999999999)\n", 2},
    {"PaddingBeyondFloatInTamilDigits", "ஞவ-305", "உள்_இவெ(\n    BIGDIGITS)\n", 2},
    {"AnimationDurationBeyondFloat", "ஞவ-305", "உரை(அசைவூட்டம்(\n    காலம்: BIGDIGITS))\n", 2},
    {"SnackBarDurationBeyondInt", "ஞவ-305", "அறிவிப்பு_பட்டை(காலம்: ௯௯௯௯௯௯௯௯௯௯௯௯)\n", 1},
    {"TextSizeBeyondFloat", "ஞவ-305", "உரை(உரைபாணி(\n    அளவு: BIGDIGITS))\n", 2},
    {"BoxWidthBeyondFloat", "ஞவ-305", "பெட்டி(உயரம்: 1,\n    அகலம்: BIGDIGITS)\n", 2},
};

// Takes the source by value and fills in its placeholders, so the table row stays as written. The
// inserted text has no line break, so the line numbers in the table still hold, and a source
// without the placeholder comes back unchanged.
std::string withBigDigits(std::string source) {
    // Tamil nines, more of them than the 39 digits of the largest float (about 3.4e38), so the
    // value overflows when converted. Being Tamil digits, they test the overflow on non-ASCII
    // numbers too.
    std::string const big = "௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯௯";
    // Each pass searches from the start again and replaces the nine characters of BIGDIGITS; find
    // gives a byte offset, which is what replace expects. The loop ends because the inserted
    // digits never contain the placeholder.
    for (size_t at; (at = source.find("BIGDIGITS")) != std::string::npos;) source.replace(at, 9, big);
    return source;
}

// A second fixture is needed because a parameterised suite has one parameter type, and these rows
// are CodedErrorCase rather than GoldenTreeCase.
class WidgetErrors : public ::testing::TestWithParam<CodedErrorCase> {};

TEST_P(WidgetErrors, ReportsCodeAtLine) {
    CodedErrorCase const& c = GetParam();
    // One filled-in copy serves both the parse and the line lookup below. Using c.source directly
    // would give the parser the word BIGDIGITS instead of a number, and the row would test
    // something else.
    std::string source = withBigDigits(c.source);
    expectReport(reportFor(source), c.code, c.line, lineOf(source, c.line));
}

// The EveryCode prefix keeps these tests apart from those of EveryKind, so a row name needs to be
// unique within kErrorCases alone. Without this instantiation the TEST_P above would run no rows.
INSTANTIATE_TEST_SUITE_P(EveryCode, WidgetErrors, ::testing::ValuesIn(kErrorCases),
                         [](auto const& info) { return std::string(info.param.name); });

// Widgets nest through one reader, so a deep tree stops with the safety code
// instead of exhausting the stack.
TEST(WidgetRobustness, DeepNestingStopsWithTheSafetyCode) {
    // 5000 cards open inside one another and none is closed. If the parser read to the end, the
    // missing ')' would be the error, ஞவ-204, so getting ஞவ-291 shows that the depth limit stops
    // it first.
    std::string source;
    for (int i = 0; i < 5000; ++i) source += "அட்டை(";
    source += "\n";
    expectReport(reportFor(source), "ஞவ-291", 1, lineOf(source, 1));
}

TEST(WidgetRobustness, DeepTrailingListsStopWithTheSafetyCode) {
    // Reaches depth by the other route: the property parentheses are closed, and the next column
    // sits in a trailing list after them. The same code is expected, so trailing lists must count
    // towards the depth limit too.
    std::string source = "நெடுவரிசை(அகலம்: 1)";
    // Each round adds a '(' that stays open plus a column whose own parentheses are complete, so
    // what nests is the lists: 5000 open lists and 5001 columns in the end.
    for (int i = 0; i < 5000; ++i) source += "(நெடுவரிசை(அகலம்: 1)";
    source += "\n";
    expectReport(reportFor(source), "ஞவ-291", 1, lineOf(source, 1));
}

// A page body is one statement however large; the budget of operator and call
// links is counted per value, so a long page with many handlers still parses.
TEST(WidgetRobustness, ManyValuesInOneTreeKeepTheirOwnLinkBudget) {
    // The buttons are siblings in one child list, so the nesting stays shallow however many there
    // are. What grows is the number of values within one statement.
    std::string source = "நெடுவரிசை(\n";
    // A button adds two links in two separate values: the call f(1) and the operator கூட்டு. Over
    // 6000 buttons that is 12000 in one statement, so a budget that ran on across the tree would
    // build up, while one that starts afresh for each value sees one link at a time.
    for (int i = 0; i < 6000; ++i) source += "    பொத்தான்(அழுத்தினால்: f(1), அகலம்: 1 கூட்டு 2)\n";
    source += ")\n";
    Parsed parsed = parseText(source);
    ASSERT_EQ(parsed.program.statements.size(), 1u);
    // A borrowed pointer into parsed, which owns the tree and must outlive it. The cast gives null
    // if the statement is another kind of node, hence the check before children is read.
    auto const* column = dynamic_cast<ColumnNode const*>(parsed.program.statements[0].get());
    ASSERT_NE(column, nullptr);
    // Checks that no button was dropped or merged into a neighbour: one child for each source line
    // between the parentheses.
    EXPECT_EQ(column->children.size(), 6000u);
}

// Conversions ignore the user's locale: a decimal comma locale reads 1.5 as 1.5.
TEST(WidgetNumbers, DecimalsIgnoreTheLocale) {
    // The process id keeps two runs of the test program at the same time from building in, or
    // deleting, the same folder.
    std::string const folder = ::testing::TempDir() + "comma_locale_" + std::to_string(getpid());
    // Success is stored, not asserted, because an ASSERT would return at once and skip the
    // restoring steps below.
    bool const made = test_locale::makeCommaLocale(folder);
    // The locale is requested only if it was made; setlocale returns null when it cannot switch,
    // which makes set false. Only LC_NUMERIC changes, the category that governs the decimal point.
    bool const set = made && std::setlocale(LC_NUMERIC, test_locale::kCommaLocale);
    // Copied into a string now, because later setlocale calls may change what localeconv points
    // to.
    std::string const mark = std::localeconv()->decimal_point;
    // This must run while the comma locale is active. A conversion that followed the locale, as
    // strtod does, would stop at the '.' and read 1.5 as 1; a printer that followed it would write
    // 1,5. Either would show in the tree, which is stored for the check at the end.
    std::string const tree = dumpOf("உரை(உரைபாணி(அளவு: 1.5))\n");
    // The locale belongs to the whole process, so leaving it set would carry the comma into later
    // tests.
    std::setlocale(LC_NUMERIC, "C");
    // glibc looks up locales under LOCPATH; clearing it keeps later lookups away from the folder
    // deleted next.
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(set) << test_locale::kNotMade;
    // Proves that the comma was really in force during the parse. Without this, a switch that had
    // no effect would let the test pass under the C locale.
    ASSERT_EQ(mark, ",");
    EXPECT_EQ(tree, "widget உரை @1\n  textstyle size=1.5\n");
}

// A page body as a learner writes it: nested layouts over several indented
// lines, trailing lists on their own lines, a conditional child, press
// statements, styles, an animation and an aligned box.
TEST(WidgetTrees, RealisticBodyParsesWhole) {
    const char* source = R"(நெடுவரிசை(சீரமைப்பு: மேல்_மையம், இடைவெளி: 12)
    (
        அட்டை(
            சீரமைப்பு: மையம்,
            அட்டை_பாணி(நிழல்: 4, வளைவு: 8),
            உரை("கடை", உரைபாணி(அளவு: ௨௪, தடிமன்: "தடிமனான", நிறம்: "#202020"))
        )
        உள்_இவெ(16)
            (
                கிடைவரிசை(சீரமைப்பு: இடது)
                    (
                        படம்("பூ.png", அகலம்: 40, உயரம்: 40)
                        இவெ(அகலம்: 8)
                        விரிவாக்கம்(
                            உரைபெட்டி("பெயர்", மாற்றம்: பெயர்_மாற்று)
                        )
                    )
            )
        பட்டியல்_காட்சி(திசை: "கிடை")
            (
                பட்டியல்_உருப்படி(உரை: "பால்", அழுத்தினால்(
                    அச்சிடு("பால்")
                    எண்ணிக்கை = எண்ணிக்கை கூட்டு 1
                ))
                பட்டியல்_உருப்படி(உரை: "தயிர்")
            )
        எனில் காட்டு:
            அறிவிப்பு_பட்டை(செய்தி: உரை("சேர்க்கப்பட்டது"), காலம்: 2000)
        இல்லை:
            வெற்றிடம்()
        பொத்தான்(
            "வாங்கு",
            பொ_பாணி(பின்னணி: "#0a7", வளைவு: 6, எழுத்து_நிறம்: "#fff"),
            அசைவூட்டம்(நிலைமை: "சுட்டி_மேல்", காலம்: 150, வகை: "மெல்ல", இலக்கு(அளவு: 1.05)),
            அழுத்தினால்: வாங்கு()
        )
        பெட்டி(சீரமைப்பு: கீழ்_வலது)(உயரம்: 60, பெட்டி_பாணி(பின்னணி: "#eee"), உரைபொத்தான்("உதவி", அழுத்தினால்: உதவி()))
    )
)";
    // Some lines are not copies of the source. In the row, இடது becomes மைய_இடது; the weight
    // "தடிமனான" becomes 700 and ௨௪ becomes 24; the texts that start with # become color values.
    // The button's பொ_பாணி keys get the style_ prefix, while பின்னணி from the box's பெட்டி_பாணி
    // becomes a plain property. In the snack bar, content=child0 marks the message widget as its
    // first child, and duration=2000 replaces the default of 3000.
    const char* tree = R"(column நெடுவரிசை @1
  align மேல்_மையம்
  prop இடைவெளி = 12
  widget அட்டை @3
    align மையம்
    prop style_நிழல் = 4
    prop style_வளைவு = 8
    widget உரை @6
      textstyle color=#202020 size=24 weight=700
      prop style_நிறம் = (color #202020)
      prop உரை = "கடை"
  padding உள்_இவெ @8 padding=16
    prop அளவு = 16
    row கிடைவரிசை @10
      align மைய_இடது
      widget படம் @12
        prop அகலம் = 40
        prop உயரம் = 40
        prop உரை = "பூ.png"
      widget இவெ @13
        prop அகலம் = 8
      expanded விரிவாக்கம் @14
        widget உரைபெட்டி @15
          prop குறிப்பு = "பெயர்"
          prop மாற்றம் = பெயர்_மாற்று
  list பட்டியல்_காட்சி @19
    prop திசை = "கிடை"
    widget பட்டியல்_உருப்படி @21
      prop உரை = "பால்"
      press
        print "பால்"
        expr (assign எண்ணிக்கை = (bin கூட்டு எண்ணிக்கை 1))
    widget பட்டியல்_உருப்படி @25
      prop உரை = "தயிர்"
  if காட்டு
    snackbar அறிவிப்பு_பட்டை @28 background=#333333 duration=2000 entry=கீழ்_இருந்து_மேல் content=child0
      prop காலம் = 2000
      widget உரை @28
        prop உரை = "சேர்க்கப்பட்டது"
  else
    widget வெற்றிடம் @30
  widget பொத்தான் @31
    animation duration=150 curve=மெல்ல trigger=சுட்டி_மேல் அளவு=1.05
    prop style_எழுத்து_நிறம் = (color #fff)
    prop style_பின்னணி = (color #0a7)
    prop style_வளைவு = 6
    prop அழுத்தினால் = (call வாங்கு)
    prop உரை = "வாங்கு"
  container பெட்டி @37
    align கீழ்_வலது
    prop உயரம் = 60
    prop பின்னணி = (color #eee)
    widget உரைபொத்தான் @37
      prop அழுத்தினால் = (call உதவி)
      prop உரை = "உதவி"
)";
    // One comparison covers the entire page, so an extra property or a child at the wrong depth
    // fails as surely as a missing one.
    EXPECT_EQ(dumpOf(source), tree);
}

}  // namespace
