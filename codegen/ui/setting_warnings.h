// Build warnings for what a widget's settings ask and nothing draws or runs: a value of a kind its setting does not
// take, a text that names no colour, a page's title, a name on a control that keeps its own value, a handler on a
// widget that nothing presses.
#pragma once

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// A value written as a literal (number, decimal, text, letter, truth, percentage or colour), known when the module is
// made; anything else is evaluated in the frame.
bool isLiteral(Expression const* e);

// One warning line on standard error for each such setting of the widget and of its style groups, at the value's line.
void warnOfUnusableSettings(WidgetNode const& node);

}  // namespace irvam_ui
