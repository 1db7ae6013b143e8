// An expanded or flexible child: the room its column or row shares out to it, filled by its own children.
#include "codegen/ui/child_layout.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_room.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// The column and the row size these wrappers; without drawing their children
// here, whatever a learner wraps in one would vanish from the page.
void renderFlexibleChild(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    for (auto const& child : node.children) {
        if (WidgetNode const* widget = widgetOf(child.get()))
            g.renderWidgetNode(widget, place.x, place.y, place.availableWidth, place.availableHeight);
        else
            g.visitStatement(child.get());
    }
}

namespace {

float firstChildWidth(WidgetNode const& node) {
    bool has = false;
    return measure::firstChild(node, calculateWidgetWidth, has);
}

float firstChildHeight(WidgetNode const& node) {
    bool has = false;
    return measure::firstChild(node, calculateWidgetHeight, has);
}

float none(WidgetNode const&) { return 0; }

}  // namespace

const WidgetRoom kFlexibleChildRoom = {
    {WidgetKind::Expanded, WidgetKind::Flexible}, firstChildWidth, firstChildHeight, renderFlexibleChild, false};
// A spacer only takes its share of the room its line leaves.
const WidgetRoom kSpacerRoom = {{WidgetKind::Spacer}, none, none, nullptr, false};

}  // namespace irvam_ui
