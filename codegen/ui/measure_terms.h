// The terms the widget width and height rules share: explicit sizes, literal numbers, children, texts, rule tables.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "codegen/ui/widget_frame.h"

namespace irvam_ui {
namespace measure {

inline WidgetNode const* widgetOf(Statement const* s) { return dynamic_cast<WidgetNode const*>(s); }

inline bool isOneOf(std::string const& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

// How far a widget moves from the place its parent gives it (a stack's children, a picture anywhere).
const char* const kShiftXKey = "நகர்வு_X";
const char* const kShiftYKey = "நகர்வு_Y";

constexpr float kDefaultFontSize = 16;
constexpr float kUnknownCharacters = 10;
constexpr float kCharacterWidth = 0.65F;      // of the font size, for a text's width
constexpr float kWrapCharacterWidth = 0.55F;  // of the font size, for labels and for guessing line breaks
constexpr float kLargeFont = 36;
constexpr int kWrapMinimumCharacters = 36;
constexpr float kLineLimit = 500;
constexpr float kLargeLineLimit = 600;
constexpr float kLineFactor = 1.4F;
constexpr float kLargeLineFactor = 1.15F;  // large type is set tighter

// Which written values of an explicit size key end the estimate at 0: the
// widget then takes its size from its parent at run time.
enum SizeKeyEnds : unsigned { kEndsOnNothing = 0, kEndsOnPercent = 1, kEndsOnConditional = 2 };
struct SizeKey {
    const char* key;
    unsigned ends = kEndsOnNothing;
};
inline SizeKey percentOrPixels(const char* key) { return {key, kEndsOnPercent}; }
inline SizeKey percentConditionalOrPixels(const char* key) { return {key, kEndsOnPercent | kEndsOnConditional}; }

// Tries the keys in order: a percentage or conditional (where the key allows it)
// gives 0, a number gives itself, anything else passes to the next key.
bool explicitSize(WidgetNode const& node, std::vector<SizeKey> const& keys, float& size);
// The first of the keys that has a number.
bool firstNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float& number);
// The first present key decides alone: its number, or `otherwise` when it has none.
float firstPresentNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float otherwise);
float numberOr(WidgetNode const& node, const char* key, float otherwise);

// Code points: bytes that are not UTF-8 continuation bytes.
int codePoints(std::string const& text);
float codePointsOf(std::string const& text);
bool stringOf(Expression const* value, std::string& text);

// The first child's measure; `has` tells whether there was a first child at all.
float firstChild(WidgetNode const& node, float (*measure)(Statement const*), bool& has);
float largestChild(WidgetNode const& node, float (*measure)(Statement const*));

// Table rules shared by both estimates: the first child's measure with a
// margin added (the fallback without a child), and a fixed size.
template <float (*Measure)(Statement const*), int Margin, int Empty>
float firstChildPlus(WidgetNode const& node) {
    bool has = false;
    float size = firstChild(node, Measure, has);
    return has ? size + Margin : Empty;
}

template <int Value>
float fixed(WidgetNode const&) {
    return Value;
}
bool holdsFlexibleChild(WidgetNode const& node);

float textFontSize(WidgetNode const& node);
// The number of characters the text's written value shows; false when only the run tells.
bool writtenTextCharacters(WidgetNode const& node, float& characters);
float textWidth(WidgetNode const& node);
float textHeight(WidgetNode const& node);

// A grid's column count: the very count the grid draws (grid_view.cpp).
inline int gridColumns(WidgetNode const& node) { return gridColumnCount(node); }

// One kind's rule: its explicit size keys, then what it measures when none decides.
using KindMeasure = float (*)(WidgetNode const& node);
struct Rule {
    std::vector<SizeKey> keys;
    KindMeasure otherwise;
};
struct KindRule {
    std::vector<WidgetKind> kinds;
    std::vector<SizeKey> keys;
    KindMeasure otherwise;
};
using RuleTable = std::unordered_map<WidgetKind, Rule>;
RuleTable buildRuleTable(std::initializer_list<KindRule> kinds);
// A widget measured by its kind's rule; a non-widget or an unknown kind measures 0.
float measureByTable(Statement const* node, RuleTable const& rules);

}  // namespace measure
}  // namespace irvam_ui
