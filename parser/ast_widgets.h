// Widget nodes, built by the UI description reader: only the UI reader, the UI generator and the web build see them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/ast_base.h"
#include "parser/unread_setting.h"
#include "parser/widget_kinds.h"

// A generic widget's positional values after its text are stored under this prefix and their number (arg1, arg2 ...):
// no kind draws them, so the generator tells the author.
inline constexpr char kLaterPositionalPrefix[] = "arg";
// A style group's entries are stored under this prefix and their key.
inline constexpr char kStylePrefix[] = "style_";

// How a widget places its children, in row order.
enum class சீரமைப்பு_வகை : int32_t {
    மேல்_இடது = 0,
    மேல்_மையம் = 1,
    மேல்_வலது = 2,
    மைய_இடது = 3,
    மையம் = 4,
    மைய_வலது = 5,
    கீழ்_இடது = 6,
    கீழ்_மையம் = 7,
    கீழ்_வலது = 8,
};

struct TextStyle {
    std::string color = "#000000";
    float fontSize = 16;
    std::string fontWeight = "normal";
    std::string textAlign = "left";
    std::string fontFamily;
    bool footnote = false;
};

struct AnimationNode {
    int32_t line = 0;  // of the word that opens the block
    float duration = 0;
    std::string curve = "linear";
    std::map<std::string, float> numberTargets;
    std::string trigger;
    std::map<std::string, std::string> textTargets;
};

struct ScreenConfig {
    bool fitScreen = true;
    float width = 0;
    float height = 0;
};

// A widget stands in statement slots (children, root widget, block lines) and
// in expression slots (property values, arguments), so it has both roots.
// Its line is the one of its Statement part; the Expression part keeps 0.
// The last constructor argument is a flag the widget reader passes as false;
// nothing reads it.
class WidgetNode : public Statement, public Expression {
public:
    static constexpr NodeKind kKind = NodeKind::WidgetNode;
    // Any widget class: they run from WidgetNode to the last widget class.
    static constexpr bool holdsKind(NodeKind kind) { return isWidgetKind(kind); }
    // Both parts hold the same node kind; either answers.
    NodeKind nodeKind() const { return Statement::nodeKind(); }

    WidgetNode(std::string type, PropertyMap properties, StatementList children,
               சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::மேல்_இடது, bool flag = false)
        : WidgetNode(kKind, std::move(type), std::move(properties), std::move(children), alignment, flag) {}
    std::string type;  // the word written (a kind's alias stays as written)
    WidgetKind kind;   // what the generator draws, told once from the type
    PropertyMap properties;  // style groups arrive as "style_" + key
    StatementList children;  // a conditional child is an IfStatement
    StatementList pressStatements;  // the indented block after "அழுத்தினால்:"
    சீரமைப்பு_வகை alignment;
    TextStyle textStyle;
    std::unique_ptr<AnimationNode> animation;
    std::vector<UnreadSetting> unreadSettings;  // in the order written

protected:
    WidgetNode(NodeKind nodeKind, std::string type, PropertyMap properties, StatementList children,
               சீரமைப்பு_வகை alignment, bool)
        : Statement(nodeKind), Expression(nodeKind), type(std::move(type)), kind(widgetKindOf(this->type)),
          properties(std::move(properties)), children(std::move(children)), alignment(alignment) {}
};

// The base of each widget class with a class of its own.
template <NodeKind Kind>
class WidgetOf : public WidgetNode {
public:
    static constexpr NodeKind kKind = Kind;
    static constexpr bool holdsKind(NodeKind kind) { return kind == Kind; }

protected:
    WidgetOf(std::string type, PropertyMap properties, StatementList children,
             சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::மேல்_இடது, bool flag = false)
        : WidgetNode(Kind, std::move(type), std::move(properties), std::move(children), alignment, flag) {}
};

class HeaderNode : public WidgetOf<NodeKind::HeaderNode> {
public:
    HeaderNode(std::string type, PropertyMap properties, StatementList children, ScreenConfig screen)
        : WidgetOf(std::move(type), std::move(properties), std::move(children)), screen(screen) {}
    ScreenConfig screen;
};

class ColumnNode : public WidgetOf<NodeKind::ColumnNode> {
public:
    explicit ColumnNode(StatementList children, சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::மேல்_இடது)
        : WidgetOf(widgetKindWord(WidgetKind::Column), {}, std::move(children), alignment) {}
};

class RowNode : public WidgetOf<NodeKind::RowNode> {
public:
    explicit RowNode(StatementList children, சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::மேல்_இடது)
        : WidgetOf(widgetKindWord(WidgetKind::Row), {}, std::move(children), alignment) {}
};

// The box's settings live in the property map.
class ContainerNode : public WidgetOf<NodeKind::ContainerNode> {
public:
    explicit ContainerNode(StatementList children, சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::மேல்_இடது,
                           bool flag = false)
        : WidgetOf(widgetKindWord(WidgetKind::Box), {}, std::move(children), alignment, flag) {}
};

class PaddingNode : public WidgetOf<NodeKind::PaddingNode> {
public:
    PaddingNode() : WidgetOf(widgetKindWord(WidgetKind::Padding), {}, {}) {}
    float padding = 0;  // one amount for all four sides
};

class ExpandedNode : public WidgetOf<NodeKind::ExpandedNode> {
public:
    explicit ExpandedNode(StatementList children) : WidgetOf(widgetKindWord(WidgetKind::Expanded), {}, std::move(children)) {}
};

class FlexibleNode : public WidgetOf<NodeKind::FlexibleNode> {
public:
    FlexibleNode(int32_t flex, StatementList children)
        : WidgetOf(widgetKindWord(WidgetKind::Flexible), {}, std::move(children)), flex(flex) {}
    int32_t flex;
};

class GridViewNode : public WidgetOf<NodeKind::GridViewNode> {
public:
    explicit GridViewNode(StatementList children) : WidgetOf(widgetKindWord(WidgetKind::GridView), {}, std::move(children)) {}
};

// The type is the list word written, so that a carousel can be told from a list.
class ListViewNode : public WidgetOf<NodeKind::ListViewNode> {
public:
    ListViewNode(StatementList children, std::string kind)
        : WidgetOf(std::move(kind), {}, std::move(children)) {}
};

class SnackBarNode : public WidgetOf<NodeKind::SnackBarNode> {
public:
    explicit SnackBarNode(StatementList children, bool flag = false)
        : WidgetOf(widgetKindWord(WidgetKind::SnackBar), {}, std::move(children), சீரமைப்பு_வகை::மேல்_இடது, flag) {}
    Statement* content = nullptr;  // one of children, not owned
    std::string background = "#333333";
    int32_t durationMs = 3000;
    std::string entryAnimation = "கீழ்_இருந்து_மேல்";
};
