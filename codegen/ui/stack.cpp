// The stack: draws nothing itself; every child gets the stack's own place, moved by its own shift, so they lie on one another in order.
#include <algorithm>

#include "codegen/ui/conditional_children.h"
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

// Every widget, a conditional child's in the branch that runs too, at the stack's place.
void renderStack(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    for (auto const& child : node.children) {
        if (!child) continue;
        emitFlowChild(g, child.get(), [&](WidgetNode const& widget) {
            g.renderWidgetNode(&widget, shifted(g, place.x, widget, measure::kShiftXKey),
                               shifted(g, place.y, widget, measure::kShiftYKey), place.availableWidth,
                               place.availableHeight);
        });
    }
}

namespace {

// As large as its children moved by their shifts, unless a size is written.
float stackSize(WidgetNode const& node, const char* sizeKey, const char* shiftKey, float (*measure)(Statement const*)) {
    float size = 0;
    if (numberOf(node, sizeKey, size)) return size;
    auto shiftedSize = [&](WidgetNode const& widget) { return measure(&widget) + numberOr(widget, shiftKey, 0); };
    for (auto const& child : node.children) {
        WidgetNode const* widget = measure::widgetOf(child.get());
        // A conditional child's widgets lie at the stack's place too: its largest counts.
        if (isConditionalChild(child.get()))
            size = std::max(size, largestBranchWidget(child.get(), shiftedSize));
        else
            size = std::max(size, widget ? shiftedSize(*widget) : measure(child.get()));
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
