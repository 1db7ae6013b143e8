// A readable text form of the syntax tree, for tests that compare whole trees.
#pragma once

#include <string>

#include "parser/ast_base.h"

// Statements one per line, indented by nesting; expressions as one-line
// prefix forms such as (bin கூட்டு 1 (bin பெருக்கு 2 3)).
std::string dumpProgram(Program const& program);
std::string dumpStatement(Statement const& statement);
std::string dumpExpression(Expression const& expression);
