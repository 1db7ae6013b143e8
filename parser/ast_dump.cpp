// The tree dump used by the tests: a plain-text picture of every node class.
#include "parser/ast_dump.h"

#include <sstream>

#include "parser/ast.h"
#include "parser/ui/ui_dump.h"

namespace {

// Calls dumpExpression, which calls back here for each child, so the two walk a tree together. A
// null child becomes "<null>" here, and callers can pass an absent node unchecked.
std::string text(Expression const* expression) { return expression ? dumpExpression(*expression) : "<null>"; }

// Every item is preceded by a space, so the result can follow a head word directly: "print" and
// the values 1 and 2 give "print 1 2". No items give an empty string and so no stray space.
std::string joined(std::vector<std::unique_ptr<Expression>> const& expressions) {
    std::string out;
    for (auto const& expression : expressions) out += " " + text(expression.get());
    return out;
}

// Gives "()" for no parameters. For a and a mutable b it gives "(a மாற்று b)".
std::string paramList(std::vector<Param> const& params) {
    std::string out = "(";
    for (size_t i = 0; i < params.size(); ++i) {
        // The index decides the separator, so only the first parameter goes without a space. One
        // operand must be a std::string, as two bare literals cannot be joined with +.
        out += (i ? " " : "") + std::string(params[i].isMutable ? "மாற்று " : "") + params[i].name.text;
    }
    return out + ")";
}

// Takes a reference, while the template of the same name in parser/ast_base.h takes a pointer, so
// the argument alone decides which one a call reaches.
template <class Node>
Node const* as(Expression const& expression) {
    // The cast is made on the address because a failed pointer cast yields null, which the chain
    // of tests in dumpExpression relies on. A failed reference cast would throw.
    return dynamic_cast<Node const*>(&expression);
}

// Collects the lines of one dump. The statement is offered to the web writer, then to
// writeDefinition, writeControl and writeSimple in turn. Each of the first three answers false for
// a class it does not know, and writeSimple always writes a line.
class StatementWriter {
public:
    std::string result() const { return out.str(); }

    void write(Statement const* statement, int depth) {
        // A missing statement still takes a line at its own depth, so it shows in a comparison
        // instead of vanishing.
        if (!statement) return line(depth, "<null>");
        if (std::string web; writeWebNode(*statement, depth, web)) {
            // The web text goes out as it came, without passing through line(). Indentation and
            // line ends are therefore writeWebNode's business, which is why it is given the depth.
            out << web;
            return;
        }
        if (!writeDefinition(*statement, depth) && !writeControl(*statement, depth)) writeSimple(*statement, depth);
    }

    // Writes a body without a line for the block itself. A lone statement and a block holding just
    // that statement therefore give the same text, and an empty block gives none. A null body
    // fails the cast and reaches write, which prints "<null>".
    void writeBlock(Statement const* block, int depth) {
        auto const* asBlock = dynamic_cast<BlockStatement const*>(block);
        if (!asBlock) return write(block, depth);
        for (auto const& statement : asBlock->statements) write(statement.get(), depth);
    }

private:
    std::ostringstream out;

    // Two spaces per level, so depth 2 indents by four. Depth starts at 0 and only grows, which
    // keeps the count from going negative.
    void line(int depth, std::string const& content) { out << std::string(depth * 2, ' ') << content << "\n"; }

    // Returns false before anything is written, so the next writer can try the same statement
    // without leaving a partial line.
    bool writeDefinition(Statement const& statement, int depth) {
        if (auto const* function = dynamic_cast<FunctionDefinitionStatement const*>(&statement)) {
            line(depth, std::string(function->isPrivate ? "private " : "") + "function " + function->name.text +
                            paramList(function->params));
            writeBlock(function->body.get(), depth + 1);
        } else if (auto const* structure = dynamic_cast<StructDefinitionStatement const*>(&statement)) {
            line(depth, "struct " + structure->name.text +
                            (structure->hasParent ? " parent " + structure->parent.text : ""));
            // Fields come before methods, whatever order they had in the source, since the node
            // keeps them in two lists. Both go through write, so a method looks like any function,
            // one level deeper.
            for (auto const& field : structure->fields) write(field.get(), depth + 1);
            for (auto const& method : structure->methods) write(method.get(), depth + 1);
        } else if (auto const* design = dynamic_cast<AbstractStructDefinitionStatement const*>(&statement)) {
            line(depth, "design " + design->name.text);
            for (auto const& method : design->methods) line(depth + 1, method.name.text + paramList(method.params));
        } else if (auto const* declaration = dynamic_cast<VarDeclaration const*>(&statement)) {
            // The type is printed as its VarType number: an INT declaration x with the value 5
            // reads "field x type 1 = 5". Renumbering VarType would change the dumps. Without an
            // initializer the line ends in "= <null>".
            line(depth, std::string(declaration->isPrivate ? "private " : "") + "field " + declaration->name +
                            " type " + std::to_string(static_cast<int>(declaration->varType)) + " = " +
                            text(declaration->initializer.get()));
        } else {
            return false;
        }
        return true;
    }

    bool writeControl(Statement const& statement, int depth) {
        if (auto const* ifStatement = dynamic_cast<IfStatement const*>(&statement)) {
            line(depth, "if " + text(ifStatement->condition.get()));
            writeBlock(ifStatement->thenBranch.get(), depth + 1);
            // The "else" line appears only when there is a branch. When that branch is itself an
            // if, it is written one level deeper, so a chain of them steps further right with each
            // link.
            if (ifStatement->elseBranch) {
                line(depth, "else");
                writeBlock(ifStatement->elseBranch.get(), depth + 1);
            }
        } else if (auto const* loop = dynamic_cast<WhileStatement const*>(&statement)) {
            line(depth, "while " + text(loop->condition.get()));
            writeBlock(loop->body.get(), depth + 1);
        } else if (auto const* forEach = dynamic_cast<ForStatement const*>(&statement)) {
            line(depth, "for " + forEach->variable.text + " in " + text(forEach->iterable.get()));
            writeBlock(forEach->body.get(), depth + 1);
        } else if (auto const* switchStatement = dynamic_cast<SwitchStatement const*>(&statement)) {
            line(depth, "switch " + text(switchStatement->subject.get()));
            for (auto const& arm : switchStatement->cases) {
                // Arms sit one level below the switch and their bodies two, which keeps a body
                // apart from the next "case" line.
                line(depth + 1, "case " + text(arm.value.get()));
                writeBlock(arm.body.get(), depth + 2);
            }
            if (switchStatement->defaultBlock) {
                line(depth + 1, "default");
                writeBlock(switchStatement->defaultBlock.get(), depth + 2);
            }
        } else if (auto const* tryCatch = dynamic_cast<TryCatchStatement const*>(&statement)) {
            line(depth, "try");
            writeBlock(tryCatch->tryBlock.get(), depth + 1);
            line(depth, "catch " + tryCatch->errorName);
            writeBlock(tryCatch->catchBlock.get(), depth + 1);
        } else if (auto const* block = dynamic_cast<BlockStatement const*>(&statement)) {
            line(depth, "block");
            // This must be writeBlock, which unwraps the statements. Passing the block to write
            // would lead back to this branch without end.
            writeBlock(block, depth + 1);
        } else if (auto const* read = dynamic_cast<RTDBReadStatement const*>(&statement)) {
            line(depth, "rtdb-read " + text(read->path.get()));
            for (auto const& handler : read->body) write(handler.get(), depth + 1);
        } else {
            return false;
        }
        return true;
    }

    // The last writer in the chain, hence no result to return. A class that no writer knows gets a
    // marker line, so the dump still shows that a statement stood there.
    void writeSimple(Statement const& statement, int depth) {
        if (auto const* print = dynamic_cast<PrintStatement const*>(&statement)) {
            line(depth, "print" + joined(print->values));
        } else if (auto const* expression = dynamic_cast<ExpressionStatement const*>(&statement)) {
            line(depth, "expr " + text(expression->expression.get()));
        } else if (auto const* wait = dynamic_cast<WaitStatement const*>(&statement)) {
            line(depth, "wait " + text(wait->duration.get()));
        } else if (auto const* ret = dynamic_cast<ReturnStatement const*>(&statement)) {
            // A return without a value prints the bare word, not "return <null>", because here a
            // null value is a normal form.
            line(depth, ret->value ? "return " + text(ret->value.get()) : "return");
        } else if (dynamic_cast<BreakStatement const*>(&statement)) {
            line(depth, "break");
        } else if (dynamic_cast<ContinueStatement const*>(&statement)) {
            line(depth, "continue");
        } else if (dynamic_cast<PassStatement const*>(&statement)) {
            line(depth, "pass");
        } else if (dynamic_cast<SetStateStatement const*>(&statement)) {
            line(depth, "refresh");
        } else {
            line(depth, "<unknown statement>");
        }
    }
};

}  // namespace

// Tries the classes in order and returns at the first match. Operators come first inside
// parentheses, so nesting is visible without precedence rules. Marks separate literals with equal
// text: 1 is "1" as a number, "dbl:1" as a double and "pct:1" as a percentage.
std::string dumpExpression(Expression const& e) {
    if (auto const* n = as<NumberLiteral>(e)) return n->value;
    if (auto const* n = as<DoubleLiteral>(e)) return "dbl:" + n->value;
    if (auto const* n = as<StringLiteral>(e)) return "\"" + n->value + "\"";
    if (auto const* n = as<CharLiteral>(e)) return "'" + n->value + "'";
    if (auto const* n = as<BooleanLiteral>(e)) return "bool:" + n->value;
    if (auto const* n = as<PercentageLiteral>(e)) return "pct:" + n->value;
    if (auto const* n = as<ColorExpression>(e)) return n->isHex ? "(color " + n->hexValue + ")" : "(colorname " + n->colorName + ")";
    if (auto const* n = as<VariableAccess>(e)) return n->name;
    if (auto const* n = as<GetExpression>(e)) return "(. " + text(n->object.get()) + " " + n->member.text + ")";
    if (auto const* n = as<IndexExpression>(e)) return "([] " + text(n->object.get()) + " " + text(n->index.get()) + ")";
    if (auto const* n = as<CallExpression>(e)) return "(call " + text(n->callee.get()) + joined(n->arguments) + ")";
    if (auto const* n = as<NamedArgumentExpression>(e)) return "(named " + n->name + " " + text(n->value.get()) + ")";
    if (auto const* n = as<BinaryExpression>(e))
        return "(bin " + n->op.text + " " + text(n->left.get()) + " " + text(n->right.get()) + ")";
    if (auto const* n = as<LogicalExpression>(e))
        return "(logic " + n->op.text + " " + text(n->left.get()) + " " + text(n->right.get()) + ")";
    if (auto const* n = as<UnaryExpression>(e)) return "(unary " + n->op.text + " " + text(n->operand.get()) + ")";
    if (auto const* n = as<TernaryExpression>(e))
        return "(?: " + text(n->condition.get()) + " " + text(n->thenValue.get()) + " " + text(n->elseValue.get()) + ")";
    // Source parentheses stay visible: a grouped 1 prints "(group 1)", a plain one "1".
    if (auto const* n = as<GroupingExpression>(e)) return "(group " + text(n->inner.get()) + ")";
    if (auto const* n = as<AssignmentExpression>(e))
        return "(assign " + n->name + " " + n->op.text + " " + text(n->value.get()) + ")";
    if (auto const* n = as<SetMemberExpression>(e))
        return "(setmember " + text(n->object.get()) + " " + n->member.text + " " + text(n->value.get()) + ")";
    if (auto const* n = as<LambdaExpression>(e)) {
        std::string params;
        for (auto const& param : n->params) params += (params.empty() ? "" : " ") + param.text;
        return "(lambda (" + params + ") " + text(n->body.get()) + ")";
    }
    if (auto const* n = as<ListLiteral>(e)) {
        std::string inner = joined(n->elements);
        // Drops the space that joined puts first, so 1 and 2 print as "[1 2]". The empty case must
        // be kept apart, since substr(1) on an empty string throws std::out_of_range.
        return "[" + (inner.empty() ? inner : inner.substr(1)) + "]";
    }
    if (auto const* n = as<MapLiteral>(e)) {
        std::string inner;
        // Entries print in stored order, as in "{a: 1, b: 2}", and a repeated key prints each time
        // it occurs.
        for (auto const& [key, value] : n->entries) inner += (inner.empty() ? "" : ", ") + key + ": " + text(value.get());
        return "{" + inner + "}";
    }
    if (auto const* n = as<RTDBInsertExpression>(e)) return "(rtdb-insert " + text(n->path.get()) + " " + text(n->value.get()) + ")";
    if (auto const* n = as<RTDBUpdateExpression>(e)) return "(rtdb-update " + text(n->path.get()) + " " + text(n->value.get()) + ")";
    if (auto const* n = as<RTDBDeleteExpression>(e)) return "(rtdb-delete " + text(n->path.get()) + ")";
    // Widgets are asked last, after the core expression classes. The text is returned only when
    // writeWidgetInline reports that it took the node.
    if (std::string widget; writeWidgetInline(e, widget)) return widget;
    return "<unknown expression>";
}

// Starts at depth 0. The text ends with a newline, which an expected string has to include.
std::string dumpStatement(Statement const& statement) {
    StatementWriter writer;
    writer.write(&statement, 0);
    return writer.result();
}

// One writer serves all statements, so their lines gather in one stream in program order. An empty
// program gives an empty string.
std::string dumpProgram(Program const& program) {
    StatementWriter writer;
    for (auto const& statement : program.statements) writer.write(statement.get(), 0);
    return writer.result();
}
