// The syntax tree's foundations: the two roots, the records that are not nodes, and VarType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lexer/token.h"
#include "parser/node_arena.h"

// Nodes carry data only; consumers tell kinds apart by dynamic type, so the
// destructor is the one virtual operation of the whole tree. Nodes are placed
// in the node arena.
class Statement : public ArenaPlaced {
public:
    virtual ~Statement() = default;
    int32_t line = 0;  // 0 when no line was recorded
};

class Expression : public ArenaPlaced {
public:
    virtual ~Expression() = default;
    int32_t line = 0;
};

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

// The parsed file: imported files' statements first, then its own.
struct Program {
    std::vector<std::unique_ptr<Statement>> statements;
};

// Moves a node between a statement slot and an expression slot. Only widget
// nodes live under both roots, and their two parts sit at different
// addresses, so the conversion must go through the dynamic type. On a node
// that is not of both kinds the source slot keeps its node and null is returned.
inline std::unique_ptr<Statement> intoStatementSlot(std::unique_ptr<Expression>& node) {
    auto* asStatement = dynamic_cast<Statement*>(node.get());
    if (!asStatement) return nullptr;
    node.release();
    return std::unique_ptr<Statement>(asStatement);
}

inline std::unique_ptr<Expression> intoExpressionSlot(std::unique_ptr<Statement>& node) {
    auto* asExpression = dynamic_cast<Expression*>(node.get());
    if (!asExpression) return nullptr;
    node.release();
    return std::unique_ptr<Expression>(asExpression);
}
