// The widget readers' shared pieces: what a reader gathers, the description of a framed widget kind, word tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lexer/tamil_digits.h"
#include "parser/ast_widgets.h"
#include "parser/parser.h"
#include "parser/widget_kinds.h"

// Everything a widget reader holds until it builds the node; all of it moves into the node.
struct Parser::WidgetParts {
    PropertyMap properties;
    StatementList children;
    StatementList pressStatements;
    std::unique_ptr<AnimationNode> animation;
    சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::மேல்_இடது;
    TextStyle textStyle;
    int closeLine = 0;  // where a missing ')' is reported
    int32_t flex = 1;   // the flexible widget's factor
};

// One kind of widget read by the shared frame: how it opens, which keys it
// knows and under which names it stores them, which tokens are keys in
// general, whether it takes children, and what follows its ')'.
struct Parser::WidgetForm {
    enum class Entry { RequiredParenthesis, OptionalParenthesis };
    enum class GenericKeys { IdentifiersOnly, IdentifiersAndStyleWords, AnyToken };
    enum class Children { None, WidgetWords, WidgetWordsAndPage };
    struct Key {
        TokenType kind;
        char const* word;      // null: every word of the kind
        char const* storedAs;
        bool setsFlex;         // a whole-number value also becomes the flex factor
    };
    using Build = std::unique_ptr<WidgetNode> (*)(std::string const& type, WidgetParts& parts);

    WidgetKind kind;  // the node's type is the kind's word; Unknown: the name as written
    Build build;
    Entry entry;
    std::vector<Key> keys;
    GenericKeys genericKeys;
    Children children;
    bool sectionWordsEndBody;   // a section word inside the parentheses is a missing ')'
    bool spacingGroup;          // the grid's gap group
    bool trailingList;
    SectionWordRule trailingSectionWords;
};

namespace widget_words {

inline constexpr char kAlignmentWord[] = "சீரமைப்பு";
inline constexpr char kTextAlignmentWord[] = "உரைசீரமைப்பு";
inline constexpr char kPressKey[] = "அழுத்தினால்";

bool isSectionWord(Token const& token);          // the application block's தலைமை, குமரி, வரையறை
bool isIdentifier(Token const& token, char const* text);
bool isAlignmentWord(Token const& token);        // சீரமைப்பு or உரைசீரமைப்பு, whatever kind the lexer gave
bool isAnyToken(Token const& token);

// What a value written without a key means for a kind, where it means more than a generic widget's text.
struct BareValue {
    WidgetKind kind;
    char const* key;  // stored under
    bool numberOnly;
};
BareValue const* bareValueOf(WidgetKind kind);  // null: the kind takes none beyond a generic widget's text
// Makes a written number of the value, "(8)" or 2.5 included; false, the value untouched, for anything else.
bool takeWrittenNumber(std::unique_ptr<Expression>& value);

}  // namespace widget_words

// The kinds read by the shared frame, each described beside its family.
namespace widget_forms {
// A plain WidgetNode of the form's type with the gathered properties and children.
std::unique_ptr<WidgetNode> buildPlain(std::string const& type, Parser::WidgetParts& parts);
extern Parser::WidgetForm const kExpanded, kFlexible, kSpacer, kDivider;  // flex_spacing.cpp
extern Parser::WidgetForm const kSizedBox;                                 // padding_sized.cpp
extern Parser::WidgetForm const kListView, kGridView;                      // list_grid.cpp
extern Parser::WidgetForm const kScrollbar, kPage, kBottomNav, kNavItem, kTabBar, kTabItem;  // navigation.cpp
}  // namespace widget_forms
