// The scrolling viewport that list views and grids share: its id and the runtime's vertical begin and end calls.
#pragma once

#include <cstdint>
#include <map>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// The runtime keeps a list's scroll offset under this id. Ids are counted in the order the lists are
// first emitted in this build, so that two builds of one source give the same bytes and no two lists
// share an id; a list emitted twice keeps its first id.
struct ListViewIds {
    std::map<WidgetNode const*, int32_t> byNode;
};

inline int32_t listViewId(Emitter& g, WidgetNode const& node) {
    ListViewIds& ids = g.roomState<ListViewIds>();
    auto found = ids.byNode.find(&node);
    if (found != ids.byNode.end()) return found->second;
    int32_t id = static_cast<int32_t>(ids.byNode.size()) + 1;
    ids.byNode.emplace(&node, id);
    return id;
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
