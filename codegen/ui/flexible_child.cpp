// An expanded or flexible child: the room its column or row shares out to it, filled by its own children.
#include "codegen/ui/child_layout.h"

namespace irvam_ui {

// The column and the row size these wrappers; without drawing their children
// here, whatever a learner wraps in one would vanish from the page.
void renderFlexibleChild(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    for (auto const& child : node.children) {
        if (WidgetNode const* widget = widgetOf(child.get()))
            g.renderWidgetNode(widget, place.x, place.y, place.availableWidth, place.availableHeight);
        else
            g.visitStatement(child.get());
    }
}

}  // namespace irvam_ui
