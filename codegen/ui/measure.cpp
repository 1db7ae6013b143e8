// Compile-time size estimates of widgets: the terms the width and height rules share, and the text's rules.
#include "codegen/ui/measure_terms.h"

#include <algorithm>
#include <cmath>

namespace irvam_ui {
namespace measure {

bool explicitSize(WidgetNode const& node, std::vector<SizeKey> const& keys, float& size) {
    for (SizeKey const& key : keys) {
        Expression const* value = property(node, key.key);
        if (!value) continue;
        if ((key.ends & kEndsOnPercent) && as<PercentageLiteral>(value)) return size = 0, true;
        if ((key.ends & kEndsOnConditional) && as<TernaryExpression>(value)) return size = 0, true;
        if (numberOf(node, key.key, size)) return true;
    }
    return false;
}

bool firstNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float& number) {
    for (const char* key : keys)
        if (numberOf(node, key, number)) return true;
    return false;
}

float firstPresentNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float otherwise) {
    for (const char* key : keys) {
        if (!hasProperty(node, key)) continue;
        float number = 0;
        return numberOf(node, key, number) ? number : otherwise;
    }
    return otherwise;
}

float numberOr(WidgetNode const& node, const char* key, float otherwise) {
    float number = 0;
    return numberOf(node, key, number) ? number : otherwise;
}

int codePoints(std::string const& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

float codePointsOf(std::string const& text) { return static_cast<float>(codePoints(text)); }

bool stringOf(Expression const* value, std::string& text) {
    auto const* literal = as<StringLiteral>(value);
    if (literal) text = literal->value;
    return literal != nullptr;
}

float firstChild(WidgetNode const& node, float (*measure)(Statement const*), bool& has) {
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
    if (node.textStyle.fontSize > 0) return node.textStyle.fontSize;
    return firstPresentNumber(node, {"style_அளவு", "அளவு"}, kDefaultFontSize);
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
        if (found) {
            characters = codePointsOf(text);
            return true;
        }
    }
    return false;
}

float textCharacters(WidgetNode const& node) {
    float characters = kUnknownCharacters;
    writtenTextCharacters(node, characters);
    return characters;
}

float textWidth(WidgetNode const& node) { return textFontSize(node) * kCharacterWidth * textCharacters(node); }

// Lines are the written line feeds, or a guess at wrapping for one long line.
float textHeight(WidgetNode const& node) {
    float size = textFontSize(node);
    std::string text;
    for (auto const& [key, value] : node.properties)
        if (stringOf(value.get(), text)) break;
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    int characters = codePoints(text);
    bool large = size >= kLargeFont;
    if (lines == 1 && characters >= kWrapMinimumCharacters) {
        float estimate = kWrapCharacterWidth * size * static_cast<float>(characters);
        float limit = large ? kLargeLineLimit : kLineLimit;
        if (estimate > limit) lines = static_cast<int>(std::ceil(estimate / limit));
    }
    return static_cast<float>(lines) * (size * (large ? kLargeLineFactor : kLineFactor));
}

float measureByTable(Statement const* s, RuleTable const& rules) {
    WidgetNode const* node = widgetOf(s);
    if (!node) return 0;
    auto found = rules.find(node->kind);
    if (found == rules.end()) return 0;
    Rule const& rule = found->second;
    float size = 0;
    if (explicitSize(*node, rule.keys, size)) return size;
    return rule.otherwise(*node);
}

RuleTable buildRuleTable(std::initializer_list<KindRule> kinds) {
    RuleTable table;
    for (KindRule const& kind : kinds)
        for (WidgetKind one : kind.kinds) table.emplace(one, Rule{kind.keys, kind.otherwise});
    return table;
}

}  // namespace measure

bool textLengthIsGuessed(WidgetNode const* node) {
    float characters = 0;
    return node && node->kind == WidgetKind::Text && !measure::writtenTextCharacters(*node, characters);
}

}  // namespace irvam_ui
