// The stack: draws nothing itself; every child gets the stack's own place, moved by its own shift, so they lie on one another in order.
#include <algorithm>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// The stack's estimates count the same shifts (numberOr), so the room it reserves holds them.
llvm::Value* shifted(Emitter& g, llvm::Value* at, WidgetNode const& child, const char* key) {
    if (child.kind == WidgetKind::Image) return at;  // a picture moves itself by its shift wherever it lies
    float shift = numberOr(child, key, 0);
    return shift == 0 ? at : g.builder.CreateFAdd(at, floatConstant(g, shift));
}

}  // namespace

void renderStack(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    for (auto const& child : node.children) {
        if (!child) continue;
        if (auto const* widget = dynamic_cast<WidgetNode const*>(child.get()))
            g.renderWidgetNode(widget, shifted(g, place.x, *widget, measure::kShiftXKey),
                               shifted(g, place.y, *widget, measure::kShiftYKey),
                               place.availableWidth, place.availableHeight);
        else
            g.visitStatement(child.get());
    }
}

namespace {

// As large as its children moved by their shifts, unless a size is written.
float stackSize(WidgetNode const& node, const char* sizeKey, const char* shiftKey, float (*measure)(Statement const*)) {
    float size = 0;
    if (numberOf(node, sizeKey, size)) return size;
    for (auto const& child : node.children) {
        WidgetNode const* widget = measure::widgetOf(child.get());
        float offset = widget ? numberOr(*widget, shiftKey, 0) : 0;
        size = std::max(size, measure(child.get()) + offset);
    }
    return size;
}

constexpr const char* kWidthKey = keyAt(setting_keys::StackWidth, 0);
constexpr const char* kHeightKey = keyAt(setting_keys::StackHeight, 0);
float stackWidth(WidgetNode const& node) { return stackSize(node, kWidthKey, measure::kShiftXKey, calculateWidgetWidth); }
float stackHeight(WidgetNode const& node) {
    return stackSize(node, kHeightKey, measure::kShiftYKey, calculateWidgetHeight);
}

}  // namespace

const WidgetRoom kStackRoom = {{WidgetKind::Stack}, stackWidth, stackHeight, renderStack, false};

}  // namespace irvam_ui
