// The tree dump's pictures of web-application and widget nodes, for tests that compare whole trees.
#pragma once

#include <string>

#include "parser/ast_base.h"

// Appends the picture of a web node (a widget of any class, a web application,
// its database, Firebase settings or logic part) at the given depth and says
// true; says false, appending nothing, for any other statement.
bool writeWebNode(Statement const& node, int depth, std::string& out);

// Appends a widget standing in an expression slot, on one line, and says
// true; says false, appending nothing, for any other expression. The tree
// dump reaches widgets only through these two.
bool writeWidgetInline(Expression const& node, std::string& out);
