// The whole syntax tree: include this to see every node class.
#pragma once

#include "parser/ast_base.h"
#include "parser/ast_statements.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"
