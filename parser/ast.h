// The syntax tree of the language and the web application's frame: include this to see those node classes.
// Widget nodes are in parser/ast_widgets.h, for the code that reads or draws widgets.
#pragma once

#include "parser/ast_base.h"
#include "parser/ast_statements.h"
#include "parser/ast_expressions.h"
#include "parser/ast_web_app.h"
