// The column: the line laid down, as wide as its widest child.
#include "codegen/ui/conditional_children.h"
#include "codegen/ui/line_layout.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

float columnWidth(WidgetNode const& node) {
    float width = 0;
    // An explicit width ends the measuring here, so the children count only when none is set.
    if (measure::explicitSize(node, setting_rows::ColumnWidth, width)) return width;
    // A conditional child counts by its widest widget over both branches: branches of 80 and 120
    // beside a plain child of 100 give 120.
    return largestChildOrBranch(node, calculateWidgetWidth);
}

float columnHeight(WidgetNode const& node) { return lineLength(node, LineAxis::Down); }

void renderColumn(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    renderLine(g, node, place, LineAxis::Down);
}

}  // namespace

const WidgetRoom kColumnRoom = {{WidgetKind::Column}, columnWidth, columnHeight, renderColumn, false};

}  // namespace irvam_ui
