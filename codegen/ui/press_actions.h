// What a click on a pressable widget does: its statements, handler, anchor and link, run in the frame of the click.
#pragma once

#include <llvm/IR/Value.h>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// The kinds that react to a click; each has its own handler keys and block names. A bar item is a tab or a
// navigation destination, in its bar or alone.
enum class Pressable { Button, TextButton, Box, Image, BarItem };

// The rectangle a box or an image tests for its own press state.
struct PressRectangle {
    llvm::Value* x;
    llvm::Value* y;
    llvm::Value* width;
    llvm::Value* height;
};

// The address a pressable widget opens, or null.
Expression const* findLinkExpression(WidgetNode const* node);
// 1 when the link opens in a new tab (the default), 0 when told otherwise.
int findNewTabFlag(WidgetNode const* node);
bool newTabFlagValue(Expression const* e);

// Whether the widget has anything for a click to do: a handler under one of its kind's keys, press statements, an
// anchor to go to or a link.
bool hasPressActions(WidgetNode const& node, Pressable kind);
// Whether the kind's room runs press actions: every other kind draws nothing a click presses.
bool runsPressActions(WidgetKind kind);
// Whether the widget was written with a handler or press statements, under any handler key.
bool hasWrittenHandler(WidgetNode const& node);

// For the button, the text button and the bar items, which already asked for their press state to draw it.
void emitPressActions(Emitter& g, WidgetNode const& node, Pressable kind, llvm::Value* pressState);
// For the box and the image: the press test over their rectangle is emitted only when there is an action.
void emitPressActions(Emitter& g, WidgetNode const& node, Pressable kind, PressRectangle const& rectangle);

// Ends a widget that tested its press over this rectangle before drawing (a button, a check box, a tab): a click on a
// background it painted since (its mark, its children) is its own press, not swallowed by that background.
void emitPressEnd(Emitter& g, PressRectangle const& rectangle);

}  // namespace irvam_ui
