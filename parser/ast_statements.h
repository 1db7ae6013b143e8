// Statement nodes of the core language.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/ast_base.h"

// Also a field of a structure.
class VarDeclaration : public StatementOf<NodeKind::VarDeclaration> {
public:
    // Parameters share the members' names, so std::move(name) in the initializer list takes the
    // parameter, and the member is what gets built. isPrivate is not an argument: a node starts
    // public, and whoever reads a private marker must set the flag after construction.
    VarDeclaration(std::string name, std::unique_ptr<Expression> initializer, VarType varType)
        : name(std::move(name)), initializer(std::move(initializer)), varType(varType) {}
    std::string name;
    std::unique_ptr<Expression> initializer;
    VarType varType;
    bool isPrivate = false;
};

// Owns its statements in source order. The parser's parseBlockStatement appends a result only when
// it is non-null, so an import inside a block leaves no entry: its statements are collected by the
// parser instead.
class BlockStatement : public StatementOf<NodeKind::BlockStatement> {
public:
    std::vector<std::unique_ptr<Statement>> statements;
};

// A function, or a method of a structure.
class FunctionDefinitionStatement : public StatementOf<NodeKind::FunctionDefinitionStatement> {
public:
    // The body is taken as a BlockStatement, not a plain Statement, so its statement list can be
    // reached without a cast. As with VarDeclaration, isPrivate stays false until it is set from
    // outside.
    FunctionDefinitionStatement(Token name, std::vector<Param> params, std::unique_ptr<BlockStatement> body)
        : name(std::move(name)), params(std::move(params)), body(std::move(body)) {}
    Token name;
    std::vector<Param> params;
    std::unique_ptr<BlockStatement> body;
    bool isPrivate = false;
};

class StructDefinitionStatement : public StatementOf<NodeKind::StructDefinitionStatement> {
public:
    StructDefinitionStatement(Token name, Token parent, bool hasParent,
                              std::vector<std::unique_ptr<VarDeclaration>> fields,
                              std::vector<std::unique_ptr<FunctionDefinitionStatement>> methods)
        : name(std::move(name)), parent(std::move(parent)), hasParent(hasParent),
          fields(std::move(fields)), methods(std::move(methods)) {}
    Token name;
    Token parent;  // a copy of name when no parent is written
    // Test this flag before using parent. With no parent written, parent holds the structure's own
    // name, so following it unchecked would make the structure its own ancestor.
    bool hasParent;
    // Fields and methods are kept in two lists, each in its own order. How the two were
    // interleaved in the source cannot be recovered from this node.
    std::vector<std::unique_ptr<VarDeclaration>> fields;
    std::vector<std::unique_ptr<FunctionDefinitionStatement>> methods;
};

// Unlike StructDefinitionStatement, this node has neither fields nor a parent, and its methods are
// AbstractMethod values held directly in the vector, not owned tree nodes.
class AbstractStructDefinitionStatement : public StatementOf<NodeKind::AbstractStructDefinitionStatement> {
public:
    AbstractStructDefinitionStatement(Token name, std::vector<AbstractMethod> methods)
        : name(std::move(name)), methods(std::move(methods)) {}
    Token name;
    std::vector<AbstractMethod> methods;
};

// An else-if chain is nested, not listed. "if a, else if b, else c" becomes an outer node for a
// whose elseBranch is a second IfStatement for b, and the block c hangs on that second node. A
// walk over the branches therefore has to follow elseBranch to its end.
class IfStatement : public StatementOf<NodeKind::IfStatement> {
public:
    IfStatement(std::unique_ptr<Expression> condition, std::unique_ptr<Statement> thenBranch,
                std::unique_ptr<Statement> elseBranch)
        : condition(std::move(condition)), thenBranch(std::move(thenBranch)), elseBranch(std::move(elseBranch)) {}
    std::unique_ptr<Expression> condition;
    std::unique_ptr<Statement> thenBranch;
    std::unique_ptr<Statement> elseBranch;  // a block, a nested IfStatement, or null
};

class WhileStatement : public StatementOf<NodeKind::WhileStatement> {
public:
    WhileStatement(std::unique_ptr<Expression> condition, std::unique_ptr<BlockStatement> body)
        : condition(std::move(condition)), body(std::move(body)) {}
    std::unique_ptr<Expression> condition;
    std::unique_ptr<BlockStatement> body;
};

// One node serves both a loop over a range and a loop over a collection. Only the iterable
// expression tells them apart, so code that treats them differently has to inspect its kind.
class ForStatement : public StatementOf<NodeKind::ForStatement> {
public:
    ForStatement(Token variable, std::unique_ptr<Expression> iterable, std::unique_ptr<BlockStatement> body)
        : variable(std::move(variable)), iterable(std::move(iterable)), body(std::move(body)) {}
    // Kept as a Token, not a string, so the name's own line stays available for reports.
    Token variable;
    std::unique_ptr<Expression> iterable;
    std::unique_ptr<BlockStatement> body;
};

// Owns both parts through unique_ptr, so it can be moved but not copied. A vector of these has to
// be handed on with std::move, as the SwitchStatement constructor does.
struct CaseBlock {
    std::unique_ptr<Expression> value;
    std::unique_ptr<BlockStatement> body;
};

class SwitchStatement : public StatementOf<NodeKind::SwitchStatement> {
public:
    SwitchStatement(std::unique_ptr<Expression> subject, std::vector<CaseBlock> cases,
                    std::unique_ptr<BlockStatement> defaultBlock)
        : subject(std::move(subject)), cases(std::move(cases)), defaultBlock(std::move(defaultBlock)) {}
    std::unique_ptr<Expression> subject;
    // Arms in the order written, without the default. Since the default is held apart, its
    // position is lost: a default written between arms 1 and 2 gives the same node as one written
    // last.
    std::vector<CaseBlock> cases;
    std::unique_ptr<BlockStatement> defaultBlock;  // may be null
};

class TryCatchStatement : public StatementOf<NodeKind::TryCatchStatement> {
public:
    TryCatchStatement(std::unique_ptr<BlockStatement> tryBlock, std::unique_ptr<BlockStatement> catchBlock,
                      std::string errorName)
        : tryBlock(std::move(tryBlock)), catchBlock(std::move(catchBlock)), errorName(std::move(errorName)) {}
    std::unique_ptr<BlockStatement> tryBlock;
    std::unique_ptr<BlockStatement> catchBlock;
    // The parser fills this in even when the source names no error variable, using its default
    // name.
    std::string errorName;
};

class ReturnStatement : public StatementOf<NodeKind::ReturnStatement> {
public:
    explicit ReturnStatement(std::unique_ptr<Expression> value) : value(std::move(value)) {}
    std::unique_ptr<Expression> value;  // null for a bare return
};

// These nodes have no operands: the node kind alone says what to do.
class BreakStatement : public StatementOf<NodeKind::BreakStatement> {};
class ContinueStatement : public StatementOf<NodeKind::ContinueStatement> {};
class PassStatement : public StatementOf<NodeKind::PassStatement> {};

class PrintStatement : public StatementOf<NodeKind::PrintStatement> {
public:
    explicit PrintStatement(std::vector<std::unique_ptr<Expression>> values) : values(std::move(values)) {}
    // Empty when the source prints an empty pair of parentheses; a consumer must not assume a
    // first value.
    std::vector<std::unique_ptr<Expression>> values;
};

class WaitStatement : public StatementOf<NodeKind::WaitStatement> {
public:
    explicit WaitStatement(std::unique_ptr<Expression> duration) : duration(std::move(duration)) {}
    std::unique_ptr<Expression> duration;  // seconds
};

// Lets an expression stand where a statement is required. Since assignments arrive as expressions,
// this wrapper also carries them, not just calls made for their effect.
class ExpressionStatement : public StatementOf<NodeKind::ExpressionStatement> {
public:
    explicit ExpressionStatement(std::unique_ptr<Expression> expression) : expression(std::move(expression)) {}
    std::unique_ptr<Expression> expression;
};

// The three classes below have generator cases but the parser never builds
// them: assignments arrive as expressions.
class CompoundAssignmentStatement : public StatementOf<NodeKind::CompoundAssignmentStatement> {
public:
    CompoundAssignmentStatement(std::unique_ptr<Expression> target, Token op, std::unique_ptr<Expression> value)
        : target(std::move(target)), op(std::move(op)), value(std::move(value)) {}
    std::unique_ptr<Expression> target;
    Token op;
    std::unique_ptr<Expression> value;
};

// Has a target and an operator but no value: the operator token by itself has to tell the
// direction of the step.
class IncrementStatement : public StatementOf<NodeKind::IncrementStatement> {
public:
    IncrementStatement(std::unique_ptr<Expression> target, Token op) : target(std::move(target)), op(std::move(op)) {}
    std::unique_ptr<Expression> target;
    Token op;
};

class SetStatement : public StatementOf<NodeKind::SetStatement> {
public:
    SetStatement(std::unique_ptr<Expression> target, std::unique_ptr<Expression> value)
        : target(std::move(target)), value(std::move(value)) {}
    std::unique_ptr<Expression> target;
    std::unique_ptr<Expression> value;
};

// "புதுப்பி()": redraw request of a web page.
class SetStateStatement : public StatementOf<NodeKind::SetStateStatement> {};

// The body is a bare statement list, not a BlockStatement. A tree walk that descends only through
// BlockStatement would pass over these statements, so this node needs handling of its own.
class RTDBReadStatement : public StatementOf<NodeKind::RTDBReadStatement> {
public:
    RTDBReadStatement(std::unique_ptr<Expression> path, std::vector<std::unique_ptr<Statement>> body)
        : path(std::move(path)), body(std::move(body)) {}
    std::unique_ptr<Expression> path;
    std::vector<std::unique_ptr<Statement>> body;
};

// Never created; they exist so that the generator's dispatch can name them.
class RTDBUpdateStatement : public StatementOf<NodeKind::RTDBUpdateStatement> {};
class RTDBDeleteStatement : public StatementOf<NodeKind::RTDBDeleteStatement> {};
