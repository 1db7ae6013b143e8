// The stack: draws nothing itself; every child gets the stack's own place, moved by its own shift, so they lie on one another in order.
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_frame.h"

namespace irvam_ui {
namespace {

// The stack's estimates count the same shifts (measure::numberOr), so the room it reserves holds them.
llvm::Value* shifted(LLVMGenerator& g, llvm::Value* at, WidgetNode const& child, const char* key) {
    if (child.kind == WidgetKind::Image) return at;  // a picture moves itself by its shift wherever it lies
    float shift = measure::numberOr(child, key, 0);
    return shift == 0 ? at : g.builder.CreateFAdd(at, floatConstant(g, shift));
}

}  // namespace

void renderStack(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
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

}  // namespace irvam_ui
