// Build warnings for settings whose values are of a kind the setting does not take: colours that name no colour,
// sizes that are no number, and a page's title, which nothing draws.
#include "codegen/ui/setting_warnings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

#include <iostream>

namespace irvam_ui {
namespace {

const char* const kStylePrefix = "style_";
// A colour setting's key ends in one of these words (நிறம், எழுத்து_நிறம், பின்னணி, களப்பின்னணி ...).
const char* const kColourKeyEndings[] = {"நிறம்", "பின்னணி"};
// Settings read only as numbers (a percentage or an expression where the kind allows one).
const char* const kSizeKeys[] = {"அகலம்", "உயரம்", "வளைவு", "கரை_அளவு", "இடைவெளி"};
const char* const kPageTitleKey = "தலைப்பு";

bool endsWith(std::string const& text, std::string const& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool isColourKey(std::string const& key) {
    for (const char* ending : kColourKeyEndings)
        if (endsWith(key, ending)) return true;
    return false;
}

// The value as the author wrote it, for the warning.
std::string written(Expression const* e) {
    if (auto const* text = as<StringLiteral>(e)) return "\"" + text->value + "\"";
    if (auto const* colour = as<ColorExpression>(e)) return "\"" + (colour->isHex ? colour->hexValue : colour->colorName) + "\"";
    if (auto const* number = as<NumberLiteral>(e)) return number->value;
    if (auto const* decimal = as<DoubleLiteral>(e)) return decimal->value;
    if (auto const* percent = as<PercentageLiteral>(e)) return percent->value;
    if (auto const* truth = as<BooleanLiteral>(e)) return truth->value;
    return "";
}

bool isNoNumber(Expression const* e) {
    return as<StringLiteral>(e) || as<ColorExpression>(e) || as<BooleanLiteral>(e) || as<CharLiteral>(e);
}

void warn(WidgetNode const& widget, Expression const* value, std::string const& message) {
    int32_t line = value && value->line > 0 ? value->line : widget.Statement::line;
    std::cerr << "⚠️  " << (line > 0 ? "வரி " + std::to_string(line) + ": " : std::string()) << "\"" << widget.type
              << "\" " << message << "\n";
}

void checkSettings(WidgetNode const& widget, WidgetNode const& holder) {
    for (auto const& [written_key, value] : holder.properties) {
        if (!value) continue;
        std::string key = written_key.rfind(kStylePrefix, 0) == 0 ? written_key.substr(6) : written_key;
        if (isColourKey(key) && isLiteral(value.get()) && extractColorText(value.get()).empty())
            warn(widget, value.get(),
                 "இன் \"" + key + "\" மதிப்பு " + written(value.get()) +
                     " ஒரு நிறம் அல்ல (#hex, நிறப் பெயர், rgb()): இயல்பு நிறம் பயன்படுகிறது.");
        else if (oneOf(key, kSizeKeys) && isNoNumber(value.get()))
            warn(widget, value.get(),
                 "இன் \"" + key + "\" மதிப்பு " + written(value.get()) + " ஒரு எண் அல்ல: அது பயன்படாது.");
    }
}

}  // namespace

bool isLiteral(Expression const* e) {
    return as<NumberLiteral>(e) || as<DoubleLiteral>(e) || as<StringLiteral>(e) || as<CharLiteral>(e) ||
           as<BooleanLiteral>(e) || as<PercentageLiteral>(e) || as<ColorExpression>(e);
}

void warnOfUnusableSettings(WidgetNode const& node) {
    checkSettings(node, node);
    for (auto const& child : node.children) {
        auto const* group = dynamic_cast<WidgetNode const*>(child.get());
        if (group && oneOfKinds(group->kind, {WidgetKind::BoxStyle, WidgetKind::ButtonStyle, WidgetKind::CardStyle,
                                              WidgetKind::DialogStyle}))
            checkSettings(node, *group);
    }
    // A page shows its children only; its title is drawn by nothing.
    if (node.kind == WidgetKind::Page && hasProperty(node, kPageTitleKey))
        warn(node, property(node, kPageTitleKey),
             "இன் \"தலைப்பு\" வரையப்படாது: பக்கம் தன் குழந்தைகளை மட்டுமே காட்டுகிறது; தலைப்பை உரை() ஆக எழுது.");
}

}  // namespace irvam_ui
