// The alert dialog: a backdrop over the screen, a box centred on it, and the dialog's children inside that box.
#include <string>
#include <vector>

#include "codegen/ui/framed_box.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// A child of this kind only styles the dialog; it draws nothing.
// Dims everything under an open dialog.
const char* const kBackdropColour = "rgba(0, 0, 0, 0.65)";

const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::DialogBackground;

// Every key of a setting applies in turn, so a "style_" key beats the plain one.
void readDialogStyle(WidgetNode const& node, FrameLook& style) {
    readFrameLook(node, kBackgroundKeys, KeysRead::LastTaken, KeysRead::LastPresent, style);
}

bool isDialogStyle(WidgetNode const* child) { return child && child->kind == WidgetKind::DialogStyle; }

// The dialog's own keys first, then each style child in order: later ones win.
FrameLook dialogStyleOf(WidgetNode const& node) {
    FrameLook style{440, 500, 16, "#FFFFFF", "", 0};
    readDialogStyle(node, style);
    for (auto const& child : node.children)
        if (auto const* widget = dynamic_cast<WidgetNode const*>(child.get()); isDialogStyle(widget))
            readDialogStyle(*widget, style);
    return style;
}

// The backdrop over the screen, the box centred on it and the children inside the box.
void drawDialog(Emitter& g, WidgetNode const& node, FrameLook const& style) {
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

    SurfaceScope onTheBox(g, style.background);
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

}  // namespace

// Centred on the screen wherever the dialog stands in the tree: its parent's place is not used. It is drawn
// after the whole tree, so that its backdrop lies over every widget of the page and takes their presses.
void renderAlertDialog(Emitter& g, WidgetNode const& node, WidgetPlace const&) {
    // Read now, where a setting that cannot be read is reported in the order the dialog is written.
    FrameLook style = dialogStyleOf(node);
    WidgetNode const* dialog = &node;
    drawOverEverything(g, OverlayLayer::Dialog, "dialog", {},
                       [dialog, style](Emitter& g, std::vector<llvm::Value*> const&) { drawDialog(g, *dialog, style); });
}

namespace {
// A dialog covers the screen over its layout: it takes no room there.
float none(WidgetNode const&) { return 0; }
}  // namespace

const WidgetRoom kAlertRoom = {{WidgetKind::Alert}, none, none, renderAlertDialog, false};

}  // namespace irvam_ui
