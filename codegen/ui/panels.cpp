// Widgets that paint a panel and lay their children down it: card, list item, snack bar, page, sized box and badge.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "codegen/ui/own_room.h"
#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::PanelBackground;
const std::initializer_list<const char*>& kRadiusKeys = setting_keys::PanelRadius;
const std::initializer_list<const char*>& kBorderColourKeys = setting_keys::PanelBorderColour;
const std::initializer_list<const char*>& kBorderWidthKeys = setting_keys::PanelBorderWidth;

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

void paint(Emitter& g, Room const& room, PanelLook const& look) {
    emitDrawBox(g, room.x, room.y, room.width, room.height, look.radius, look.borderWidth, look.background,
                look.border);
}

}  // namespace

using namespace panel;
const char* const kListItemRule = "rgba(148, 163, 184, 0.45)";

void renderCard(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"#FFFFFF", 12, "#E5E7EB", 1});
    paint(g, room, look);
    SurfaceScope onTheCard(g, look.background);
    renderChildrenDown(g, node, inset(g, room, kCardPadding), place.number);
}

namespace {

// A snack bar's actions (its child widgets) side by side at the end of its inner room, each in the middle of its
// height; the result is the x where the first begins, so that the message ends there.
llvm::Value* renderActionsAtEnd(Emitter& g, WidgetNode const& node, Room const& inner) {
    auto& b = g.builder;
    std::vector<std::pair<WidgetNode const*, float>> actions;
    float total = 0;
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get())) {
            actions.emplace_back(widget, calculateWidgetWidth(widget));
            total += actions.back().second;
        }
    llvm::Value* start = b.CreateFSub(b.CreateFAdd(inner.x, inner.width), floatConstant(g, total));
    llvm::Value* x = start;
    for (auto const& [action, width] : actions) {
        float height = calculateWidgetHeight(action);
        llvm::Value* top =
            b.CreateFAdd(inner.y, b.CreateFMul(b.CreateFSub(inner.height, floatConstant(g, height)), floatConstant(g, 0.5F)));
        g.renderWidgetNode(action, x, top, floatConstant(g, width), floatConstant(g, height));
        x = b.CreateFAdd(x, floatConstant(g, width));
    }
    return start;
}

}  // namespace

// A snack bar reads as its message at the start of the bar and its action (its children) at the end; with only one
// of them, the message fills the bar or the children go down it.
void renderSnackBar(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"#323232", 8});
    paint(g, room, look);
    SurfaceScope onTheBar(g, look.background);
    Room inner = inset(g, room, kSnackBarPadding);
    std::string message = textSetting(node, setting_keys::SnackBarMessage);
    if (node.children.empty()) return emitLabel(g, inner, message, readableTextColour(g), 15, false);
    if (message.empty()) return renderChildrenDown(g, node, inner, place.number);
    llvm::Value* actionsStart = renderActionsAtEnd(g, node, inner);
    Room text{inner.x, inner.y, atLeastZero(g, g.builder.CreateFSub(actionsStart, inner.x)), inner.height};
    emitLabel(g, text, message, readableTextColour(g), 15, false);
}

// A page shows its children down a column, inside its margin.
void renderPage(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    renderChildrenDown(g, node, inset(g, room, kPagePadding), place.number);
}

// A sized box gives its children its own size.
void renderSizedBox(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    renderChildrenDown(g, node, room, place.number);
}

// A list item: a title and a second line in a pressable row, and its children under them.
void renderListItem(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"transparent", 8});
    paint(g, room, look);
    SurfaceScope onTheItem(g, look.background);
    std::string title = textSetting(node, setting_keys::ListItemTitle);
    std::string second = textSetting(node, setting_keys::ListItemSubtitle);
    std::string colour = colourSetting(node, setting_keys::ListItemTextColour, readableTextColour(g));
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
                floatConstant(g, 1), 0, 0, colourSetting(node, setting_keys::ListItemRule, kListItemRule), "");
    emitPressActions(g, node, Pressable::Box, PressRectangle{room.x, room.y, room.width, room.height});
}

// A badge's text: a written text as it is; a count (a number, a name, any expression) read in every frame, so that it
// follows the variable it names.
void drawBadgeText(Emitter& g, WidgetNode const& node, Room const& room) {
    std::string const colour = readableTextColour(g);
    std::string written = textSetting(node, setting_keys::BadgeText);
    std::optional<Expression const*> count = firstPresent(node, setting_keys::BadgeText);
    if (!written.empty() || !count || !*count || as<StringLiteral>(*count))
        emitLabel(g, room, written, colour, 13, true, "600");
    else
        emitLabel(g, room, emitStringValue(g, *count, ""), colour, 13, true, "600");
}

// A badge: a rounded mark with its text, or its child, inside.
void renderBadge(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    PanelLook look = readPanelLook(node, {"#E53935", 16});
    paint(g, room, look);
    SurfaceScope onTheBadge(g, look.background);
    if (node.children.empty())
        drawBadgeText(g, node, room);
    else
        renderChildrenDown(g, node, inset(g, room, kBadgePadding), place.number);
}

namespace {

using measure::sizeOr;
using measure::codePointsOf;

// Panels: their children inside their padding, widest across and down a column; the fallback when they have none.
float paddedChildrenWidth(WidgetNode const& node, float padding, float empty) {
    float content = childrenWidestWidth(node);
    return content > 0 ? content + 2 * padding : empty;
}
float paddedChildrenHeight(WidgetNode const& node, float padding, float empty) {
    float content = childrenDownHeight(node);
    return content > 0 ? content + 2 * padding : empty;
}

float cardWidth(WidgetNode const& node) {
    return sizeOr(node, setting_rows::CardWidth, paddedChildrenWidth(node, kCardPadding, 350));
}
float cardHeight(WidgetNode const& node) {
    return sizeOr(node, setting_rows::CardHeight, paddedChildrenHeight(node, kCardPadding, 200));
}

float snackBarWidth(WidgetNode const& node) {
    return sizeOr(node, setting_rows::SnackBarWidth, paddedChildrenWidth(node, kSnackBarPadding, 0));
}
float snackBarHeight(WidgetNode const& node) {
    return sizeOr(node, setting_rows::SnackBarHeight, paddedChildrenHeight(node, kSnackBarPadding, 54));
}

float pageWidth(WidgetNode const& node) { return sizeOr(node, setting_rows::PageWidth, 1160); }
float pageHeight(WidgetNode const& node) {
    return sizeOr(node, setting_rows::PageHeight, paddedChildrenHeight(node, kPagePadding, 360));
}

float sizedBoxWidth(WidgetNode const& node) {
    bool has = false;
    float child = measure::firstChild(node, calculateWidgetWidth, has);
    return sizeOr(node, setting_rows::SizedBoxWidth, child);
}
float sizedBoxHeight(WidgetNode const& node) {
    return sizeOr(node, setting_rows::SizedBoxHeight, childrenDownHeight(node));
}

// The lines and children the list item draws, never less than its row height.
float listItemDrawnHeight(WidgetNode const& node) {
    bool hasTitle = !textSetting(node, setting_keys::ListItemTitle).empty();
    bool hasSecondLine = !textSetting(node, setting_keys::ListItemSubtitle).empty();
    float lines = (hasTitle ? kListItemTitleLine : 0) + (hasSecondLine ? kListItemSecondLine : 0);
    float drawn = (lines > 0 ? kListItemTop + lines : 0) + childrenDownHeight(node) + kListItemBottom;
    return std::max(hasSecondLine ? 68.0F : 52.0F, drawn);
}
float listItemWidth(WidgetNode const& node) { return sizeOr(node, setting_rows::ListItemWidth, 500); }
float listItemHeight(WidgetNode const& node) {
    float height = 0;
    return measure::explicitSize(node, setting_rows::ListItemHeight, height) ? height : listItemDrawnHeight(node);
}

// A badge holds its child, or its text in a mark at least as wide as it is high.
float badgeWidth(WidgetNode const& node) {
    float width = 0;
    if (measure::explicitSize(node, setting_rows::BadgeWidth, width)) return width;
    if (!node.children.empty()) return paddedChildrenWidth(node, kBadgePadding, 32);
    constexpr float kBadgeFont = 13, kBadgeInset = 16;
    return std::max(32.0F, codePointsOf(textSetting(node, setting_keys::BadgeText)) * kBadgeFont * measure::kCharacterWidth +
                               kBadgeInset);
}
float badgeHeight(WidgetNode const& node) {
    return sizeOr(node, setting_rows::BadgeHeight, paddedChildrenHeight(node, kBadgePadding, 32));
}

}  // namespace

const WidgetRoom kCardRoom = {{WidgetKind::Card}, cardWidth, cardHeight, renderCard, true};
const WidgetRoom kListItemRoom = {{WidgetKind::ListItem}, listItemWidth, listItemHeight, renderListItem, true};
const WidgetRoom kSnackBarRoom = {{WidgetKind::SnackBar}, snackBarWidth, snackBarHeight, renderSnackBar, true};
const WidgetRoom kPageRoom = {{WidgetKind::Page}, pageWidth, pageHeight, renderPage, true};
const WidgetRoom kSizedBoxRoom = {{WidgetKind::SizedBox}, sizedBoxWidth, sizedBoxHeight, renderSizedBox, true};
const WidgetRoom kBadgeRoom = {{WidgetKind::Badge}, badgeWidth, badgeHeight, renderBadge, true};

}  // namespace irvam_ui
