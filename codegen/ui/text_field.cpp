// The text field: a framed box and, over it, the runtime's editable input kept under the field's key.
#include <string>

#include "codegen/ui/framed_box.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// Each setting's keys in look-up order: the first present key decides, even
// when it holds a value the setting does not take.
const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::FieldBackground;
const std::initializer_list<const char*>& kHintKeys = setting_keys::FieldHint;
const std::initializer_list<const char*>& kTextColourKeys = setting_keys::FieldTextColour;
const std::initializer_list<const char*>& kFontSizeKeys = setting_keys::FieldFontSize;
const std::initializer_list<const char*>& kPasswordKeys = setting_keys::FieldPassword;
const std::initializer_list<const char*>& kMultiLineKeys = setting_keys::FieldMultiLine;
const std::initializer_list<const char*>& kKeyKeys = setting_keys::FieldKey;

// A starting text written on the field: an "உரை" entry or the second bare string.
const std::initializer_list<const char*>& kStartKeys = setting_keys::FieldStart;
// The runtime's text state for a field without a name of its own.
const char* const kKeyPrefix = "text_";

// The password field hides what is typed; the search field is a little wider and taller.
const FrameLook kFieldFrame{320, 44, 8, "#FFFFFF", "#E5E7EB", 1};
const FrameLook kSearchFieldFrame{350, 50, 8, "#FFFFFF", "#E5E7EB", 1};

struct FieldSettings : FrameLook {
    std::string hint;
    std::string start;
    std::string textColour = "#0F172A";
    float fontSize = 14;
    int32_t password = 0;
    int32_t multiLine = 0;
    std::string key;
};

// The first present key decides, even when it holds a value the setting does not take (the default stays).
void readFirstNumber(WidgetNode const& node, std::initializer_list<const char*> keys, NumberForm form,
                     float& setting) {
    setting = readNumber(node, keys, form, KeysRead::FirstPresent).value_or(setting);
}

// A present colour key always decides: a value that is no colour gives the empty text.
void readFirstColour(WidgetNode const& node, std::initializer_list<const char*> keys, std::string& setting) {
    setting = readColour(node, keys, KeysRead::FirstPresent).value_or(setting);
}

void readFirstText(WidgetNode const& node, std::initializer_list<const char*> keys, std::string& setting) {
    setting = readText(node, keys, KeysRead::FirstPresent).value_or(setting);
}

FieldSettings readFieldSettings(WidgetNode const& node, int32_t widgetNumber) {
    FieldSettings s;
    static_cast<FrameLook&>(s) = node.kind == WidgetKind::SearchField ? kSearchFieldFrame : kFieldFrame;
    s.key = kKeyPrefix + std::to_string(widgetNumber);
    if (node.kind == WidgetKind::PasswordField) s.password = 1;
    readFrameLook(node, kBackgroundKeys, KeysRead::FirstPresent, KeysRead::FirstPresent, s);
    readFirstText(node, kHintKeys, s.hint);
    readFirstText(node, kStartKeys, s.start);
    readFirstColour(node, kTextColourKeys, s.textColour);
    readFirstNumber(node, kFontSizeKeys, NumberForm::Whole, s.fontSize);
    // Only a truth literal switches a flag on: the string "true" does not.
    if (node.kind != WidgetKind::PasswordField) s.password = flagSetting(node, kPasswordKeys);
    s.multiLine = flagSetting(node, kMultiLineKeys);
    readFirstText(node, kKeyKeys, s.key);
    return s;
}

// The width drawn without a percentage: a whole number written (the plain key wins), else the setting.
float fixedWidth(WidgetNode const& node, FieldSettings const& s) {
    WidthSpec spec = extractWidthSpec(&node);
    return spec.hasFixed ? spec.fixed : s.width;
}

// A percentage of the room offered wins over pixels written anywhere.
llvm::Value* fieldWidth(Emitter& g, WidgetNode const& node, WidgetPlace const& place, FieldSettings const& s) {
    WidthSpec spec = extractWidthSpec(&node);
    if (spec.hasPercent) return g.builder.CreateFMul(place.availableWidth, floatConstant(g, spec.percent / 100));
    return floatConstant(g, fixedWidth(node, s));
}

// The room a field reserves is the size it draws (a percentage is taken of the room its layout gives).
float fieldRoomWidth(WidgetNode const& node) { return fixedWidth(node, readFieldSettings(node, 0)); }
float fieldRoomHeight(WidgetNode const& node) { return readFieldSettings(node, 0).height; }

}  // namespace

void renderTextField(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    FieldSettings s = readFieldSettings(node, place.number);
    llvm::Value* width = fieldWidth(g, node, place, s);
    llvm::Value* height = floatConstant(g, s.height);
    emitDrawBox(g, place.x, place.y, width, height, s.radius, s.borderWidth, s.background, s.border);

    llvm::Function* overlay = webRuntimeFunction(g, "irvam_ui_input_overlay_named");
    // The typed text lives in the runtime's text state under the key; the field starts from what is there.
    g.builder.CreateCall(overlay, {constantText(g, s.key, "inp_key"), place.x, place.y, width, height,
                                   constantText(g, s.hint, "inp_hint"), constantText(g, s.start, "inp_init"),
                                   constantText(g, s.textColour, "inp_col"), floatConstant(g, s.radius),
                                   floatConstant(g, s.fontSize), g.builder.getInt32(s.multiLine),
                                   g.builder.getInt32(s.password)});
}

const WidgetRoom kTextFieldRoom = {{WidgetKind::TextField, WidgetKind::PasswordField, WidgetKind::SearchField},
                                   fieldRoomWidth, fieldRoomHeight, renderTextField, true};

}  // namespace irvam_ui
