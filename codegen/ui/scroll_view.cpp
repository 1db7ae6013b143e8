// The scroll view: a plain container that may fix its children's available size; columns and grids do the scrolling.
#include <initializer_list>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using measure::widgetOf;

const std::initializer_list<const char*>& kWidthKeys = setting_keys::ScrollWidth;
const std::initializer_list<const char*>& kHeightKeys = setting_keys::ScrollHeight;

// A size written as a number: the first key holding one. Its room and its children's room both take it.
float writtenSize(WidgetNode const& node, std::initializer_list<const char*> keys) {
    float size = 0;
    return firstNumber(node, keys, size) ? size : 0;
}

}  // namespace

void renderScrollView(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    float width = writtenSize(node, kWidthKeys);
    float height = writtenSize(node, kHeightKeys);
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
    float padding = firstPresentNumber(node, setting_keys::ScrollPadding, 0);
    float content = measure::largestChild(node, measure);
    return 2 * padding + (content > 0 ? content : empty);
}

float scrollViewWidth(WidgetNode const& node) {
    float width = writtenSize(node, kWidthKeys);
    return width > 0 ? width : scrollViewSize(node, calculateWidgetWidth, 400);
}

float scrollViewHeight(WidgetNode const& node) {
    float height = writtenSize(node, kHeightKeys);
    return height > 0 ? height : scrollViewSize(node, calculateWidgetHeight, 220);
}

}  // namespace

const WidgetRoom kScrollViewRoom = {{WidgetKind::ScrollView}, scrollViewWidth, scrollViewHeight, renderScrollView, false};

}  // namespace irvam_ui
