// Widgets that paint a panel and lay their children down it: card, list item, snack bar, page, sized box and badge.
#include "codegen/ui/own_room.h"
#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/surface.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*> kBackgroundKeys = {"பின்னணி", "style_பின்னணி", "நிறம்", "style_நிறம்"};
const std::initializer_list<const char*> kRadiusKeys = {"வளைவு", "style_வளைவு"};
const std::initializer_list<const char*> kBorderColourKeys = {"கரை_நிறம்", "style_கரை_நிறம்"};
const std::initializer_list<const char*> kBorderWidthKeys = {"கரை_அளவு", "style_கரை_அளவு"};

// A panel's paint: its kind's defaults replaced by what the author wrote.
struct PanelLook {
    std::string background;
    float radius;
    std::string border = "";
    float borderWidth = 0;
};

PanelLook readPanelLook(WidgetNode const& node, PanelLook look) {
    look.background = colourSetting(node, kBackgroundKeys, look.background);
    look.radius = numberSetting(node, kRadiusKeys, look.radius);
    look.border = colourSetting(node, kBorderColourKeys, look.border);
    look.borderWidth = numberSetting(node, kBorderWidthKeys, look.borderWidth);
    return look;
}

void paint(LLVMGenerator& g, Room const& room, PanelLook const& look) {
    emitDrawBox(g, room.x, room.y, room.width, room.height, look.radius, look.borderWidth, look.background,
                look.border);
}

}  // namespace

using namespace panel;
const char* const kListItemRule = "rgba(148, 163, 184, 0.45)";

void renderCard(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"#FFFFFF", 12, "#E5E7EB", 1});
    paint(g, room, look);
    SurfaceScope onTheCard(look.background);
    renderChildrenDown(g, node, inset(g, room, kCardPadding), place.number);
}

void renderSnackBar(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"#323232", 8});
    paint(g, room, look);
    SurfaceScope onTheBar(look.background);
    Room inner = inset(g, room, kSnackBarPadding);
    std::string message = textSetting(node, {"உரை", "செய்தி"});
    if (node.children.empty())
        emitLabel(g, inner, message, readableTextColour(g), 15, false);
    else
        renderChildrenDown(g, node, inner, place.number);
}

// A page shows its children down a column, inside its margin.
void renderPage(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    renderChildrenDown(g, node, inset(g, room, kPagePadding), place.number);
}

// A sized box gives its children its own size.
void renderSizedBox(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    renderChildrenDown(g, node, room, place.number);
}

// A list item: a title and a second line in a pressable row, and its children under them.
void renderListItem(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"transparent", 8});
    paint(g, room, look);
    SurfaceScope onTheItem(look.background);
    std::string title = textSetting(node, {"தலைப்பு", "உரை"});
    std::string second = textSetting(node, {"துணைத்தலைப்பு", "துணைத்_தலைப்பு", "விளக்கம்"});
    std::string colour = colourSetting(node, {"எழுத்து_நிறம்", "style_எழுத்து_நிறம்"}, readableTextColour(g));
    auto& b = g.builder;
    llvm::Value* left = b.CreateFAdd(room.x, floatConstant(g, kListItemInset));
    llvm::Value* width = atLeastZero(g, b.CreateFSub(room.width, floatConstant(g, 2 * kListItemInset)));
    float top = kListItemTop;
    if (!title.empty()) {
        emitLabel(g, {left, b.CreateFAdd(room.y, floatConstant(g, top)), width, floatConstant(g, kListItemTitleLine)},
                  title, colour, 16, false, "600");
        top += kListItemTitleLine;
    }
    if (!second.empty()) {
        emitLabel(g, {left, b.CreateFAdd(room.y, floatConstant(g, top)), width, floatConstant(g, kListItemSecondLine)},
                  second, colour, 13, false);
        top += kListItemSecondLine;
    }
    float below = title.empty() && second.empty() ? 0 : top;
    renderChildrenDown(g, node, {left, b.CreateFAdd(room.y, floatConstant(g, below)), width,
                                 atLeastZero(g, b.CreateFSub(room.height, floatConstant(g, below)))},
                       place.number);
    // A rule along its bottom edge parts it from the next item.
    emitDrawBox(g, room.x, b.CreateFSub(b.CreateFAdd(room.y, room.height), floatConstant(g, 1)), room.width,
                floatConstant(g, 1), 0, 0, colourSetting(node, {"பிரிப்பான்_நிறம்"}, kListItemRule), "");
    emitPressActions(g, node, Pressable::Box, PressRectangle{room.x, room.y, room.width, room.height});
}

// A badge: a rounded mark with its text, or its child, inside.
void renderBadge(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"#E53935", 16});
    paint(g, room, look);
    SurfaceScope onTheBadge(look.background);
    if (node.children.empty())
        emitLabel(g, room, textSetting(node, {"உரை", "எண்ணிக்கை"}), readableTextColour(g), 13, true, "600");
    else
        renderChildrenDown(g, node, inset(g, room, kBadgePadding), place.number);
}

}  // namespace irvam_ui
