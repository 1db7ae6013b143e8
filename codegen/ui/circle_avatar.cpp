// The circle avatar: one runtime call draws the round picture with its colours, image and text; other children sit in its square.
#include <llvm/IR/Constants.h>

#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// For this widget the style key comes before the plain one; the first present key of a row decides alone.
const std::initializer_list<const char*>& kDiameterKeys = setting_keys::AvatarDiameter;
constexpr const char* kRadiusKey = keyAt(setting_keys::AvatarRadius, 0);
const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::AvatarBackground;
const std::initializer_list<const char*>& kBorderKeys = setting_keys::AvatarBorder;
const std::initializer_list<const char*>& kBorderWidthKeys = setting_keys::AvatarBorderWidth;
constexpr const char* kTextKey = keyAt(setting_keys::AvatarText, 0);
const std::initializer_list<const char*>& kPathKeys = setting_keys::AvatarPath;
constexpr const char* kChildPathKey = keyAt(setting_keys::AvatarChildPath, 0);
constexpr float kDefaultDiameter = 48;

struct AvatarSettings {
    float diameter = kDefaultDiameter;
    std::string background;
    std::string border;
    float borderWidth = 0;
    std::string text;
    std::string imagePath;
};

// The diameter: what the avatar draws and what it reserves. A present key of an unaccepted kind gives the
// default, not the next key's value.
float avatarDiameter(WidgetNode const& node) {
    if (firstPresent(node, kDiameterKeys)) return firstPresentNumber(node, kDiameterKeys, kDefaultDiameter);
    float radius = 0;
    if (hasProperty(node, kRadiusKey) && numberOf(node, kRadiusKey, radius)) return 2 * radius;
    return kDefaultDiameter;
}

AvatarSettings readSettings(WidgetNode const& node) {
    AvatarSettings settings;
    settings.diameter = avatarDiameter(node);
    settings.background = firstPresentColour(node, kBackgroundKeys, "");
    settings.border = firstPresentColour(node, kBorderKeys, "");
    settings.borderWidth = firstPresentNumber(node, kBorderWidthKeys, 0);
    settings.text = readText(node, {kTextKey}, KeysRead::FirstPresent).value_or("");
    settings.imagePath = readText(node, kPathKeys, KeysRead::FirstPresent).value_or("");
    return settings;
}

bool isDrawnByTheAvatar(WidgetNode const& child) {
    return child.kind == WidgetKind::Image || child.kind == WidgetKind::Text;
}

// An image child and a text child give the avatar its picture and its letters; later ones win.
void applyChildOverrides(WidgetNode const& node, AvatarSettings& settings) {
    for (auto const& child : node.children) {
        auto const* widget = dynamic_cast<WidgetNode const*>(child.get());
        if (!widget) continue;
        if (widget->kind == WidgetKind::Image) {
            if (auto const* path = as<StringLiteral>(property(*widget, kChildPathKey))) settings.imagePath = path->value;
        } else if (widget->kind == WidgetKind::Text) {
            if (auto const* text = as<StringLiteral>(property(*widget, kTextKey))) settings.text = text->value;
        }
    }
}

}  // namespace

void renderCircleAvatar(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    AvatarSettings settings = readSettings(node);
    applyChildOverrides(node, settings);
    llvm::Function* draw =
        webRuntimeFunction(g, "irvam_draw_circle_avatar");
    llvm::Value* diameter = floatConstant(g, settings.diameter);
    llvm::Value* background = constantText(g, settings.background, "ca_bg");
    llvm::Value* border = constantText(g, settings.border, "ca_border");
    llvm::Value* image = constantText(g, settings.imagePath, "ca_img");
    llvm::Value* text = constantText(g, settings.text, "ca_txt");
    g.builder.CreateCall(draw, {place.x, place.y, diameter, background, border, floatConstant(g, settings.borderWidth),
                                image, text});
    for (auto const& child : node.children) {
        if (!child) continue;
        auto const* widget = dynamic_cast<WidgetNode const*>(child.get());
        if (!widget)
            g.visitStatement(child.get());
        else if (!isDrawnByTheAvatar(*widget))
            g.renderWidgetNode(widget, place.x, place.y, diameter, diameter);
    }
}

const WidgetRoom kCircleAvatarRoom = {{WidgetKind::CircleAvatar}, avatarDiameter, avatarDiameter, renderCircleAvatar, false};

}  // namespace irvam_ui
