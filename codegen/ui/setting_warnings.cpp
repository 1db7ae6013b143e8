// Build warnings for settings whose values are of a kind the setting does not take: colours that name no colour,
// sizes that are no number, a page's title, which nothing draws, a name on a control that keeps its own value, and a
// handler on a widget that nothing presses.
#include "codegen/ui/setting_warnings.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

#include <iostream>

namespace irvam_ui {
namespace {

constexpr const char* kPageTitleKey = keyAt(setting_keys::PageTitle, 0);
constexpr const char* kControlStateNameKey = keyAt(setting_keys::ControlStateName, 0);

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

// One warning line about the widget, at the line given (the widget's own when none is known).
void warnAt(WidgetNode const& widget, int32_t line, std::string const& message) {
    if (line <= 0) line = widget.Statement::line;
    std::cerr << "⚠️  " << (line > 0 ? "வரி " + std::to_string(line) + ": " : std::string()) << "\"" << widget.type
              << "\" " << message << "\n";
}

int32_t lineOf(Expression const* value) { return value ? value->line : 0; }

void warn(WidgetNode const& widget, Expression const* value, std::string const& message) {
    warnAt(widget, lineOf(value), message);
}

void checkSettings(WidgetNode const& widget, WidgetNode const& holder) {
    for (auto const& [written_key, value] : holder.properties) {
        if (!value) continue;
        bool inGroup = written_key.rfind(kStylePrefix, 0) == 0;
        std::string key = inGroup ? written_key.substr(sizeof kStylePrefix - 1) : written_key;
        std::optional<SettingKind> kind = warnedKindOf(key);
        if (kind == SettingKind::Colour && isLiteral(value.get()) && extractColorText(value.get()).empty())
            warn(widget, value.get(),
                 "இன் \"" + key + "\" மதிப்பு " + written(value.get()) +
                     " ஒரு நிறம் அல்ல (#hex, நிறப் பெயர், rgb()): இயல்பு நிறம் பயன்படுகிறது.");
        else if (kind == SettingKind::Size && isNoNumber(value.get()))
            warn(widget, value.get(),
                 "இன் \"" + key + "\" மதிப்பு " + written(value.get()) + " ஒரு எண் அல்ல: அது பயன்படாது.");
    }
}

// What the widget's reader passed over: a key it does not read, a text style value of a kind its key does not take.
void warnOfUnreadSettings(WidgetNode const& widget) {
    for (UnreadSetting const& unread : widget.unreadSettings) {
        if (unread.why == UnreadSetting::Why::NoSuchKey) {
            warnAt(widget, unread.line,
                   "இன் \"" + unread.key +
                       "\" அமைப்பு படிக்கப்படாது: இந்த இடத்தில் இவ்விட்ஜெட் அதை எடுப்பதில்லை; அது வரையப்படாது.");
            continue;
        }
        std::string value = unread.value ? written(unread.value.get()) : std::string();
        warnAt(widget, unread.line,
               "இன் உரைபாணி \"" + unread.key + "\" மதிப்பு " + (value.empty() ? std::string() : value + " ") +
                   "அந்த அமைப்பு எடுக்கும் வகை அல்ல: அது பயன்படாது.");
    }
}

}  // namespace

bool isLiteral(Expression const* e) {
    return as<NumberLiteral>(e) || as<DoubleLiteral>(e) || as<StringLiteral>(e) || as<CharLiteral>(e) ||
           as<BooleanLiteral>(e) || as<PercentageLiteral>(e) || as<ColorExpression>(e);
}

void warnOfUnusableSettings(WidgetNode const& node) {
    warnOfUnreadSettings(node);
    checkSettings(node, node);
    for (auto const& child : node.children) {
        auto const* group = dynamic_cast<WidgetNode const*>(child.get());
        if (group && oneOfKinds(group->kind, {WidgetKind::BoxStyle, WidgetKind::ButtonStyle, WidgetKind::CardStyle,
                                              WidgetKind::DialogStyle}))
            checkSettings(node, *group);
    }
    // These controls keep what the user chose in the runtime: a name on them binds no named state.
    if (oneOfKinds(node.kind, {WidgetKind::CheckBox, WidgetKind::Switch, WidgetKind::Radio, WidgetKind::Slider}) &&
        hasProperty(node, kControlStateNameKey))
        warnAt(node, node.Statement::line > 0 ? node.Statement::line : lineOf(property(node, kControlStateNameKey)),
               "இன் \"பெயர்\" ஒரு பெயரிட்ட நிலையாகப் படிக்கப்படாது: இக்கட்டுப்பாடு தன் மதிப்பைத் தானே "
               "வைத்திருக்கிறது; நிலை_பெறு() அதைக் காணாது.");
    // A handler on a widget that nothing presses would never run.
    if (!runsPressActions(node.kind) && hasWrittenHandler(node))
        warnAt(node, 0, "இன் \"அழுத்தினால்\" இயங்காது: இவ்விட்ஜெட் அழுத்தத்தை ஏற்பதில்லை; அதைப் பொத்தான்() ஆக எழுது.");
    // A page shows its children only; its title is drawn by nothing.
    if (node.kind == WidgetKind::Page && hasProperty(node, kPageTitleKey))
        warn(node, property(node, kPageTitleKey),
             "இன் \"தலைப்பு\" வரையப்படாது: பக்கம் தன் குழந்தைகளை மட்டுமே காட்டுகிறது; தலைப்பை உரை() ஆக எழுது.");
}

}  // namespace irvam_ui
