// The terms the widgets' width and height rules share: explicit sizes, literal numbers, children, texts.
#pragma once

#include <initializer_list>
#include <string>

#include "codegen/ui/widget_frame.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace measure {

inline WidgetNode const* widgetOf(Statement const* s) { return dynamic_cast<WidgetNode const*>(s); }

inline bool isOneOf(std::string const& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

// How far a widget moves from the place its parent gives it (a stack's children, a picture anywhere).
constexpr const char* kShiftXKey = keyAt(setting_keys::ShiftX, 0);
constexpr const char* kShiftYKey = keyAt(setting_keys::ShiftY, 0);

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

// Tries the row's keys in order: a percentage (where the row reads one) gives 0 (the widget then takes its size
// from its parent at run time), a number gives itself, anything else passes to the next key.
bool explicitSize(WidgetNode const& node, SettingRow const& row, float& size);
// The explicit size, else `otherwise`.
float sizeOr(WidgetNode const& node, SettingRow const& row, float otherwise);

// Code points: bytes that are not UTF-8 continuation bytes.
int codePoints(std::string const& text);
float codePointsOf(std::string const& text);
bool stringOf(Expression const* value, std::string& text);

// The first child's measure; `has` tells whether there was a first child at all.
float firstChild(WidgetNode const& node, float (*measure)(Statement const*), bool& has);
float largestChild(WidgetNode const& node, float (*measure)(Statement const*));

bool holdsFlexibleChild(WidgetNode const& node);

float textFontSize(WidgetNode const& node);
// The number of characters the text's written value shows; false when only the run tells.
bool writtenTextCharacters(WidgetNode const& node, float& characters);
// The height a text child is placed by in a row or a box: a text of about one line is given one line of its size.
float oneLineHeight(WidgetNode const& child, float estimate);

}  // namespace measure
}  // namespace irvam_ui
