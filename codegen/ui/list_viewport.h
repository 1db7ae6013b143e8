// The scrolling viewport that list views and grids share: its id and the runtime's vertical begin and end calls.
#pragma once

#include <cstdint>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// The runtime keeps a list's scroll offset under this id. The node's address
// is fixed for one build and differs between nodes; the top bit is cleared so
// that the id is never negative.
inline int32_t listViewId(WidgetNode const& node) {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(&node) & 0x7FFFFFFFu);
}

// One viewport's rectangle and the length of what scrolls inside it; the
// begin and end calls of one viewport are given the same values.
struct Viewport {
    int32_t id;
    llvm::Value* x;
    llvm::Value* y;
    llvm::Value* width;
    llvm::Value* height;
    llvm::Value* contentLength;
};

// Opens a vertical viewport; the result is its scroll offset this frame.
inline llvm::Value* emitVerticalViewportBegin(Emitter& g, Viewport const& v) {
    llvm::Function* begin = webRuntimeFunction(g, "irvam_ui_listview_begin");
    return g.builder.CreateCall(begin, {g.builder.getInt32(v.id), v.x, v.y, v.width, v.height, v.contentLength});
}

inline void emitVerticalViewportEnd(Emitter& g, Viewport const& v) {
    llvm::Function* end = webRuntimeFunction(g, "irvam_ui_listview_end");
    g.builder.CreateCall(end, {g.builder.getInt32(v.id), v.x, v.y, v.width, v.height, v.contentLength});
}

}  // namespace irvam_ui
