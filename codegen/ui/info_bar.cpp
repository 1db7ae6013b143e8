// The information bar: a rounded bar holding its message, with room for an icon before it and a close mark after it.
#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/own_room.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using namespace measure;

constexpr float kPadding = 14;        // on each side of the bar's contents
constexpr float kCharacterRoom = 9;   // per code point of the message
constexpr float kIconRoom = 24;       // before the message, when an icon is written
constexpr float kCloseRoom = 20;      // after the message, when a close mark is written
constexpr float kHeight = 40;
constexpr float kFontSize = 14;       // about the 9 px per code point its room allows
const char* const kCloseMark = "×";

// What the bar shows, read once: its measure and its drawing both follow it.
struct InfoBarLook {
    std::string message;
    bool hasIcon;
    bool hasClose;
    std::string background;
    float radius;
};

InfoBarLook readInfoBarLook(WidgetNode const& node) {
    InfoBarLook look;
    // A written message key that holds no text leaves the bar without one: the other key does not stand in.
    if (hasProperty(node, keyAt(setting_keys::InfoBarMessage, 0)))
        stringOf(property(node, keyAt(setting_keys::InfoBarMessage, 0)), look.message);
    else
        stringOf(property(node, keyAt(setting_keys::InfoBarMessage, 1)), look.message);
    look.hasIcon = firstPresent(node, setting_keys::InfoBarIcon).has_value();
    look.hasClose = firstPresent(node, setting_keys::InfoBarClose).has_value();
    look.background = colourSetting(node, setting_keys::InfoBarBackground, "#E3F2FD");
    look.radius = numberSetting(node, setting_keys::InfoBarRadius, 8);
    return look;
}

float informationBarWidth(WidgetNode const& node) {
    float width = 0;
    if (firstNumber(node, setting_keys::InfoBarWidth, width)) return width;
    InfoBarLook look = readInfoBarLook(node);
    width = codePointsOf(look.message) * kCharacterRoom + 2 * kPadding;
    if (look.hasIcon) width += kIconRoom;
    if (look.hasClose) width += kCloseRoom;
    return width > 60 ? width : 80;
}

float informationBarHeight(WidgetNode const&) { return kHeight; }

void renderInfoBar(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    InfoBarLook look = readInfoBarLook(node);
    Room room = ownRoom(g, node, place);
    emitDrawBox(g, room.x, room.y, room.width, room.height, look.radius, 0, look.background, "");
    SurfaceScope onTheBar(g, look.background);
    std::string colour = readableTextColour(g);
    auto& b = g.builder;
    float before = kPadding + (look.hasIcon ? kIconRoom : 0);
    float after = kPadding + (look.hasClose ? kCloseRoom : 0);
    Room message{b.CreateFAdd(room.x, floatConstant(g, before)), room.y,
                 atLeastZero(g, b.CreateFSub(room.width, floatConstant(g, before + after))), room.height};
    emitLabel(g, message, look.message, colour, kFontSize, false);
    if (!look.hasClose) return;
    Room close{b.CreateFSub(b.CreateFAdd(room.x, room.width), floatConstant(g, kPadding + kCloseRoom)), room.y,
               floatConstant(g, kCloseRoom), room.height};
    emitLabel(g, close, kCloseMark, colour, 16, true, "600");
}

}  // namespace

const WidgetRoom kInfoBarRoom = {{WidgetKind::InfoBar}, informationBarWidth, informationBarHeight, renderInfoBar, true};

}  // namespace irvam_ui
