// The dropdown: its children form the open menu, placed below the dropdown's own room and aligned to one of its edges.
#include <string>
#include <vector>

#include <llvm/IR/IRBuilder.h>

#include "codegen/ui/framed_box.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*>& kGapKeys = setting_keys::DropdownGap;
const std::initializer_list<const char*>& kAlignKeys = setting_keys::DropdownAlign;
constexpr float kDefaultGap = 8;
const char* const kDefaultAlignWord = "வலது";
// A menu item that says nothing of its size gets a usual menu's.
constexpr float kWidthWithoutEstimate = 320;
constexpr float kHeightWithoutEstimate = 400;
// A right-aligned menu wider than the room left of it keeps this margin from the page's left edge.
constexpr float kLeftMargin = 8;

enum class MenuAlignment { Left, Centre, Right };
struct AlignmentWord {
    const char* word;
    MenuAlignment alignment;
};
// Every other word, the empty one included, means left.
const AlignmentWord kAlignmentWords[] = {
    {"வலது", MenuAlignment::Right},   {"right", MenuAlignment::Right},   {"Right", MenuAlignment::Right},
    {"மையம்", MenuAlignment::Centre}, {"center", MenuAlignment::Centre}, {"Center", MenuAlignment::Centre},
};

MenuAlignment alignmentOf(std::string const& word) {
    for (AlignmentWord const& row : kAlignmentWords)
        if (word == row.word) return row.alignment;
    return MenuAlignment::Left;
}

float gapOf(WidgetNode const& node) {
    return readNumber(node, kGapKeys, NumberForm::WholeOrDecimal, KeysRead::FirstPresent).value_or(kDefaultGap);
}

MenuAlignment menuAlignmentOf(WidgetNode const& node) {
    auto value = firstPresent(node, kAlignKeys);
    return alignmentOf(value ? extractStaticText(*value) : kDefaultAlignWord);
}

llvm::Value* itemLeft(Emitter& g, WidgetPlace const& place, MenuAlignment alignment, float itemWidth) {
    llvm::Value* width = floatConstant(g, itemWidth);
    switch (alignment) {
        case MenuAlignment::Right: {
            llvm::Value* left = g.builder.CreateFSub(g.builder.CreateFAdd(place.x, place.availableWidth), width);
            llvm::Value* margin = floatConstant(g, kLeftMargin);
            return g.builder.CreateSelect(g.builder.CreateFCmpOLT(left, margin), margin, left);
        }
        case MenuAlignment::Centre: {
            llvm::Value* spare = g.builder.CreateFSub(place.availableWidth, width);
            return g.builder.CreateFAdd(place.x, g.builder.CreateFMul(spare, floatConstant(g, 0.5F)));
        }
        case MenuAlignment::Left:
            break;
    }
    return place.x;
}


// The items at their places below the room; the room itself is read from the frame's slots.
void emitMenu(Emitter& g, WidgetNode const& node, WidgetPlace const& place, MenuAlignment alignment, float gap) {
    llvm::Value* below = g.builder.CreateFAdd(place.availableHeight, floatConstant(g, gap));
    llvm::Value* top = g.builder.CreateFAdd(place.y, below);
    llvm::Function* press = webRuntimeFunction(g, "irvam_ui_button");
    for (auto const& child : node.children) {
        if (!child) continue;
        auto const* item = dynamic_cast<WidgetNode const*>(child.get());
        if (!item) {
            g.visitStatement(child.get());
            continue;
        }
        float width = calculateWidgetWidth(item);
        float height = calculateWidgetHeight(item);
        if (!(width > 0)) width = kWidthWithoutEstimate;
        if (!(height > 0)) height = kHeightWithoutEstimate;
        llvm::Value* left = itemLeft(g, place, alignment, width);
        // The item's whole rectangle takes the clicks over it, so nothing beneath the open menu is pressed.
        g.builder.CreateCall(press, {left, top, floatConstant(g, width), floatConstant(g, height)});
        g.renderWidgetNode(item, left, top, floatConstant(g, width), floatConstant(g, height));
    }
}

}  // namespace

// Every item opens at the same top, just below the dropdown's room; several items overlap. The open
// menu is drawn after the whole tree, over everything: here the frame notes that it is open and where.
void renderDropdown(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    WidgetNode const* menu = &node;
    int32_t number = place.number;
    // Read now, where an unreadable gap is reported at the dropdown's line.
    MenuAlignment alignment = menuAlignmentOf(node);
    float gap = gapOf(node);
    drawOverEverything(g, OverlayLayer::Menu, "menu", {place.x, place.y, place.availableWidth, place.availableHeight},
                       [menu, number, alignment, gap](Emitter& g, std::vector<llvm::Value*> const& room) {
                           WidgetPlace place{room[0], room[1], room[2], room[3], number, true};
                           emitMenu(g, *menu, place, alignment, gap);
                       });
}

namespace {
// The dropdown draws in the room of the widget it belongs to and opens over everything: it takes no room itself.
float none(WidgetNode const&) { return 0; }
}  // namespace

const WidgetRoom kDropdownRoom = {{WidgetKind::Dropdown}, none, none, renderDropdown, false};

}  // namespace irvam_ui
