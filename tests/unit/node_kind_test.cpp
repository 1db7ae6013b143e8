// Node kinds: asking a node for a class by its kind answers as its dynamic type does, from either root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "parser/ast.h"
#include "parser/ast_widgets.h"

namespace {

// A class outside the kind list, as tests and tools may make.
struct ForeignStatement : Statement {};

// Each target class asked of the node from the given root agrees with the dynamic cast.
template <class Root, class... Targets>
void expectKindAgreesWithDynamicType(Root const* node, std::string const& made) {
    // Both answers are compared as plain addresses, with null standing for "not of this class".
    // Two nulls therefore count as agreement, and a non-null pair must point at the very same part
    // of the node. The fold below runs this once per target class, so one call can report several
    // disagreements.
    auto check = [&](auto const* answer, auto const* expected, char const* target) {
        EXPECT_EQ(static_cast<void const*>(answer), static_cast<void const*>(expected))
            << made << " asked as " << target;
    };
    (check(as<Targets>(node), dynamic_cast<Targets const*>(node), typeid(Targets).name()), ...);
}

// Callers must name Root themselves. Deduced from a widget pointer it would be WidgetNode, and the
// question would no longer start from one of the two roots.
template <class Root>
void expectEveryWidgetClassAgrees(Root const* node, std::string const& made) {
    // The list mixes widgets with both roots and two plain classes, so it covers the move across
    // to the other root as well as targets that must answer null for a widget.
    expectKindAgreesWithDynamicType<Root, WidgetNode, HeaderNode, ColumnNode, RowNode, ContainerNode, PaddingNode,
                                    ExpandedNode, FlexibleNode, GridViewNode, ListViewNode, SnackBarNode,
                                    Statement, Expression, PassStatement, VariableAccess>(node, made);
}

// Every widget class, and the plain widget, seen from both roots: the two
// parts sit at different addresses, so a wrong offset shows here.
TEST(NodeKind, EveryWidgetClassFromBothRootsAgreesWithItsDynamicType) {
    // The string labels failures. Holding the node as a WidgetNode lets it convert to either root
    // below.
    std::vector<std::pair<std::string, std::unique_ptr<WidgetNode>>> widgets;
    widgets.emplace_back("WidgetNode", std::make_unique<WidgetNode>("உரை", PropertyMap{}, StatementList{}));
    widgets.emplace_back("HeaderNode", std::make_unique<HeaderNode>("தலைமை", PropertyMap{}, StatementList{}, ScreenConfig{}));
    widgets.emplace_back("ColumnNode", std::make_unique<ColumnNode>(StatementList{}));
    widgets.emplace_back("RowNode", std::make_unique<RowNode>(StatementList{}));
    widgets.emplace_back("ContainerNode", std::make_unique<ContainerNode>(StatementList{}));
    widgets.emplace_back("PaddingNode", std::make_unique<PaddingNode>());
    widgets.emplace_back("ExpandedNode", std::make_unique<ExpandedNode>(StatementList{}));
    widgets.emplace_back("FlexibleNode", std::make_unique<FlexibleNode>(2, StatementList{}));
    widgets.emplace_back("GridViewNode", std::make_unique<GridViewNode>(StatementList{}));
    widgets.emplace_back("ListViewNode", std::make_unique<ListViewNode>(StatementList{}, "பட்டியல்_காட்சி"));
    widgets.emplace_back("SnackBarNode", std::make_unique<SnackBarNode>(StatementList{}));
    for (auto const& [made, widget] : widgets) {
        // Both root parts must report one kind; if they differed, the answer to as would depend on
        // which root the caller held.
        EXPECT_EQ(static_cast<Statement const*>(widget.get())->nodeKind(), static_cast<Expression const*>(widget.get())->nodeKind())
            << made;
        // Passing the widget as a Statement pointer moves the address to that part before the
        // question is asked; the next call does the same for the Expression part.
        expectEveryWidgetClassAgrees<Statement>(widget.get(), made + " as a statement");
        expectEveryWidgetClassAgrees<Expression>(widget.get(), made + " as an expression");
    }
}

// A class that is not in the kind list must still be answered correctly, with null for the four
// targets asked of it.
TEST(NodeKind, PlainNodesAndForeignClassesAgreeWithTheirDynamicType) {
    PassStatement pass;
    ForeignStatement foreign;
    // Null children are enough here, since the checks ask for the class and not for the contents.
    IfStatement branch(nullptr, nullptr, nullptr);
    expectKindAgreesWithDynamicType<Statement, PassStatement, IfStatement, WhileStatement, WidgetNode, ColumnNode,
                                    Expression, Statement>(&pass, "PassStatement");
    expectKindAgreesWithDynamicType<Statement, PassStatement, IfStatement, WidgetNode, Expression>(&foreign,
                                                                                                  "a foreign class");
    expectKindAgreesWithDynamicType<Statement, PassStatement, IfStatement, WidgetNode, Expression>(&branch,
                                                                                                  "IfStatement");
    VariableAccess variable("x");
    NumberLiteral number("1");
    // The list gives both nodes one static type, Expression, so typeid on the dereferenced pointer
    // names the real class in a failure message.
    for (Expression const* e : std::initializer_list<Expression const*>{&variable, &number}) {
        expectKindAgreesWithDynamicType<Expression, VariableAccess, NumberLiteral, StringLiteral, WidgetNode,
                                        SnackBarNode, Statement, Expression>(e, typeid(*e).name());
    }
    // A typed null pointer is needed to pick the root. The result must be null both for a class
    // below that root and for the other root.
    Statement const* none = nullptr;
    EXPECT_EQ(as<PassStatement>(none), nullptr);
    EXPECT_EQ(as<Expression>(none), nullptr);
}

}  // namespace
