// What the button and the text button share: the press test and offset, the button box, the icon, weights and children.
#pragma once

#include <string>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace button_shared {

// Child widgets of these kinds restyle or label a button; they are never drawn over it.
inline constexpr WidgetKind kTextKind = WidgetKind::Text;
inline constexpr WidgetKind kStyleKind = WidgetKind::ButtonStyle;
inline constexpr char kStylePrefix[] = "style_";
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

// The press state of the button's rectangle, and the y it is drawn at for that state.
struct PressedPlace {
    llvm::Value* state;
    llvm::Value* drawnY;
};

inline PressedPlace emitPressTest(LLVMGenerator& g, llvm::Value* x, llvm::Value* y, llvm::Value* width, float height) {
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

inline void emitDrawButton(LLVMGenerator& g, llvm::Value* x, PressedPlace const& place, ButtonBox const& box) {
    llvm::Function* draw =
        webRuntimeFunction(g, "irvam_draw_button");
    g.builder.CreateCall(draw, {x, place.drawnY, box.width, floatConstant(g, box.height),
                                floatConstant(g, box.radius), box.background, box.border,
                                floatConstant(g, box.borderWidth), place.state});
}

// The icon is a square inset 8 from the top and bottom; a button too low for that gets a 20 icon.
inline float iconSide(float height) { return height - 16 > 0 ? height - 16 : 20; }

inline void emitIcon(LLVMGenerator& g, llvm::Value* x, llvm::Value* drawnY, float inset, float height,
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
inline llvm::Value* drawnWidth(LLVMGenerator& g, WidgetPlace const& place, float width, bool shareOfRoom) {
    return shareOfRoom ? place.availableWidth : floatConstant(g, width);
}

// The label's top, so that one line of it sits in the middle of the button.
inline llvm::Value* labelTop(LLVMGenerator& g, llvm::Value* drawnY, float height, float size) {
    return g.builder.CreateFAdd(drawnY, floatConstant(g, (height - kLineHeight * size) * 0.5F));
}

// The other child widgets, drawn over the button so that they move with its press.
inline void renderOverlaidChildren(LLVMGenerator& g, WidgetNode const& node, llvm::Value* x, llvm::Value* drawnY,
                                   llvm::Value* width, float height) {
    for (auto const& child : node.children) {
        WidgetNode const* widget = childWidget(child);
        if (!widget || widget->kind == kTextKind || widget->kind == kStyleKind) continue;
        g.renderWidgetNode(widget, x, drawnY, width, floatConstant(g, height));
    }
}

}  // namespace button_shared
}  // namespace irvam_ui
