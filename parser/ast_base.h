// The syntax tree's foundations: the two roots, the records that are not nodes, and VarType.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lexer/token_text.h"
#include "parser/node_arena.h"

// Every concrete node class, one kind each. The widget kinds stay together,
// WidgetNode first: a WidgetNode is any kind of that run.
enum class NodeKind : uint8_t {
    Unnamed,  // a class outside this list (tests make such nodes)
    // Statements.
    VarDeclaration, BlockStatement, FunctionDefinitionStatement, StructDefinitionStatement,
    AbstractStructDefinitionStatement, IfStatement, WhileStatement, ForStatement, SwitchStatement,
    TryCatchStatement, ReturnStatement, BreakStatement, ContinueStatement, PassStatement, PrintStatement,
    WaitStatement, ExpressionStatement, CompoundAssignmentStatement, IncrementStatement, SetStatement,
    SetStateStatement, RTDBReadStatement, RTDBUpdateStatement, RTDBDeleteStatement, WebAppNode,
    DatabaseManagerNode, FirebaseConfigNode, LogicBlockNode, BoxStyleNode, StyleNode,
    // Widgets: statements and expressions at once.
    WidgetNode, HeaderNode, ColumnNode, RowNode, ContainerNode, PaddingNode, ExpandedNode, FlexibleNode,
    GridViewNode, ListViewNode, SnackBarNode,
    // Expressions.
    NumberLiteral, DoubleLiteral, StringLiteral, CharLiteral, BooleanLiteral, PercentageLiteral,
    ColorExpression, VariableAccess, GetExpression, IndexExpression, CallExpression, NamedArgumentExpression,
    BinaryExpression, LogicalExpression, UnaryExpression, TernaryExpression, GroupingExpression,
    AssignmentExpression, SetMemberExpression, LambdaExpression, ListLiteral, MapLiteral,
    RTDBInsertExpression, RTDBUpdateExpression, RTDBDeleteExpression,
};

// Every node class by name, for code that holds nodes by pointer only: the
// generator's declarations, and console code that hands a page node on
// without seeing the widget classes.
class VarDeclaration; class BlockStatement; class FunctionDefinitionStatement; class StructDefinitionStatement;
class AbstractStructDefinitionStatement; class IfStatement; class WhileStatement; class ForStatement;
class SwitchStatement; class TryCatchStatement; class ReturnStatement; class BreakStatement;
class ContinueStatement; class PassStatement; class PrintStatement; class WaitStatement;
class ExpressionStatement; class CompoundAssignmentStatement; class IncrementStatement; class SetStatement;
class SetStateStatement; class RTDBReadStatement; class RTDBUpdateStatement; class RTDBDeleteStatement;
class WebAppNode; class DatabaseManagerNode; class FirebaseConfigNode; class LogicBlockNode; class BoxStyleNode;
class StyleNode;
class WidgetNode; class HeaderNode; class ColumnNode; class RowNode; class ContainerNode; class PaddingNode;
class ExpandedNode; class FlexibleNode; class GridViewNode; class ListViewNode; class SnackBarNode;
class NumberLiteral; class DoubleLiteral; class StringLiteral; class CharLiteral; class BooleanLiteral;
class PercentageLiteral; class ColorExpression; class VariableAccess; class GetExpression; class IndexExpression;
class CallExpression; class NamedArgumentExpression; class BinaryExpression; class LogicalExpression;
class UnaryExpression; class TernaryExpression; class GroupingExpression; class AssignmentExpression;
class SetMemberExpression; class LambdaExpression; class ListLiteral; class MapLiteral;
class RTDBInsertExpression; class RTDBUpdateExpression; class RTDBDeleteExpression;

// The widget kinds, WidgetNode to the last widget class: the only nodes that
// stand under both roots.
constexpr bool isWidgetKind(NodeKind kind) { return kind >= NodeKind::WidgetNode && kind <= NodeKind::SnackBarNode; }

// Nodes carry data and their kind, which each class sets when it is made:
// consumers visit every node of a program, often asking one node for many
// kinds in turn, and comparing a kind costs a small fraction of a dynamic
// cast. The destructor is the one virtual operation of the whole tree. Nodes
// are placed in the node arena.
class Statement : public ArenaPlaced {
public:
    Statement() = default;
    virtual ~Statement() = default;
    NodeKind nodeKind() const { return storedKind; }
    static constexpr bool holdsKind(NodeKind) { return true; }
    int32_t line = 0;  // 0 when no line was recorded

protected:
    explicit Statement(NodeKind kind) : storedKind(kind) {}

private:
    NodeKind storedKind = NodeKind::Unnamed;
};

class Expression : public ArenaPlaced {
public:
    Expression() = default;
    virtual ~Expression() = default;
    NodeKind nodeKind() const { return storedKind; }
    static constexpr bool holdsKind(NodeKind) { return true; }
    int32_t line = 0;

protected:
    explicit Expression(NodeKind kind) : storedKind(kind) {}

private:
    NodeKind storedKind = NodeKind::Unnamed;
};

// The base of each concrete class: `class PrintStatement : public StatementOf<NodeKind::PrintStatement>`.
template <class Root, NodeKind Kind>
class NodeOf : public Root {
public:
    static constexpr NodeKind kKind = Kind;
    static constexpr bool holdsKind(NodeKind kind) { return kind == Kind; }

protected:
    NodeOf() : Root(Kind) {}
};
template <NodeKind Kind>
using StatementOf = NodeOf<Statement, Kind>;
template <NodeKind Kind>
using ExpressionOf = NodeOf<Expression, Kind>;

// The node as the class asked for, or null when it is of another kind. Down
// from a root this compares the kind; across the roots (only widgets stand
// under both) it asks the dynamic type.
template <class Node, class Base>
Node const* as(Base const* node) {
    if constexpr (std::is_base_of_v<Base, Node>) {
        return node && Node::holdsKind(node->nodeKind()) ? static_cast<Node const*>(node) : nullptr;
    } else {
        return dynamic_cast<Node const*>(node);
    }
}

template <class Node, class Base>
Node* as(Base* node) {
    return const_cast<Node*>(as<Node>(static_cast<Base const*>(node)));
}

// The static type a declaration states; there is deliberately no 5.
enum class VarType : int32_t {
    INFER = 0,
    INT = 1,
    DOUBLE = 2,
    STRING = 3,
    BOOL = 4,
    TIME = 6,
    LIST = 7,
    OBJECT = 8,
    MAP = 9,
};

struct Param {
    Token name;
    bool isMutable = false;  // "மாற்று" stood before the name
};

// One method signature of an abstract design.
struct AbstractMethod {
    Token name;
    std::vector<Param> params;
};

// A node's named values (a widget's properties, a web application's settings) and a node's children.
using PropertyMap = std::map<std::string, std::unique_ptr<Expression>>;
using StatementList = std::vector<std::unique_ptr<Statement>>;

// The parsed file: imported files' statements first, then its own.
struct Program {
    std::vector<std::unique_ptr<Statement>> statements;
};

// Moves a node between a statement slot and an expression slot. Only widget
// nodes live under both roots, and their two parts sit at different
// addresses, so the conversion must go through the dynamic type. On a node
// that is not of both kinds the source slot keeps its node and null is returned.
// The kind answers first, as every expression statement passes through here
// and a cross cast compares type names; a class outside the list may be anything.
inline bool mayStandUnderBothRoots(NodeKind kind) { return kind == NodeKind::Unnamed || isWidgetKind(kind); }

inline std::unique_ptr<Statement> intoStatementSlot(std::unique_ptr<Expression>& node) {
    if (!node || !mayStandUnderBothRoots(node->nodeKind())) return nullptr;
    auto* asStatement = dynamic_cast<Statement*>(node.get());
    if (!asStatement) return nullptr;
    node.release();
    return std::unique_ptr<Statement>(asStatement);
}

inline std::unique_ptr<Expression> intoExpressionSlot(std::unique_ptr<Statement>& node) {
    if (!node || !mayStandUnderBothRoots(node->nodeKind())) return nullptr;
    auto* asExpression = dynamic_cast<Expression*>(node.get());
    if (!asExpression) return nullptr;
    node.release();
    return std::unique_ptr<Expression>(asExpression);
}
