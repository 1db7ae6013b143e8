// The alert dialog: a backdrop over the screen, a box centred on it, and the dialog's children inside that box.
#include <string>

#include "codegen/ui/framed_box.h"
#include "codegen/ui/surface.h"

namespace irvam_ui {
namespace {

using overlay_settings::literalNumber;
using overlay_settings::NumberForm;

// A child of this kind only styles the dialog; it draws nothing.
// Dims everything under an open dialog.
const char* const kBackdropColour = "rgba(0, 0, 0, 0.65)";

// Every key of a setting applies in turn, so a "style_" key beats the plain one.
const std::initializer_list<const char*> kWidthKeys = {"அகலம்", "style_அகலம்"};
const std::initializer_list<const char*> kHeightKeys = {"உயரம்", "style_உயரம்"};
const std::initializer_list<const char*> kRadiusKeys = {"வளைவு", "style_வளைவு"};
const std::initializer_list<const char*> kBackgroundKeys = {"பின்னணி", "style_பின்னணி"};
const std::initializer_list<const char*> kBorderColourKeys = {"கரை_நிறம்", "style_கரை_நிறம்"};
const std::initializer_list<const char*> kBorderWidthKeys = {"கரை_அளவு", "style_கரை_அளவு"};

struct DialogStyle {
    float width = 440;
    float height = 500;
    float radius = 16;
    std::string background = "#FFFFFF";
    std::string border;  // none: the runtime strokes no border
    float borderWidth = 0;
};

void applyNumbers(WidgetNode const& node, std::initializer_list<const char*> keys, NumberForm form, float& setting) {
    for (const char* key : keys)
        if (hasProperty(node, key))
            if (auto number = literalNumber(property(node, key), form)) setting = *number;
}

void applyColours(WidgetNode const& node, std::initializer_list<const char*> keys, std::string& setting) {
    for (const char* key : keys)
        if (hasProperty(node, key)) setting = extractColorText(property(node, key));
}

void readDialogStyle(WidgetNode const& node, DialogStyle& style) {
    applyNumbers(node, kWidthKeys, NumberForm::WholeOrDecimal, style.width);
    applyNumbers(node, kHeightKeys, NumberForm::WholeOrDecimal, style.height);
    applyNumbers(node, kRadiusKeys, NumberForm::Whole, style.radius);
    applyColours(node, kBackgroundKeys, style.background);
    applyColours(node, kBorderColourKeys, style.border);
    applyNumbers(node, kBorderWidthKeys, NumberForm::Whole, style.borderWidth);
}

bool isDialogStyle(WidgetNode const* child) { return child && child->kind == WidgetKind::DialogStyle; }

// The dialog's own keys first, then each style child in order: later ones win.
DialogStyle dialogStyleOf(WidgetNode const& node) {
    DialogStyle style;
    readDialogStyle(node, style);
    for (auto const& child : node.children)
        if (auto const* widget = dynamic_cast<WidgetNode const*>(child.get()); isDialogStyle(widget))
            readDialogStyle(*widget, style);
    return style;
}

}  // namespace

// Centred on the screen wherever the dialog stands in the tree: its parent's place is not used.
void renderAlertDialog(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const&) {
    DialogStyle style = dialogStyleOf(node);
    llvm::Value* screenWidth =
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_get_screen_width"), {}, "modal_scr_w");
    llvm::Value* screenHeight =
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_get_screen_height"), {}, "modal_scr_h");
    llvm::Value* width = floatConstant(g, style.width);
    llvm::Value* height = floatConstant(g, style.height);
    llvm::Value* half = floatConstant(g, 0.5F);
    llvm::Value* left = g.builder.CreateFMul(g.builder.CreateFSub(screenWidth, width), half);
    llvm::Value* top = g.builder.CreateFMul(g.builder.CreateFSub(screenHeight, height), half);

    llvm::Function* backdrop = webRuntimeFunction(g, "irvam_draw_modal_backdrop");
    g.builder.CreateCall(backdrop, {screenWidth, screenHeight, constantText(g, kBackdropColour, "modal_backdrop")});
    emitDrawBox(g, left, top, width, height, style.radius, style.borderWidth, style.background, style.border);

    SurfaceScope onTheBox(style.background);
    // The dialog lays nothing out: every child starts at the box's corner with the box's size.
    for (auto const& child : node.children) {
        if (!child) continue;
        auto const* widget = dynamic_cast<WidgetNode const*>(child.get());
        if (isDialogStyle(widget)) continue;
        if (widget)
            g.renderWidgetNode(widget, left, top, width, height);
        else
            g.visitStatement(child.get());
    }
}

}  // namespace irvam_ui
