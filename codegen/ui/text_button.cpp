// The text button: a flat pressable label, its look from first-present property groups, drawn as a button shape.
#include <algorithm>

#include <llvm/IR/Constants.h>

#include "codegen/ui/button_shared.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using namespace button_shared;

// Each group is read as first present: the first key written decides, even when its value is of no use.
const std::initializer_list<const char*>& kRadiusKeys = setting_keys::TextButtonRadius;
const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::TextButtonBackground;
const std::initializer_list<const char*>& kLabelColourKeys = setting_keys::TextButtonLabelColour;
const std::initializer_list<const char*>& kSizeKeys = setting_keys::TextButtonSize;
const std::initializer_list<const char*>& kBorderColourKeys = setting_keys::TextButtonBorderColour;
const std::initializer_list<const char*>& kBorderWidthKeys = setting_keys::TextButtonBorderWidth;
const std::initializer_list<const char*>& kWeightKeys = setting_keys::TextButtonWeight;
constexpr const char* kLabelKey = keyAt(setting_keys::ButtonLabel, 0);
// Keys that are not a label when the text button has no "உரை".
bool isNotLabelKey(std::string const& key) {
    using namespace setting_keys;
    return listedIn(key, {TextButtonBackground, TextButtonLabelColour, TextButtonBorderColour, ButtonIcon});
}

constexpr float kDefaultRadius = 8;
constexpr float kDefaultSize = 16;
constexpr float kIconInset = 10;
constexpr float kLabelGapAfterIcon = 4;

// The box and icon as both buttons draw them, and the label as this one does.
struct TextButtonLook : ButtonFace {
    std::string labelColorText = "#1E88E5";
    float fontSize = kDefaultSize;
    std::string weight = "400";
    std::string labelText;
    std::string writtenLabel;  // the label when it is written as a text: what its width is measured by
    Expression const* labelExpression = nullptr;
    Expression const* colourExpression = nullptr;
};

void takeLabel(Expression const* value, TextButtonLook& look) {
    look.labelExpression = value;
    if (auto const* text = dynamic_cast<StringLiteral const*>(value)) look.labelText = look.writtenLabel = text->value;
}

// The text child labels the button only when nothing on the button itself could.
void labelFromTextChild(WidgetNode const& text, TextButtonLook& look) {
    if (Expression const* own = property(text, kLabelKey)) takeLabel(own, look);
    else if (!hasProperty(text, kLabelKey) && !text.properties.empty()) takeLabel(text.properties.begin()->second.get(), look);
    TextStyle const& style = text.textStyle;
    if (!style.color.empty() && style.color != kUnsetTextColour) look.labelColorText = style.color;
    if (style.fontSize > 0) look.fontSize = style.fontSize;
    if (!style.fontWeight.empty()) look.weight = style.fontWeight;
}

void resolveLabel(WidgetNode const& node, TextButtonLook& look) {
    if (Expression const* label = property(node, kLabelKey)) {
        look.labelExpression = label;
        // The variable's name is only the text shown when its value is none.
        if (auto const* text = dynamic_cast<StringLiteral const*>(label)) look.labelText = look.writtenLabel = text->value;
        else if (auto const* variable = dynamic_cast<VariableAccess const*>(label)) look.labelText = variable->name;
        return;
    }
    for (auto const& [key, value] : node.properties) {
        if (startsWith(key, kStylePrefix) || isNotLabelKey(key)) continue;
        takeLabel(value.get(), look);
        break;
    }
    if (!look.labelText.empty() || look.labelExpression) return;
    if (WidgetNode const* text = firstTextChild(node)) labelFromTextChild(*text, look);
}

void resolveWeight(WidgetNode const& node, TextButtonLook& look) {
    if (auto weight = firstPresent(node, kWeightKeys)) applyWeight(*weight, look.weight);
    else if (!node.textStyle.fontWeight.empty()) look.weight = node.textStyle.fontWeight;
}

// As wide as its written label at its font size, with room for the icon.
float labelledWidth(TextButtonLook const& look) {
    constexpr float kMargins = 24, kIconRoom = 24, kNarrowest = 60;
    float width = look.fontSize * measure::kWrapCharacterWidth * measure::codePointsOf(look.writtenLabel) + kMargins;
    if (!look.iconPath.empty()) width += kIconRoom;
    return std::max(kNarrowest, width);
}

// A text button is as large as its look says, wherever it stands: the room a layout reserves is this size.
TextButtonLook readTextButtonLook(WidgetNode const& node) {
    TextButtonLook look;
    look.radius = firstPresentNumber(node, kRadiusKeys, kDefaultRadius);
    look.background = firstPresentColour(node, kBackgroundKeys, "transparent");
    look.labelColorText = firstPresentColour(node, kLabelColourKeys, look.labelColorText);
    look.fontSize = firstPresentNumber(node, kSizeKeys, kDefaultSize);
    look.border = firstPresentColour(node, kBorderColourKeys, "");
    look.borderWidth = firstPresentNumber(node, kBorderWidthKeys, 0);
    resolveLabel(node, look);
    resolveWeight(node, look);
    look.colourExpression = firstPresent(node, kLabelColourKeys).value_or(nullptr);
    look.backgroundExpression = firstPresent(node, kBackgroundKeys).value_or(nullptr);
    look.iconPath = iconPathOf(node);
    look.size = buttonSize(node, [&look] { return labelledWidth(look); }, 40);
    return look;
}

void emitLabel(Emitter& g, llvm::Value* x, llvm::Value* shiftedY, llvm::Value* width, TextButtonLook const& look) {
    if (look.labelText.empty() && !look.labelExpression) return;
    bool withIcon = !look.iconPath.empty();
    llvm::Value* offset = withIcon ? floatConstant(g, look.size.height + kLabelGapAfterIcon)
                                   : g.builder.CreateFMul(width, floatConstant(g, 0.5F));
    llvm::Value* left = g.builder.CreateFAdd(x, offset);
    llvm::Value* top = labelTop(g, shiftedY, look.size.height, look.fontSize);
    llvm::Value* text = emitStringValue(g, look.labelExpression, look.labelText);
    llvm::Value* colour = look.colourExpression ? emitColourValue(g, look.colourExpression, look.labelColorText)
                                                : constantText(g, look.labelColorText, "btn_col");
    emitDrawText(g, left, top, text, colour, withIcon ? "left" : "center", look.fontSize, look.weight, width);
}

}  // namespace

// The available size plays no part unless its width is a percentage: a text button is as large as its look.
void renderTextButton(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    TextButtonLook look = readTextButtonLook(node);
    renderButtonFace(g, node, place, look, ButtonKind{Pressable::TextButton, kIconInset, "txtbtn"},
                     [&](llvm::Value* x, llvm::Value* drawnY, llvm::Value* width) {
                         emitLabel(g, x, drawnY, width, look);
                     });
}

namespace {
// Its width depends on its label, its font and its icon: it is measured from its look.
float textButtonWidth(WidgetNode const& node) { return readTextButtonLook(node).size.width; }
float textButtonHeight(WidgetNode const& node) { return readTextButtonLook(node).size.height; }
}  // namespace

const WidgetRoom kTextButtonRoom = {{WidgetKind::TextButton}, textButtonWidth, textButtonHeight, renderTextButton, false};

}  // namespace irvam_ui
