// The one reader of a widget's settings: a setting's keys tried in a declared order, the value taken or not.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// How a setting's keys decide, in the order they are listed.
enum class KeysRead {
    FirstPresent,  // the first key written decides alone, even with a value the setting does not take
    FirstTaken,    // the first key holding a value the setting takes
    LastPresent,   // every key written applies in turn, so the last one written wins
    LastTaken,     // every key holding a value the setting takes applies in turn
};

// Which literals a numeric setting takes: some sizes also take a decimal point.
enum class NumberForm { Whole, WholeOrDecimal };
// The literal's number; nothing for another value.
std::optional<float> literalNumber(Expression const* e, NumberForm form);
// The first of the keys that the widget has; its value (which may be null) decides the setting.
std::optional<Expression const*> firstPresent(WidgetNode const& node, std::initializer_list<const char*> keys);

// The value the keys give, read by `take` (nothing for a value the setting does not take); nothing when no
// key decides, or when the deciding key's value is not taken.
template <class Take>
auto readSetting(WidgetNode const& node, std::initializer_list<const char*> keys, KeysRead read, Take take)
    -> decltype(take(nullptr)) {
    decltype(take(nullptr)) found;
    for (const char* key : keys) {
        if (!hasProperty(node, key)) continue;
        auto value = take(property(node, key));
        switch (read) {
            case KeysRead::FirstPresent: return value;
            case KeysRead::FirstTaken: if (value) return value; break;
            case KeysRead::LastPresent: found = value; break;
            case KeysRead::LastTaken: if (value) found = value; break;
        }
    }
    return found;
}

std::optional<float> readNumber(WidgetNode const& node, std::initializer_list<const char*> keys, NumberForm form,
                                KeysRead read);
// A colour written as a string or colour literal; any other value reads as the empty text (no colour).
std::optional<std::string> readColour(WidgetNode const& node, std::initializer_list<const char*> keys, KeysRead read);
// A string literal's text.
std::optional<std::string> readText(WidgetNode const& node, std::initializer_list<const char*> keys, KeysRead read);

// The settings the newer widget kinds read into their looks: the first key holding a value of the kind decides.
float numberSetting(WidgetNode const& node, std::initializer_list<const char*> keys, float otherwise);
std::string colourSetting(WidgetNode const& node, std::initializer_list<const char*> keys, std::string const& otherwise);
std::string textSetting(WidgetNode const& node, std::initializer_list<const char*> keys);
// A truth literal ("மெய்", "true") under the first present key.
bool flagSetting(WidgetNode const& node, std::initializer_list<const char*> keys);

// Whole-number settings, as the layouts and the older widget kinds read them.
// The first key holding a whole number gives it; false when none does.
bool firstNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float& number);
// The first present key decides alone: its whole number, or `otherwise` when it has none.
float firstPresentNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float otherwise);
float numberOr(WidgetNode const& node, const char* key, float otherwise);
// The first present key decides alone: its colour, or `otherwise` when it names none.
std::string firstPresentColour(WidgetNode const& node, std::initializer_list<const char*> keys, std::string const& otherwise);

}  // namespace irvam_ui
