// Expression nodes of the core language.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/ast_base.h"

// Literals keep the source text; the generator converts it, so an integer
// too large for 64 bits is its diagnostic, not the parser's.
class NumberLiteral : public Expression {
public:
    explicit NumberLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class DoubleLiteral : public Expression {
public:
    explicit DoubleLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class StringLiteral : public Expression {
public:
    explicit StringLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class CharLiteral : public Expression {
public:
    explicit CharLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class BooleanLiteral : public Expression {
public:
    explicit BooleanLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class PercentageLiteral : public Expression {
public:
    explicit PercentageLiteral(std::string value) : value(std::move(value)) {}
    std::string value;
};

class ColorExpression : public Expression {
public:
    ColorExpression(std::string text, bool isHex) : isHex(isHex) {
        (isHex ? hexValue : colorName) = std::move(text);
    }
    std::string hexValue;
    std::string colorName;
    bool isHex;
};

class VariableAccess : public Expression {
public:
    explicit VariableAccess(std::string name) : name(std::move(name)) {}
    std::string name;
};

class GetExpression : public Expression {
public:
    GetExpression(std::unique_ptr<Expression> object, Token member)
        : object(std::move(object)), member(std::move(member)) {}
    std::unique_ptr<Expression> object;
    Token member;
};

class IndexExpression : public Expression {
public:
    IndexExpression(std::unique_ptr<Expression> object, std::unique_ptr<Expression> index)
        : object(std::move(object)), index(std::move(index)) {}
    std::unique_ptr<Expression> object;
    std::unique_ptr<Expression> index;
};

class CallExpression : public Expression {
public:
    CallExpression(std::unique_ptr<Expression> callee, std::vector<std::unique_ptr<Expression>> arguments)
        : callee(std::move(callee)), arguments(std::move(arguments)) {}
    std::unique_ptr<Expression> callee;
    std::vector<std::unique_ptr<Expression>> arguments;  // named ones stay where they were written
};

class NamedArgumentExpression : public Expression {
public:
    NamedArgumentExpression(std::string name, std::unique_ptr<Expression> value)
        : name(std::move(name)), value(std::move(value)) {}
    std::string name;
    std::unique_ptr<Expression> value;
};

// The generator chooses the operation from op's text.
class BinaryExpression : public Expression {
public:
    BinaryExpression(std::unique_ptr<Expression> left, Token op, std::unique_ptr<Expression> right)
        : left(std::move(left)), op(std::move(op)), right(std::move(right)) {}
    std::unique_ptr<Expression> left;
    Token op;
    std::unique_ptr<Expression> right;
};

// "அல்லது" and "மற்றும்".
class LogicalExpression : public Expression {
public:
    LogicalExpression(std::unique_ptr<Expression> left, Token op, std::unique_ptr<Expression> right)
        : left(std::move(left)), op(std::move(op)), right(std::move(right)) {}
    std::unique_ptr<Expression> left;
    Token op;
    std::unique_ptr<Expression> right;
};

class UnaryExpression : public Expression {
public:
    UnaryExpression(Token op, std::unique_ptr<Expression> operand) : op(std::move(op)), operand(std::move(operand)) {}
    Token op;
    std::unique_ptr<Expression> operand;
};

class TernaryExpression : public Expression {
public:
    TernaryExpression(std::unique_ptr<Expression> condition, std::unique_ptr<Expression> thenValue,
                      std::unique_ptr<Expression> elseValue)
        : condition(std::move(condition)), thenValue(std::move(thenValue)), elseValue(std::move(elseValue)) {}
    std::unique_ptr<Expression> condition;
    std::unique_ptr<Expression> thenValue;
    std::unique_ptr<Expression> elseValue;
};

class GroupingExpression : public Expression {
public:
    explicit GroupingExpression(std::unique_ptr<Expression> inner) : inner(std::move(inner)) {}
    std::unique_ptr<Expression> inner;
};

// An assignment to a plain name; member and element targets have nodes of their own.
class AssignmentExpression : public Expression {
public:
    AssignmentExpression(std::string name, Token op, std::unique_ptr<Expression> value)
        : name(std::move(name)), op(std::move(op)), value(std::move(value)) {}
    std::string name;
    Token op;  // "=" or a compound-assignment word
    std::unique_ptr<Expression> value;
};

class SetMemberExpression : public Expression {
public:
    SetMemberExpression(std::unique_ptr<Expression> object, Token member, std::unique_ptr<Expression> value)
        : object(std::move(object)), member(std::move(member)), value(std::move(value)) {}
    std::unique_ptr<Expression> object;
    Token member;
    std::unique_ptr<Expression> value;
};

class LambdaExpression : public Expression {
public:
    LambdaExpression(std::vector<Token> params, std::unique_ptr<Expression> body)
        : params(std::move(params)), body(std::move(body)) {}
    std::vector<Token> params;
    std::unique_ptr<Expression> body;
};

class ListLiteral : public Expression {
public:
    std::vector<std::unique_ptr<Expression>> elements;
};

class MapLiteral : public Expression {
public:
    using Entries = std::vector<std::pair<std::string, std::unique_ptr<Expression>>>;
    explicit MapLiteral(Entries entries) : entries(std::move(entries)) {}
    Entries entries;  // source order; a repeated key is a further entry
};

class RTDBInsertExpression : public Expression {
public:
    RTDBInsertExpression(std::unique_ptr<Expression> path, std::unique_ptr<Expression> value)
        : path(std::move(path)), value(std::move(value)) {}
    std::unique_ptr<Expression> path;
    std::unique_ptr<Expression> value;  // a MapLiteral
};

class RTDBUpdateExpression : public Expression {
public:
    RTDBUpdateExpression(std::unique_ptr<Expression> path, std::unique_ptr<Expression> value)
        : path(std::move(path)), value(std::move(value)) {}
    std::unique_ptr<Expression> path;
    std::unique_ptr<Expression> value;  // a MapLiteral
};

class RTDBDeleteExpression : public Expression {
public:
    explicit RTDBDeleteExpression(std::unique_ptr<Expression> path) : path(std::move(path)) {}
    std::unique_ptr<Expression> path;
};
