// Compile-time size estimates of widgets, in logical pixels; 0 means the widget takes what its parent gives.
#include <algorithm>
#include <cmath>

#include "codegen/ui/widget_frame.h"

namespace irvam_ui {
namespace {

template <class Node>
Node const* as(Expression const* e) {
    return dynamic_cast<Node const*>(e);
}

const char* const kTextKind = "உரை";
const char* const kColumnKind = "நெடுவரிசை";
const char* const kSpacingKey = "இடைவெளி";
// Kinds that share out the room their parent leaves.
const char* const kFlexibleKinds[] = {"விரிவாக்கம்", "நெகிழ்வு", "வெற்றிடம்"};
// Kinds that float above the page and take no room in a layout.
const char* const kFloatingKinds[] = {"எச்சரிக்கை", "AlertDialog", "Dialog", "கீழிறங்கி", "Dropdown", "MenuAnchor"};
const char* const kTextSizeKeys[] = {"style_அளவு", "அளவு"};
const char* const kColumnWidthKeys[] = {"style_அகலம்", "அகலம்"};
constexpr float kDefaultFontSize = 16;
constexpr int kUnknownCharacters = 10;
constexpr float kCharacterWidth = 0.65F;      // of the font size, for a text's width
constexpr float kWrapCharacterWidth = 0.55F;  // of the font size, for guessing line breaks
constexpr float kLargeFont = 36;
constexpr int kWrapMinimumCharacters = 36;

template <size_t N>
bool oneOf(std::string const& text, const char* const (&words)[N]) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

WidgetNode const* widgetOf(Statement const* s) { return dynamic_cast<WidgetNode const*>(s); }

int codePoints(std::string const& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

float textFontSize(WidgetNode const& node) {
    if (node.textStyle.fontSize > 0) return node.textStyle.fontSize;
    for (const char* key : kTextSizeKeys) {
        if (!hasProperty(node, key)) continue;
        float size = 0;
        return numberOf(node, key, size) ? size : kDefaultFontSize;
    }
    return kDefaultFontSize;
}

// The characters a text shows: its first string value in key order, or a call's second argument.
int textCharacters(WidgetNode const& node) {
    for (auto const& [key, value] : node.properties) {
        if (!value) continue;
        if (auto const* text = as<StringLiteral>(value.get())) return codePoints(text->value);
        if (auto const* call = as<CallExpression>(value.get()); call && call->arguments.size() >= 2)
            if (auto const* second = as<StringLiteral>(call->arguments[1].get())) return codePoints(second->value);
    }
    return kUnknownCharacters;
}

float textHeight(WidgetNode const& node) {
    float size = textFontSize(node);
    std::string text;
    for (auto const& [key, value] : node.properties) {
        if (auto const* literal = as<StringLiteral>(value.get())) {
            text = literal->value;
            break;
        }
    }
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    int characters = codePoints(text);
    float lineFactor = size >= kLargeFont ? 1.15F : 1.4F;
    if (lines == 1 && characters >= kWrapMinimumCharacters) {
        float estimate = kWrapCharacterWidth * size * static_cast<float>(characters);
        float limit = size >= kLargeFont ? 600.0F : 500.0F;
        if (estimate > limit) lines = static_cast<int>(std::ceil(estimate / limit));
    }
    return static_cast<float>(lines) * (size * lineFactor);
}

float firstChildOr(WidgetNode const& node, float (*measure)(Statement const*)) {
    return node.children.empty() ? 0 : measure(node.children.front().get());
}

float columnWidth(WidgetNode const& node) {
    for (const char* key : kColumnWidthKeys) {
        float width = 0;
        if (numberOf(node, key, width)) return width;
    }
    float widest = 0;
    for (auto const& child : node.children) widest = std::max(widest, widgetWidth(child.get()));
    return widest;
}

float columnHeight(WidgetNode const& node) {
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get()); widget && oneOf(widget->type, kFlexibleKinds)) return 0;
    if (node.children.empty()) return 0;
    float spacing = 0;
    numberOf(node, kSpacingKey, spacing);
    float total = 0;
    for (auto const& child : node.children) total += widgetHeight(child.get());
    return total + spacing * static_cast<float>(node.children.size() - 1);
}

}  // namespace

bool numberOf(WidgetNode const& node, std::string const& key, float& number) {
    auto const* literal = as<NumberLiteral>(property(node, key));
    if (!literal) return false;
    number = std::stof(literal->value);
    return true;
}

float widgetWidth(Statement const* s) {
    WidgetNode const* node = widgetOf(s);
    if (!node) return 0;
    if (node->type == kTextKind) return textFontSize(*node) * kCharacterWidth * static_cast<float>(textCharacters(*node));
    if (node->type == kColumnKind) return columnWidth(*node);
    if (node->type == "நெகிழ்வு" || node->type == "விரிவாக்கம்") return firstChildOr(*node, widgetWidth);
    return 0;
}

float widgetHeight(Statement const* s) {
    WidgetNode const* node = widgetOf(s);
    if (!node || oneOf(node->type, kFloatingKinds)) return 0;
    if (node->type == kTextKind) return textHeight(*node);
    if (node->type == kColumnKind) return columnHeight(*node);
    if (node->type == "நெகிழ்வு" || node->type == "விரிவாக்கம்") return firstChildOr(*node, widgetHeight);
    return 0;
}

}  // namespace irvam_ui
