// The padding widget: its children drawn inside its four distances, one over the other.
#include "codegen/ui/child_layout.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_room.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// Distances larger than the room give a negative size, passed on as it is.
void renderPadding(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    float left = 0, top = 0, right = 0, bottom = 0;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    llvm::IRBuilder<>& b = g.builder;
    llvm::Value* x = b.CreateFAdd(place.x, floatConstant(g, left));
    llvm::Value* y = b.CreateFAdd(place.y, floatConstant(g, top));
    // The two distances are added at compile time, so the running program does one subtraction per
    // axis.
    llvm::Value* width = b.CreateFSub(place.availableWidth, floatConstant(g, left + right));
    llvm::Value* height = b.CreateFSub(place.availableHeight, floatConstant(g, top + bottom));
    for (auto const& child : node.children) {
        // Widgets get the same inner rectangle one after another, so a later child is drawn over
        // an earlier one. Any other statement is emitted in its place among them and receives no
        // rectangle.
        if (WidgetNode const* widget = widgetOf(child.get()))
            g.renderWidgetNode(widget, x, y, width, height);
        else
            g.visitStatement(child.get());
    }
}

namespace {

float paddedWidth(WidgetNode const& node) {
    float left = 0, top = 0, right = 0, bottom = 0;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    return measure::largestChild(node, calculateWidgetWidth) + left + right;
}

// Distances come from the same helper that renderPadding uses; reading them another way would make
// the reserved height differ from the drawn one. With the default of 16, a child 40 high makes 72.
float paddedHeight(WidgetNode const& node) {
    float left = 0, top = 0, right = 0, bottom = 0;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    return measure::largestChild(node, calculateWidgetHeight) + top + bottom;
}

}  // namespace

// Bundles the kind with its two estimates and its drawing function, so the three stay together
// when the padding widget changes.
const WidgetRoom kPaddingRoom = {{WidgetKind::Padding}, paddedWidth, paddedHeight, renderPadding, false};

}  // namespace irvam_ui
