// What the newer widget kinds share: their room from the same estimate their layout reserves, their typed settings, their children laid down a column.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/ui/settings.h"
#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// The rectangle a widget draws in: its width from a percentage of the room or
// its width estimate (never more than the room), its height from its height
// estimate, the very figures a column or row reserves for it. An estimate of 0
// takes the room.
struct Room {
    llvm::Value* x;
    llvm::Value* y;
    llvm::Value* width;
    llvm::Value* height;
};
Room ownRoom(Emitter& g, WidgetNode const& node, WidgetPlace const& place);
// That width alone, in a room this wide.
llvm::Value* widthInRoom(Emitter& g, WidgetNode const& node, llvm::Value* roomWidth);
// The rectangle moved in by the same amount on every side.
Room inset(Emitter& g, Room const& room, float by);

// The children drawn down the rectangle as a column (the node's spacing and alignment apply).
void renderChildrenDown(Emitter& g, WidgetNode const& node, Room const& room, int32_t number);
// The height and width the children take laid down a column (0 without children).
float childrenDownHeight(WidgetNode const& node);
float childrenWidestWidth(WidgetNode const& node);

// The inner distances the panel kinds keep around their children: drawing and estimates read the same figures.
namespace panel {
constexpr float kCardPadding = 12;
constexpr float kSnackBarPadding = 12;
constexpr float kPagePadding = 0;  // a page is a column: its children reach its edges
constexpr float kBadgePadding = 4;
constexpr float kListItemInset = 16;
constexpr float kListItemTop = 8;
constexpr float kListItemTitleLine = 22;
constexpr float kListItemSecondLine = 20;
constexpr float kListItemBottom = 8;
}  // namespace panel

// The expandable list's parts: its header, and its written items shown when it is written open.
namespace expandable {
constexpr float kHeader = 44;
constexpr float kGap = 6;
constexpr float kItem = 38;
constexpr float kItemsPadding = 16;
// The items' texts when the list is written open (a truth literal), else none.
std::vector<std::string> writtenItems(WidgetNode const& node);
}  // namespace expandable

// One text drawn in a rectangle: left-aligned from its left edge, or centred, vertically in the middle.
void emitLabel(Emitter& g, Room const& room, std::string const& text, std::string const& colour, float size,
               bool centred, std::string const& weight = "400");
// The same with a text the frame makes (a count read from a variable).
void emitLabel(Emitter& g, Room const& room, llvm::Value* text, std::string const& colour, float size, bool centred,
               std::string const& weight = "400");

}  // namespace irvam_ui
