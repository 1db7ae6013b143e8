// The one layout behind the column and the row: children placed one after another along an axis.
#pragma once

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// Down for the column, across for the row.
enum class LineAxis { Down, Across };

void renderLine(Emitter& g, WidgetNode const& node, WidgetPlace const& place, LineAxis axis);

// The room the line reserves along its axis: its placed children's sizes and the spacing between them,
// the very figures it draws by; 0 when a child shares out the room (the line then takes what it is given).
float lineLength(WidgetNode const& node, LineAxis axis);

}  // namespace irvam_ui
