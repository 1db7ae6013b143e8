// What a click on a pressable widget does: its statements, handler, anchor and link, run in the frame of the click.
#pragma once

#include <llvm/IR/Value.h>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// The four kinds that react to a click; each has its own handler keys and block names.
enum class Pressable { Button, TextButton, Box, Image };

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

// For the button and the text button, which already asked for their press state to draw it.
void emitPressActions(Emitter& g, WidgetNode const& node, Pressable kind, llvm::Value* pressState);
// For the box and the image: the press test over their rectangle is emitted only when there is an action.
void emitPressActions(Emitter& g, WidgetNode const& node, Pressable kind, PressRectangle const& rectangle);

// Ends a widget that tested its press over this rectangle before drawing (a button, a check box, a tab): a click on a
// background it painted since (its mark, its children) is its own press, not swallowed by that background.
void emitPressEnd(Emitter& g, PressRectangle const& rectangle);

}  // namespace irvam_ui
