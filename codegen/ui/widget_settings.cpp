// The kind a setting takes, by key, read from the rows of widget_settings.def.
#include "codegen/ui/widget_settings.h"

#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// The rows keep the order of widget_settings.def, and warnedKindOf takes the first match, so that
// order decides when two rows share a key.
const SettingRow kSettingRows[] = {
#define IRVAM_SETTING(name, kind, read, ...) setting_rows::name,
#include "codegen/ui/widget_settings.def"
};

// rfind with position 0 can match only at the start, so a prefix further inside a key stays; the -
// 1 leaves out the prefix's closing null.
std::string plainKeyOf(const char* key) {
    std::string written = key;
    return written.rfind(kStylePrefix, 0) == 0 ? written.substr(sizeof kStylePrefix - 1) : written;
}

}  // namespace

bool listedIn(std::string const& key, std::initializer_list<std::initializer_list<const char*>> rows) {
    for (auto const& keys : rows)
        for (const char* listed : keys)
            if (key == listed) return true;
    return false;
}

// Only the listed keys are stripped here, so the caller passes its key already plain.
std::optional<SettingKind> warnedKindOf(std::string const& plainKey) {
    for (SettingRow const& row : kSettingRows) {
        if (row.kind != SettingKind::Colour && row.kind != SettingKind::Size) continue;
        for (const char* key : row.keys)
            if (plainKeyOf(key) == plainKey) return row.kind;
    }
    return std::nullopt;
}

}  // namespace irvam_ui
