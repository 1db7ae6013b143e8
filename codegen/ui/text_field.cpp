// The text field: a framed box and, over it, the runtime's editable input kept under the field's key.
#include <string>

#include "codegen/ui/framed_box.h"

namespace irvam_ui {
namespace {

using overlay_settings::firstPresent;
using overlay_settings::literalNumber;
using overlay_settings::NumberForm;

// Each setting's keys in look-up order: the first present key decides, even
// when it holds a value the setting does not take.
const std::initializer_list<const char*> kWidthKeys = {"அகலம்", "style_அகலம்"};
const std::initializer_list<const char*> kHeightKeys = {"உயரம்", "style_உயரம்"};
const std::initializer_list<const char*> kRadiusKeys = {"வளைவு", "style_வளைவு"};
const std::initializer_list<const char*> kBackgroundKeys = {"பின்னணி", "style_பின்னணி", "களப்பின்னணி"};
const std::initializer_list<const char*> kBorderColourKeys = {"கரை_நிறம்", "style_கரை_நிறம்"};
const std::initializer_list<const char*> kBorderWidthKeys = {"கரை_அளவு", "style_கரை_அளவு"};
const std::initializer_list<const char*> kHintKeys = {"குறிப்பு"};
const std::initializer_list<const char*> kTextColourKeys = {"எழுத்து_நிறம்", "style_எழுத்து_நிறம்"};
const std::initializer_list<const char*> kFontSizeKeys = {"அளவு", "style_அளவு"};
const std::initializer_list<const char*> kPasswordKeys = {"கடவுச்சொல்"};
const std::initializer_list<const char*> kMultiLineKeys = {"பலவரி"};
const std::initializer_list<const char*> kKeyKeys = {"பெயர்", "அடையாளம்"};

const char* const kTruthWords[] = {"மெய்", "true"};
// The password field hides what is typed; the search field is a little wider and taller.
// A starting text written on the field: an "உரை" entry or the second bare string.
const std::initializer_list<const char*> kStartKeys = {"உரை", "மதிப்பு"};
// The runtime's text state for a field without a name of its own.
const char* const kKeyPrefix = "text_";

struct FieldSettings {
    float width = 320;
    float height = 44;
    float radius = 8;
    std::string background = "#FFFFFF";
    std::string border = "#E5E7EB";
    float borderWidth = 1;
    std::string hint;
    std::string start;
    std::string textColour = "#0F172A";
    float fontSize = 14;
    int32_t password = 0;
    int32_t multiLine = 0;
    std::string key;
};

void readNumber(WidgetNode const& node, std::initializer_list<const char*> keys, NumberForm form, float& setting) {
    if (auto value = firstPresent(node, keys))
        if (auto number = literalNumber(*value, form)) setting = *number;
}

// A present colour key always decides: a value that is no colour gives the empty text.
void readColour(WidgetNode const& node, std::initializer_list<const char*> keys, std::string& setting) {
    if (auto value = firstPresent(node, keys)) setting = extractColorText(*value);
}

void readText(WidgetNode const& node, std::initializer_list<const char*> keys, std::string& setting) {
    if (auto value = firstPresent(node, keys))
        if (auto const* text = dynamic_cast<StringLiteral const*>(*value)) setting = text->value;
}

// Only a truth literal switches a flag on: the string "true" does not.
void readFlag(WidgetNode const& node, std::initializer_list<const char*> keys, int32_t& setting) {
    auto value = firstPresent(node, keys);
    if (!value) return;
    auto const* truth = dynamic_cast<BooleanLiteral const*>(*value);
    setting = 0;
    if (truth)
        for (const char* word : kTruthWords)
            if (truth->value == word) setting = 1;
}

FieldSettings readFieldSettings(WidgetNode const& node, int32_t widgetNumber) {
    FieldSettings s;
    s.key = kKeyPrefix + std::to_string(widgetNumber);
    if (node.kind == WidgetKind::PasswordField) s.password = 1;
    if (node.kind == WidgetKind::SearchField) {
        s.width = 350;
        s.height = 50;
    }
    readNumber(node, kWidthKeys, NumberForm::WholeOrDecimal, s.width);
    readNumber(node, kHeightKeys, NumberForm::WholeOrDecimal, s.height);
    readNumber(node, kRadiusKeys, NumberForm::Whole, s.radius);
    readColour(node, kBackgroundKeys, s.background);
    readColour(node, kBorderColourKeys, s.border);
    readNumber(node, kBorderWidthKeys, NumberForm::Whole, s.borderWidth);
    readText(node, kHintKeys, s.hint);
    readText(node, kStartKeys, s.start);
    readColour(node, kTextColourKeys, s.textColour);
    readNumber(node, kFontSizeKeys, NumberForm::Whole, s.fontSize);
    if (node.kind != WidgetKind::PasswordField) readFlag(node, kPasswordKeys, s.password);
    readFlag(node, kMultiLineKeys, s.multiLine);
    readText(node, kKeyKeys, s.key);
    return s;
}

// A percentage of the room offered wins over pixels written anywhere.
llvm::Value* fieldWidth(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place, float widthSetting) {
    WidthSpec spec = extractWidthSpec(&node);
    if (spec.hasPercent) return g.builder.CreateFMul(place.availableWidth, floatConstant(g, spec.percent / 100));
    return floatConstant(g, spec.hasFixed ? spec.fixed : widthSetting);
}

}  // namespace

void renderTextField(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    FieldSettings s = readFieldSettings(node, place.number);
    llvm::Value* width = fieldWidth(g, node, place, s.width);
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

}  // namespace irvam_ui
