// What the button and the text button share: their size, the press test and offset, the button box, the icon, weights,
// children and the order they are drawn in.
#pragma once

#include <string>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_frame.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace button_shared {

// Child widgets of these kinds restyle or label a button; they are never drawn over it.
inline constexpr WidgetKind kTextKind = WidgetKind::Text;
inline constexpr WidgetKind kStyleKind = WidgetKind::ButtonStyle;
// The parser's default text colour, which says nothing about a label's colour.
inline constexpr char kUnsetTextColour[] = "#000000";
// Line height of a label, in sizes of its font.
inline constexpr float kLineHeight = 1.4F;

inline bool startsWith(std::string const& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

inline WidgetNode const* childWidget(std::unique_ptr<Statement> const& child) {
    return dynamic_cast<WidgetNode const*>(child.get());
}

inline WidgetNode const* firstTextChild(WidgetNode const& node) {
    for (auto const& child : node.children)
        if (WidgetNode const* widget = childWidget(child); widget && widget->kind == kTextKind) return widget;
    return nullptr;
}

// A weight property: a whole number as written, the weight words as CSS weights, any
// other text as it is; any other value leaves the weight.
inline void applyWeight(Expression const* value, std::string& weight) {
    if (auto const* number = dynamic_cast<NumberLiteral const*>(value)) {
        weight = number->value;
    } else if (auto const* text = dynamic_cast<StringLiteral const*>(value)) {
        if (text->value == "தடிமனான" || text->value == "bold") weight = "700";
        else if (text->value == "மெலிதான" || text->value == "light") weight = "300";
        else weight = text->value;
    }
}

// A button is as large as its size says, wherever it stands: the room a layout reserves is this size.
struct ButtonSize {
    float width = 0;
    bool widthIsShareOfRoom = false;  // a percentage: the room its layout gives is its width
    float height = 0;
};

// The written width and height (a percentage is a share of the room, measured as 0), else the width its label asks for
// and the height it has unwritten.
template <class LabelledWidth>
ButtonSize buttonSize(WidgetNode const& node, LabelledWidth labelledWidth, float unwrittenHeight) {
    ButtonSize size;
    float width = 0, height = 0;
    size.width = measure::explicitSize(node, setting_rows::ButtonWidth, width)
                     ? width
                     : labelledWidth();
    size.widthIsShareOfRoom = size.width == 0 && extractWidthSpec(&node).hasPercent;
    size.height = measure::explicitSize(node, setting_rows::ButtonHeight, height)
                      ? height
                      : unwrittenHeight;
    return size;
}

// The press state of the button's rectangle, and the y it is drawn at for that state.
struct PressedPlace {
    llvm::Value* state;
    llvm::Value* drawnY;
};

inline PressedPlace emitPressTest(Emitter& g, llvm::Value* x, llvm::Value* y, llvm::Value* width, float height) {
    llvm::Function* press = webRuntimeFunction(g, "irvam_ui_button");
    llvm::Value* state = g.builder.CreateCall(press, {x, y, width, floatConstant(g, height)});
    llvm::Function* offsetOf = webRuntimeFunction(g, "irvam_get_button_offset_y");
    llvm::Value* offset = g.builder.CreateCall(offsetOf, {state});
    return {state, g.builder.CreateFAdd(y, offset)};
}

struct ButtonBox {
    llvm::Value* width;
    float height;
    float radius;
    llvm::Value* background;
    llvm::Value* border;
    float borderWidth;
};

inline void emitDrawButton(Emitter& g, llvm::Value* x, PressedPlace const& place, ButtonBox const& box) {
    llvm::Function* draw =
        webRuntimeFunction(g, "irvam_draw_button");
    g.builder.CreateCall(draw, {x, place.drawnY, box.width, floatConstant(g, box.height),
                                floatConstant(g, box.radius), box.background, box.border,
                                floatConstant(g, box.borderWidth), place.state});
}

// The icon's file: the first of its keys written decides, as a text.
inline std::string iconPathOf(WidgetNode const& node) {
    return readText(node, setting_keys::ButtonIcon, KeysRead::FirstPresent).value_or("");
}

// The icon is a square inset 8 from the top and bottom; a button too low for that gets a 20 icon.
inline float iconSide(float height) { return height - 16 > 0 ? height - 16 : 20; }

inline void emitIcon(Emitter& g, llvm::Value* x, llvm::Value* drawnY, float inset, float height,
                     std::string const& path, std::string const& irName) {
    float side = iconSide(height);
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_image");
    llvm::Value* left = g.builder.CreateFAdd(x, floatConstant(g, inset));
    llvm::Value* top = g.builder.CreateFAdd(drawnY, floatConstant(g, (height - side) * 0.5F));
    g.builder.CreateCall(draw, {left, top, floatConstant(g, side), floatConstant(g, side),
                                floatConstant(g, side * 0.5F), constantText(g, path, irName)});
}

// The width a button is drawn at: its look's, or all of the room it is given when its width is a percentage
// (its layout has taken the percentage of its own room).
inline llvm::Value* drawnWidth(Emitter& g, WidgetPlace const& place, float width, bool shareOfRoom) {
    return shareOfRoom ? place.availableWidth : floatConstant(g, width);
}

// The label's top, so that one line of it sits in the middle of the button.
inline llvm::Value* labelTop(Emitter& g, llvm::Value* drawnY, float height, float size) {
    return g.builder.CreateFAdd(drawnY, floatConstant(g, (height - kLineHeight * size) * 0.5F));
}

// The other child widgets, drawn over the button so that they move with its press; whether there were any.
inline bool renderOverlaidChildren(Emitter& g, WidgetNode const& node, llvm::Value* x, llvm::Value* drawnY,
                                   llvm::Value* width, float height) {
    bool any = false;
    for (auto const& child : node.children) {
        WidgetNode const* widget = childWidget(child);
        if (!widget || widget->kind == kTextKind || widget->kind == kStyleKind) continue;
        g.renderWidgetNode(widget, x, drawnY, width, floatConstant(g, height));
        any = true;
    }
    return any;
}

// What both buttons draw alike: the box with its colours, and the icon.
struct ButtonFace {
    ButtonSize size;
    float radius = 0;
    float borderWidth = 0;
    std::string background;
    Expression const* backgroundExpression = nullptr;  // evaluated each frame, `background` its fallback
    std::string border;
    std::string iconPath;
};

// Where each button draws its own part, and the names of its constant texts in the module.
struct ButtonKind {
    Pressable pressable;
    float iconInset;
    const char* irPrefix;
};

// The press test first, so that everything drawn after it moves with the press: the box, the icon, the label (drawn by
// `drawLabel(x, drawnY, width)`), the other children; then the press actions.
template <class DrawLabel>
void renderButtonFace(Emitter& g, WidgetNode const& node, WidgetPlace const& place, ButtonFace const& face,
                      ButtonKind const& kind, DrawLabel drawLabel) {
    std::string prefix = kind.irPrefix;
    float height = face.size.height;
    llvm::Value* width = drawnWidth(g, place, face.size.width, face.size.widthIsShareOfRoom);
    PressedPlace pressed = emitPressTest(g, place.x, place.y, width, height);
    llvm::Value* background = face.backgroundExpression
                                  ? emitColourValue(g, face.backgroundExpression, face.background)
                                  : constantText(g, face.background, prefix + "_bg");
    llvm::Value* border = constantText(g, face.border, prefix + "_border");
    emitDrawButton(g, place.x, pressed, ButtonBox{width, height, face.radius, background, border, face.borderWidth});
    if (!face.iconPath.empty())
        emitIcon(g, place.x, pressed.drawnY, kind.iconInset, height, face.iconPath, prefix + "_icon");
    drawLabel(place.x, pressed.drawnY, width);
    // The icon and children over the button paint over its press test: a click on them is the button's.
    if (renderOverlaidChildren(g, node, place.x, pressed.drawnY, width, height) || !face.iconPath.empty())
        emitPressEnd(g, PressRectangle{place.x, place.y, width, floatConstant(g, height)});
    emitPressActions(g, node, kind.pressable, pressed.state);
}

}  // namespace button_shared
}  // namespace irvam_ui
