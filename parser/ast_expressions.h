// Expression nodes of the core language.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/ast_base.h"

// Literals keep the source text; the generator converts it, so an integer
// too large for 64 bits is its diagnostic, not the parser's.
class NumberLiteral : public ExpressionOf<NodeKind::NumberLiteral> {
public:
    // In value(std::move(value)) the outer name is the member and the inner one the parameter. The
    // constructors below rely on the same rule.
    explicit NumberLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

// Because the value stays text, 1.5 and 1.50 remain different in the tree and in its dump.
class DoubleLiteral : public ExpressionOf<NodeKind::DoubleLiteral> {
public:
    explicit DoubleLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class StringLiteral : public ExpressionOf<NodeKind::StringLiteral> {
public:
    explicit StringLiteral(std::string value) : value(std::move(value)) {}
    // Without quotes added by this class; the dump puts its own around it.
    std::string value;
};

// The value is a string because one letter may need several bytes: a Tamil code point takes three
// in UTF-8, more than a char holds.
class CharLiteral : public ExpressionOf<NodeKind::CharLiteral> {
public:
    explicit CharLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class BooleanLiteral : public ExpressionOf<NodeKind::BooleanLiteral> {
public:
    explicit BooleanLiteral(std::string value) : value(std::move(value)) {}
    // The word as text, not a C++ bool, so a reader has to compare it and cannot test it directly.
    std::string value;
};

// A kind of its own, so a reader tells a percentage from a plain number by nodeKind() and need not
// inspect the text.
class PercentageLiteral : public ExpressionOf<NodeKind::PercentageLiteral> {
public:
    explicit PercentageLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class ColorExpression : public ExpressionOf<NodeKind::ColorExpression> {
public:
    // The conditional names one of the two members, and the text is moved into that one; the other
    // stays empty. With "red" and false, colorName becomes "red" and hexValue remains "".
    ColorExpression(std::string text, bool isHex) : isHex(isHex) {
        (isHex ? hexValue : colorName) = std::move(text);
    }
    std::string hexValue;
    std::string colorName;
    // Says which of the two strings holds the colour; check it before reading either.
    bool isHex;
};

class VariableAccess : public ExpressionOf<NodeKind::VariableAccess> {
public:
    explicit VariableAccess(std::string name) : name(std::move(name)) {}
    std::string name;
};

// The object may be a GetExpression itself, so a.b.c can be held as (. (. a b) c). The member
// token has its own line, while the node's inherited line stays 0 until whoever makes the node
// sets it.
class GetExpression : public ExpressionOf<NodeKind::GetExpression> {
public:
    GetExpression(std::unique_ptr<Expression> object, Token member)
        : object(std::move(object)), member(std::move(member)) {}
    std::unique_ptr<Expression> object;
    Token member;
};

class IndexExpression : public ExpressionOf<NodeKind::IndexExpression> {
public:
    IndexExpression(std::unique_ptr<Expression> object, std::unique_ptr<Expression> index)
        : object(std::move(object)), index(std::move(index)) {}
    std::unique_ptr<Expression> object;
    std::unique_ptr<Expression> index;
};

// The callee is any expression, not just a name: a method call can have a GetExpression there,
// dumped as (call (. a b) 1).
class CallExpression : public ExpressionOf<NodeKind::CallExpression> {
public:
    CallExpression(std::unique_ptr<Expression> callee, std::vector<std::unique_ptr<Expression>> arguments)
        : callee(std::move(callee)), arguments(std::move(arguments)) {}
    std::unique_ptr<Expression> callee;
    std::vector<std::unique_ptr<Expression>> arguments;  // named ones stay where they were written
};

// Being an expression, it can stand among the plain values in CallExpression::arguments. Code that
// matches arguments by position has to look for this kind first.
class NamedArgumentExpression : public ExpressionOf<NodeKind::NamedArgumentExpression> {
public:
    NamedArgumentExpression(std::string name, std::unique_ptr<Expression> value)
        : name(std::move(name)), value(std::move(value)) {}
    std::string name;
    std::unique_ptr<Expression> value;
};

// The generator chooses the operation from op's text.
class BinaryExpression : public ExpressionOf<NodeKind::BinaryExpression> {
public:
    // Operands are given in written order. The node takes ownership of both, so the pointers moved
    // in by the caller are null afterwards.
    BinaryExpression(std::unique_ptr<Expression> left, Token op, std::unique_ptr<Expression> right)
        : left(std::move(left)), op(std::move(op)), right(std::move(right)) {}
    std::unique_ptr<Expression> left;
    Token op;
    std::unique_ptr<Expression> right;
};

// "அல்லது" and "மற்றும்".
class LogicalExpression : public ExpressionOf<NodeKind::LogicalExpression> {
public:
    // Built like BinaryExpression but of another kind, so as<BinaryExpression> gives null for it
    // and a reader must handle both.
    LogicalExpression(std::unique_ptr<Expression> left, Token op, std::unique_ptr<Expression> right)
        : left(std::move(left)), op(std::move(op)), right(std::move(right)) {}
    std::unique_ptr<Expression> left;
    Token op;
    std::unique_ptr<Expression> right;
};

class UnaryExpression : public ExpressionOf<NodeKind::UnaryExpression> {
public:
    UnaryExpression(Token op, std::unique_ptr<Expression> operand) : op(std::move(op)), operand(std::move(operand)) {}
    Token op;
    std::unique_ptr<Expression> operand;
};

// Each part is a node owned here, dumped in the order condition, then, else: (?: c 1 2).
class TernaryExpression : public ExpressionOf<NodeKind::TernaryExpression> {
public:
    TernaryExpression(std::unique_ptr<Expression> condition, std::unique_ptr<Expression> thenValue,
                      std::unique_ptr<Expression> elseValue)
        : condition(std::move(condition)), thenValue(std::move(thenValue)), elseValue(std::move(elseValue)) {}
    std::unique_ptr<Expression> condition;
    std::unique_ptr<Expression> thenValue;
    std::unique_ptr<Expression> elseValue;
};

// Keeps the source's parentheses as a node, so code looking for a particular kind of operand has
// to step through inner.
class GroupingExpression : public ExpressionOf<NodeKind::GroupingExpression> {
public:
    explicit GroupingExpression(std::unique_ptr<Expression> inner) : inner(std::move(inner)) {}
    std::unique_ptr<Expression> inner;
};

// An assignment to a plain name; member and element targets have nodes of their own.
class AssignmentExpression : public ExpressionOf<NodeKind::AssignmentExpression> {
public:
    AssignmentExpression(std::string name, Token op, std::unique_ptr<Expression> value)
        : name(std::move(name)), op(std::move(op)), value(std::move(value)) {}
    std::string name;
    Token op;  // "=" or a compound-assignment word
    std::unique_ptr<Expression> value;
};

// Unlike AssignmentExpression it stores no operator, so a reader finds only the target and the
// value to put there.
class SetMemberExpression : public ExpressionOf<NodeKind::SetMemberExpression> {
public:
    SetMemberExpression(std::unique_ptr<Expression> object, Token member, std::unique_ptr<Expression> value)
        : object(std::move(object)), member(std::move(member)), value(std::move(value)) {}
    std::unique_ptr<Expression> object;
    Token member;
    std::unique_ptr<Expression> value;
};

// The body is a single expression, not a block. Parameters are bare tokens and so lack the
// isMutable mark that Param carries.
class LambdaExpression : public ExpressionOf<NodeKind::LambdaExpression> {
public:
    LambdaExpression(std::vector<Token> params, std::unique_ptr<Expression> body)
        : params(std::move(params)), body(std::move(body)) {}
    std::vector<Token> params;
    std::unique_ptr<Expression> body;
};

// Has no constructor taking elements: the node is made empty and filled afterwards. An empty
// vector is a valid empty list.
class ListLiteral : public ExpressionOf<NodeKind::ListLiteral> {
public:
    std::vector<std::unique_ptr<Expression>> elements;
};

class MapLiteral : public ExpressionOf<NodeKind::MapLiteral> {
public:
    using Entries = std::vector<std::pair<std::string, std::unique_ptr<Expression>>>;
    // Entries must be moved in. A braced list of pairs will not do, as its elements are copied and
    // a unique_ptr cannot be.
    explicit MapLiteral(Entries entries) : entries(std::move(entries)) {}
    Entries entries;  // source order; a repeated key is a further entry
};

class RTDBInsertExpression : public ExpressionOf<NodeKind::RTDBInsertExpression> {
public:
    RTDBInsertExpression(std::unique_ptr<Expression> path, std::unique_ptr<Expression> value)
        : path(std::move(path)), value(std::move(value)) {}
    std::unique_ptr<Expression> path;
    std::unique_ptr<Expression> value;  // a MapLiteral
};

// Separate from RTDBUpdateStatement, which stands under the other root, so a test for one never
// finds the other.
class RTDBUpdateExpression : public ExpressionOf<NodeKind::RTDBUpdateExpression> {
public:
    RTDBUpdateExpression(std::unique_ptr<Expression> path, std::unique_ptr<Expression> value)
        : path(std::move(path)), value(std::move(value)) {}
    std::unique_ptr<Expression> path;
    std::unique_ptr<Expression> value;  // a MapLiteral
};

class RTDBDeleteExpression : public ExpressionOf<NodeKind::RTDBDeleteExpression> {
public:
    explicit RTDBDeleteExpression(std::unique_ptr<Expression> path) : path(std::move(path)) {}
    // An expression, not fixed text, so the path can be computed.
    std::unique_ptr<Expression> path;
};
