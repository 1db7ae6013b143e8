// The stack: draws nothing itself; every child gets the stack's own place, so they lie on one another in order.
#include "codegen/ui/widget_frame.h"

namespace irvam_ui {

void renderStack(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    for (auto const& child : node.children) {
        if (!child) continue;
        if (auto const* widget = dynamic_cast<WidgetNode const*>(child.get()))
            g.renderWidgetNode(widget, place.x, place.y, place.availableWidth, place.availableHeight);
        else
            g.visitStatement(child.get());
    }
}

}  // namespace irvam_ui
