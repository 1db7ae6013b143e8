// The row: the line laid across, as high as its tallest child.
#include "codegen/ui/conditional_children.h"
#include "codegen/ui/line_layout.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_room.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

float rowWidth(WidgetNode const& node) { return lineLength(node, LineAxis::Across); }

float rowHeight(WidgetNode const& node) { return largestChildOrBranch(node, calculateWidgetHeight); }

void renderRow(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    renderLine(g, node, place, LineAxis::Across);
}

}  // namespace

const WidgetRoom kRowRoom = {{WidgetKind::Row}, rowWidth, rowHeight, renderRow, false};

}  // namespace irvam_ui
