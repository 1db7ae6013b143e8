// The scroll view: a plain container that may fix its children's available size; columns and grids do the scrolling.
#include <initializer_list>

#include "codegen/ui/measure_terms.h"

namespace irvam_ui {
namespace {

using measure::firstPresentNumber;
using measure::widgetOf;

const std::initializer_list<const char*> kWidthKeys = {"அகலம்", "style_அகலம்"};
const std::initializer_list<const char*> kHeightKeys = {"உயரம்", "style_உயரம்"};

}  // namespace

void renderScrollView(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    float width = firstPresentNumber(node, kWidthKeys, 0);
    float height = firstPresentNumber(node, kHeightKeys, 0);
    llvm::Value* availableWidth = width > 0 ? floatConstant(g, width) : place.availableWidth;
    llvm::Value* availableHeight = height > 0 ? floatConstant(g, height) : place.availableHeight;
    // Every child starts at the view's own corner.
    for (auto const& child : node.children) {
        if (WidgetNode const* widget = widgetOf(child.get()))
            g.renderWidgetNode(widget, place.x, place.y, availableWidth, availableHeight);
        else
            g.visitStatement(child.get());
    }
}

}  // namespace irvam_ui
