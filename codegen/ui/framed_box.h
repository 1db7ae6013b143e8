// The framed box that text fields, dialogs and the newer widget kinds paint.
#pragma once

#include <string>

#include "codegen/ui/settings.h"
#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// One irvam_draw_box call: the radius and border width are known at compile
// time, the two colours are constant texts.
void emitDrawBox(Emitter& g, llvm::Value* x, llvm::Value* y, llvm::Value* width, llvm::Value* height,
                 float radius, float borderWidth, std::string const& background, std::string const& border);

// The rectangle and paint of a framed box, as text fields and dialogs write them.
struct FrameLook {
    float width;
    float height;
    float radius;
    std::string background;
    std::string border;  // empty: the runtime strokes no border
    float borderWidth;
};

// The frame's settings over the look's defaults: the size, radius and paint keys (and these background
// keys), each setting's keys deciding as `numbers` or `colours` says.
void readFrameLook(WidgetNode const& node, std::initializer_list<const char*> backgroundKeys, KeysRead numbers,
                   KeysRead colours, FrameLook& look);

}  // namespace irvam_ui
