// The keys of each widget setting, made from the rows of widget_settings.def, how they are read, and the kind a key's setting takes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

namespace irvam_ui {

enum class SettingKind { Colour, Size, Number, Text, Truth, Word, Action };
enum class SettingRead { ByRoom, Pixels, PercentOrPixels };

// One row: the kind its value takes, how its keys are read, its keys in order.
struct SettingRow {
    SettingKind kind;
    SettingRead read;
    std::initializer_list<const char*> keys;
};

namespace setting_keys {
#define IRVAM_SETTING(name, kind, read, ...) inline constexpr std::initializer_list<const char*> name = {__VA_ARGS__};
#include "codegen/ui/widget_settings.def"
}  // namespace setting_keys

namespace setting_rows {
#define IRVAM_SETTING(name, kind, read, ...) \
    inline constexpr SettingRow name{SettingKind::kind, SettingRead::read, setting_keys::name};
#include "codegen/ui/widget_settings.def"
}  // namespace setting_rows

// The key at a place in a row's keys, for a room that tries them one by one in its own way.
constexpr const char* keyAt(std::initializer_list<const char*> keys, size_t place) { return keys.begin()[place]; }
// Whether one of the rows lists the key.
bool listedIn(std::string const& key, std::initializer_list<std::initializer_list<const char*>> rows);

// Colour or Size when a row of that kind lists the key (a "style_" key and its plain key alike); nothing otherwise.
std::optional<SettingKind> warnedKindOf(std::string const& plainKey);

}  // namespace irvam_ui
