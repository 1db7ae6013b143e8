// Tab bars and bottom navigation bars: a row of their items, the chosen one marked; an item alone shows its label.
#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/own_room.h"
#include "codegen/ui/surface.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*> kLabelKeys = {"உரை", "தலைப்பு", "பெயர்", "லேபிள்", "சின்னம்"};
const std::initializer_list<const char*> kBackgroundKeys = {"பின்னணி", "style_பின்னணி", "நிறம்", "style_நிறம்"};
const std::initializer_list<const char*> kActiveKeys = {"தேர்வு_நிறம்", "செயல்_நிறம்", "style_தேர்வு_நிறம்"};
const char* const kDefaultActive = "#38BDF8";
// Bars and their items stand on a surface of their own, so they read the same on any page.
const char* const kBarBackground = "#1F2937";
constexpr float kMarkThickness = 3;
constexpr float kLabelSize = 14;

struct BarLook {
    std::string background;
    std::string active;
    bool underline;  // tabs mark the chosen item with a line under it; navigation bars by colour alone
};

std::string labelOf(WidgetNode const& item) { return textSetting(item, kLabelKeys); }

void drawBar(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place, BarLook look) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    look.background = colourSetting(node, kBackgroundKeys, look.background);
    look.active = colourSetting(node, kActiveKeys, look.active);
    emitDrawBox(g, room.x, room.y, room.width, room.height, 0, 0, look.background, "");
    SurfaceScope onTheBar(look.background);
    std::vector<WidgetNode const*> items;
    for (auto const& child : node.children)
        if (auto const* item = as<WidgetNode>(child.get())) items.push_back(item);
    if (items.empty()) return;
    std::string idle = readableTextColour(g);
    llvm::Value* itemWidth = b.CreateFDiv(room.width, floatConstant(g, static_cast<float>(items.size())));
    llvm::Type* f = floatTy(g);
    llvm::Function* choose = runtimeFunction(g, "irvam_ui_tab_item", g.i32Ty(), {g.i32Ty(), g.i32Ty(), f, f, f, f, g.i32Ty()});
    for (size_t i = 0; i < items.size(); ++i) {
        llvm::Value* x = b.CreateFAdd(room.x, b.CreateFMul(itemWidth, floatConstant(g, static_cast<float>(i))));
        llvm::Value* chosen = b.CreateICmpNE(
            b.CreateCall(choose, {b.getInt32(place.number), b.getInt32(static_cast<int32_t>(i)), x, room.y, itemWidth,
                                  room.height, b.getInt32(0)}),
            b.getInt32(0));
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
            llvm::Function* draw = runtimeFunction(g, "irvam_draw_box", b.getVoidTy(), {f, f, f, f, f, g.ptrTy(), g.ptrTy(), f});
            llvm::Value* markY = b.CreateFSub(b.CreateFAdd(room.y, room.height), floatConstant(g, kMarkThickness));
            b.CreateCall(draw, {x, markY, itemWidth, floatConstant(g, kMarkThickness), floatConstant(g, 0), markColour,
                                constantText(g, "", "tab_mark_border"), floatConstant(g, 0)});
        }
    }
}

void drawLoneItem(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    std::string background = colourSetting(node, kBackgroundKeys, kBarBackground);
    emitDrawBox(g, room.x, room.y, room.width, room.height, 0, 0, background, "");
    SurfaceScope onTheItem(background);
    emitLabel(g, room, labelOf(node), readableTextColour(g), kLabelSize, true, "600");
}

}  // namespace

void renderTabBar(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    drawBar(g, node, place, {kBarBackground, kDefaultActive, true});
}

void renderBottomBar(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    drawBar(g, node, place, {kBarBackground, kDefaultActive, false});
}

void renderBarItem(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) { drawLoneItem(g, node, place); }

}  // namespace irvam_ui
