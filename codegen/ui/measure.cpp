// Compile-time sizes of widgets: each asked of its kind's room, and the terms the rooms' rules share.
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/settings.h"

#include <algorithm>
#include <cmath>

#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace measure {

// The first key that yields a size ends the search. A missing value, or one that is neither an
// accepted percentage nor a number, only moves it to the next key, so the order of the keys in a
// row is their precedence.
bool explicitSize(WidgetNode const& node, SettingRow const& row, float& size) {
    for (const char* key : row.keys) {
        Expression const* value = property(node, key);
        if (!value) continue;
        // True with size 0 means "written, but not known here". sizeOr then gives 0 rather than
        // its fallback, and a pixel number under a later key is not looked at.
        if (row.read == SettingRead::PercentOrPixels && as<PercentageLiteral>(value)) return size = 0, true;
        if (numberOf(node, key, size)) return true;
    }
    return false;
}

float sizeOr(WidgetNode const& node, SettingRow const& row, float otherwise) {
    float size = 0;
    return explicitSize(node, row, size) ? size : otherwise;
}

int codePoints(std::string const& text) {
    int count = 0;
    // Only lead bytes count: "அ" is three bytes in UTF-8 but one code point. A Tamil vowel sign is
    // a code point of its own, so "கி" counts as 2.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

float codePointsOf(std::string const& text) { return static_cast<float>(codePoints(text)); }

bool stringOf(Expression const* value, std::string& text) {
    auto const* literal = as<StringLiteral>(value);
    // On failure `text` keeps what it held before.
    if (literal) text = literal->value;
    return literal != nullptr;
}

float firstChild(WidgetNode const& node, float (*measure)(Statement const*), bool& has) {
    // A first child that measures 0 still sets `has`, which lets callers tell it from an empty
    // widget.
    has = !node.children.empty();
    return has ? measure(node.children.front().get()) : 0;
}

float largestChild(WidgetNode const& node, float (*measure)(Statement const*)) {
    float largest = 0;
    for (auto const& child : node.children) largest = std::max(largest, measure(child.get()));
    return largest;
}

bool holdsFlexibleChild(WidgetNode const& node) {
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get()); widget && sharesOutRoom(widget->kind))
            return true;
    return false;
}

float textFontSize(WidgetNode const& node) {
    // A font size of 0 in the text style means none is set, and the properties are asked next.
    if (node.textStyle.fontSize > 0) return node.textStyle.fontSize;
    return firstPresentNumber(node, setting_keys::TextFontSize, kDefaultFontSize);
}

// The characters a text shows: its first string value in key order, or a
// call's second argument (a translation call's text); none when nothing tells.
bool writtenTextCharacters(WidgetNode const& node, float& characters) {
    for (auto const& [key, value] : node.properties) {
        if (!value) continue;
        std::string text;
        bool found = stringOf(value.get(), text);
        if (auto const* call = as<CallExpression>(value.get()); !found && call && call->arguments.size() >= 2)
            found = stringOf(call->arguments[1].get(), text);
        // An empty string literal counts as found: it gives 0 characters and true, not a guess.
        if (found) {
            characters = codePointsOf(text);
            return true;
        }
    }
    return false;
}

float oneLineHeight(WidgetNode const& child, float estimate) {
    constexpr float kOneLineAtMost = 1.6F, kOneLine = 1.4F;
    if (child.kind != WidgetKind::Text) return estimate;
    float size = textFontSize(child);
    // At size 16 the limit is 25.6: an estimate of 44.8 is kept, while 20, or an unknown 0,
    // becomes 22.4.
    return estimate > kOneLineAtMost * size ? estimate : kOneLine * size;
}

}  // namespace measure

namespace {

// The member pointer picks the width or the height rule of the kind's room. A statement that is no
// widget, a kind without a room and a room without that rule all give 0, which callers treat as
// unknown.
float measured(Statement const* s, MeasureRule WidgetRoom::*rule) {
    WidgetNode const* node = measure::widgetOf(s);
    WidgetRoom const* room = node ? roomOf(node->kind) : nullptr;
    return room && room->*rule ? (room->*rule)(*node) : 0;
}

}  // namespace

float calculateWidgetWidth(Statement const* s) { return measured(s, &WidgetRoom::measureWidth); }
float calculateWidgetHeight(Statement const* s) { return measured(s, &WidgetRoom::measureHeight); }

// A null node and any kind other than Text give false.
bool textLengthIsGuessed(WidgetNode const* node) {
    float characters = 0;
    return node && node->kind == WidgetKind::Text && !measure::writtenTextCharacters(*node, characters);
}

}  // namespace irvam_ui
