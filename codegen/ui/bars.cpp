// Tab bars and bottom navigation bars: a row of their items, the chosen one marked, a tab's page under the bar; an item alone shows its label.
#include <algorithm>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/own_room.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*>& kLabelKeys = setting_keys::BarLabel;
const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::BarBackground;
const std::initializer_list<const char*>& kActiveKeys = setting_keys::BarActive;
const char* const kDefaultActive = "#38BDF8";
// Bars and their items stand on a surface of their own, so they read the same on any page.
const char* const kBarBackground = "#1F2937";
constexpr float kMarkThickness = 3;
constexpr float kLabelSize = 14;
constexpr float kTabStripHeight = 52;
// A tab item alone: its label's strip, with its children (its page) under it.
constexpr float kLoneTabLabelHeight = 44;
constexpr float kLoneTabWidth = 120;
const std::initializer_list<const char*>& kTabStripHeightKeys = setting_keys::BarTabStripHeight;

struct BarLook {
    std::string background;
    std::string active;
    bool underline;  // tabs mark the chosen item with a line under it; navigation bars by colour alone
};

std::string labelOf(WidgetNode const& item) { return textSetting(item, kLabelKeys); }

std::vector<WidgetNode const*> itemsOf(WidgetNode const& bar) {
    std::vector<WidgetNode const*> items;
    for (auto const& child : bar.children)
        if (auto const* item = as<WidgetNode>(child.get())) items.push_back(item);
    return items;
}

// The row of labels; a written height is the row's.
float tabStripHeight(WidgetNode const& bar) { return numberSetting(bar, kTabStripHeightKeys, kTabStripHeight); }

// Under the row, room for the tallest of the items' pages, whichever is chosen.
float tallestTabPage(WidgetNode const& bar) {
    float tallest = 0;
    for (WidgetNode const* item : itemsOf(bar)) tallest = std::max(tallest, childrenDownHeight(*item));
    return tallest;
}

// The chosen item's children (its page), down the room under the row.
void drawChosenPage(Emitter& g, WidgetNode const& item, llvm::Value* chosen, Room const& page, int32_t number) {
    if (item.children.empty()) return;
    auto& b = g.builder;
    llvm::Function* function = b.GetInsertBlock()->getParent();
    auto* shown = llvm::BasicBlock::Create(g.context, "tab_page", function);
    auto* after = llvm::BasicBlock::Create(g.context, "tab_page_after", function);
    b.CreateCondBr(chosen, shown, after);
    b.SetInsertPoint(shown);
    renderChildrenDown(g, item, page, number);
    if (!b.GetInsertBlock()->getTerminator()) b.CreateBr(after);
    b.SetInsertPoint(after);
}

// Whether the item is its bar's chosen one. An item with something for a click to do asks for its press state
// instead, which chooses it on a click as well, and runs its actions the way every pressable widget does.
llvm::Value* itemChosen(Emitter& g, WidgetNode const& item, int32_t group, size_t index, PressRectangle const& at) {
    auto& b = g.builder;
    llvm::Value* groupNumber = b.getInt32(group);
    llvm::Value* place = b.getInt32(static_cast<int32_t>(index));
    if (!hasPressActions(item, Pressable::BarItem)) {
        llvm::Function* choose = webRuntimeFunction(g, "irvam_ui_tab_item");
        return b.CreateICmpNE(b.CreateCall(choose, {groupNumber, place, at.x, at.y, at.width, at.height, b.getInt32(0)}),
                              b.getInt32(0));
    }
    llvm::Function* press = webRuntimeFunction(g, "irvam_ui_tab_press");
    llvm::Value* state = b.CreateCall(press, {groupNumber, place, at.x, at.y, at.width, at.height});
    emitPressActions(g, item, Pressable::BarItem, state);
    llvm::Function* active = webRuntimeFunction(g, "irvam_ui_get_active_tab");
    return b.CreateICmpEQ(b.CreateCall(active, {groupNumber, b.getInt32(0)}), place);
}

// The row of items in `room`; `chosenItems`, when given, receives each item's chosen flag.
void drawBar(Emitter& g, WidgetNode const& node, WidgetPlace const& place, BarLook look, Room room,
             std::vector<llvm::Value*>* chosenItems) {
    auto& b = g.builder;
    look.background = colourSetting(node, kBackgroundKeys, look.background);
    look.active = colourSetting(node, kActiveKeys, look.active);
    emitDrawBox(g, room.x, room.y, room.width, room.height, 0, 0, look.background, "");
    SurfaceScope onTheBar(g, look.background);
    std::vector<WidgetNode const*> items = itemsOf(node);
    if (items.empty()) return;
    std::string idle = readableTextColour(g);
    llvm::Value* itemWidth = b.CreateFDiv(room.width, floatConstant(g, static_cast<float>(items.size())));
    for (size_t i = 0; i < items.size(); ++i) {
        llvm::Value* x = b.CreateFAdd(room.x, b.CreateFMul(itemWidth, floatConstant(g, static_cast<float>(i))));
        llvm::Value* chosen = itemChosen(g, *items[i], place.number, i, {x, room.y, itemWidth, room.height});
        if (chosenItems) chosenItems->push_back(chosen);
        llvm::Value* colour = b.CreateSelect(chosen, constantText(g, look.active, "tab_on"), constantText(g, idle, "tab_off"));
        std::string label = labelOf(*items[i]);
        if (!label.empty()) {
            llvm::Value* top = b.CreateFAdd(
                room.y, b.CreateFMul(b.CreateFSub(room.height, floatConstant(g, kLabelSize * 1.4F)), floatConstant(g, 0.5F)));
            llvm::Value* centre = b.CreateFAdd(x, b.CreateFMul(itemWidth, floatConstant(g, 0.5F)));
            emitDrawText(g, centre, top, constantText(g, label, "tab_label"), colour, "center", kLabelSize, "600", itemWidth);
        }
        if (look.underline) {
            llvm::Value* markColour = b.CreateSelect(chosen, constantText(g, look.active, "tab_mark"),
                                                     constantText(g, "transparent", "tab_nomark"));
            llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_box");
            llvm::Value* markY = b.CreateFSub(b.CreateFAdd(room.y, room.height), floatConstant(g, kMarkThickness));
            b.CreateCall(draw, {x, markY, itemWidth, floatConstant(g, kMarkThickness), floatConstant(g, 0), markColour,
                                constantText(g, "", "tab_mark_border"), floatConstant(g, 0)});
            // The mark is painted after the item's press test: a click on it chooses the item.
            emitPressEnd(g, PressRectangle{x, room.y, itemWidth, room.height});
        }
    }
}

// The label on the item's own surface; a tab item's children (its page) under it, on the page.
void drawLoneItem(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    Room label = room;
    if (!node.children.empty()) label.height = floatConstant(g, kLoneTabLabelHeight);
    std::string background = colourSetting(node, kBackgroundKeys, kBarBackground);
    emitDrawBox(g, label.x, label.y, label.width, label.height, 0, 0, background, "");
    {
        SurfaceScope onTheItem(g, background);
        emitLabel(g, label, labelOf(node), readableTextColour(g), kLabelSize, true, "600");
    }
    // Alone, the item's label is what a click presses.
    emitPressActions(g, node, Pressable::BarItem, PressRectangle{label.x, label.y, label.width, label.height});
    if (node.children.empty()) return;
    Room page{room.x, g.builder.CreateFAdd(room.y, label.height), room.width, floatConstant(g, childrenDownHeight(node))};
    renderChildrenDown(g, node, page, place.number);
}

// A tab bar's row of items and, under it, room for its tallest page: what it draws and what it reserves.
float tabBarHeight(WidgetNode const& node) { return tabStripHeight(node) + tallestTabPage(node); }

}  // namespace

void renderTabBar(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    llvm::Value* strip = floatConstant(g, tabStripHeight(node));
    std::vector<llvm::Value*> chosen;
    drawBar(g, node, place, {kBarBackground, kDefaultActive, true}, Room{room.x, room.y, room.width, strip}, &chosen);
    std::vector<WidgetNode const*> items = itemsOf(node);
    Room page{room.x, g.builder.CreateFAdd(room.y, strip), room.width, floatConstant(g, tallestTabPage(node))};
    for (size_t i = 0; i < items.size() && i < chosen.size(); ++i) drawChosenPage(g, *items[i], chosen[i], page, place.number);
}

void renderBottomBar(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    drawBar(g, node, place, {kBarBackground, kDefaultActive, false}, ownRoom(g, node, place), nullptr);
}

void renderBarItem(Emitter& g, WidgetNode const& node, WidgetPlace const& place) { drawLoneItem(g, node, place); }

namespace {

using measure::sizeOr;

constexpr float kFullWidth = 1160;
float barWidth(WidgetNode const& node) { return sizeOr(node, setting_rows::BarWidth, kFullWidth); }
float bottomBarHeight(WidgetNode const& node) { return sizeOr(node, setting_rows::BottomBarHeight, 72); }

// An item alone: a tab or a navigation destination of its own size; a tab item's children widen and lengthen it.
float barItemWidth(WidgetNode const& node) {
    return node.kind == WidgetKind::TabItem ? std::max(kLoneTabWidth, childrenWidestWidth(node)) : 80;
}
float barItemHeight(WidgetNode const& node) {
    return node.kind == WidgetKind::TabItem ? kLoneTabLabelHeight + childrenDownHeight(node) : 60;
}

}  // namespace

const WidgetRoom kTabBarRoom = {{WidgetKind::TabBar}, barWidth, tabBarHeight, renderTabBar, true};
const WidgetRoom kBottomBarRoom = {{WidgetKind::BottomBar}, barWidth, bottomBarHeight, renderBottomBar, true};
const WidgetRoom kBarItemRoom = {{WidgetKind::TabItem, WidgetKind::NavItem}, barItemWidth, barItemHeight, renderBarItem, true};

}  // namespace irvam_ui
