// The scroll view: a plain container that may fix its children's available size; columns and grids do the scrolling.
#include <initializer_list>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_room.h"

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

namespace {

// Its widest or tallest child inside its padding (a fallback when it has none), unless a size is written.
float scrollViewSize(WidgetNode const& node, float (*measure)(Statement const*), float empty) {
    float padding = firstPresentNumber(node, {"திண்டு", "உள்_இவெ"}, 0);
    float content = measure::largestChild(node, measure);
    return 2 * padding + (content > 0 ? content : empty);
}

float scrollViewWidth(WidgetNode const& node) {
    float width = 0;
    if (measure::firstNumber(node, {"அகலம்", "style_அகலம்", "width"}, width)) return width;
    return scrollViewSize(node, calculateWidgetWidth, 400);
}

float scrollViewHeight(WidgetNode const& node) {
    float height = 0;
    if (measure::firstNumber(node, {"உயரம்", "style_உயரம்", "height"}, height)) return height;
    return scrollViewSize(node, calculateWidgetHeight, 220);
}

}  // namespace

const WidgetRoom kScrollViewRoom = {{WidgetKind::ScrollView}, scrollViewWidth, scrollViewHeight, renderScrollView, false};

}  // namespace irvam_ui
