// Plain shapes drawn from their settings: divider, progress bar, spinner; and the expandable list's header and items.
#include <algorithm>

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

// The divider, the progress bar and the spinner all take their main colour from this one list, so
// a change to it reaches all three.
const std::initializer_list<const char*>& kColourKeys = setting_keys::ShapeColour;
const std::initializer_list<const char*>& kTrackKeys = setting_keys::ShapeTrack;
const std::initializer_list<const char*>& kValueKeys = setting_keys::ShapeValue;
const char* const kMain = "#1E88E5";
const char* const kTrack = "#E5E7EB";

// Emits the halving into the generated code, because a room's sizes are values there and not
// numbers known here.
llvm::Value* half(Emitter& g, llvm::Value* v) { return g.builder.CreateFMul(v, floatConstant(g, 0.5F)); }

using measure::sizeOr;

constexpr const char* kSpinnerRadiusKey = keyAt(setting_keys::SpinnerRadius, 0);

// A ring's side: a written size, else twice its radius, else the default.
float spinnerSide(WidgetNode const& node) {
    constexpr float kSpinnerSize = 48;
    float radius = 0;
    // With a radius of 30 and no written size the side is 60. The condition fills in the radius
    // before it is doubled.
    return sizeOr(node, setting_rows::SpinnerSide, numberOf(node, kSpinnerRadiusKey, radius) ? 2 * radius : kSpinnerSize);
}

// Both the divider's height and its drawing read the thickness here, so the room kept and the line
// drawn agree.
float dividerThickness(WidgetNode const& node) { return numberSetting(node, setting_keys::DividerThickness, 1); }
float dividerWidth(WidgetNode const& node) { return sizeOr(node, setting_rows::DividerWidth, 0); }
// 20 high, or as thick as its line when that is thicker.
float dividerHeight(WidgetNode const& node) {
    constexpr float kDividerRoom = 20;
    return sizeOr(node, setting_rows::DividerHeight, std::max(kDividerRoom, dividerThickness(node)));
}
float progressBarWidth(WidgetNode const& node) { return sizeOr(node, setting_rows::ProgressBarWidth, 280); }
float progressBarHeight(WidgetNode const& node) {
    return sizeOr(node, setting_rows::ProgressBarHeight, 8);
}

float expandableListWidth(WidgetNode const& node) { return sizeOr(node, setting_rows::ExpandableWidth, 200); }
// Its header, its written items when it is written open, and its children.
float expandableListHeight(WidgetNode const& node) {
    using namespace expandable;
    // The sum follows the steps of renderExpandableList, with the same constants and in the same
    // order. A change to one needs the same change in the other, or the list is drawn larger or
    // smaller than the room reserved for it.
    float height = numberSetting(node, setting_keys::ExpandableHeaderHeight, kHeader);
    size_t items = writtenItems(node).size();
    if (items > 0) height += kGap + (kItem * static_cast<float>(items) + kItemsPadding);
    float children = childrenDownHeight(node);
    if (children > 0) height += kGap + children;
    return height;
}

// A value written from 0 to 1 is a share; a larger one is already a percentage; none runs without end.
float percentOf(WidgetNode const& node) {
    // Only a written number counts. The default of -1 stands for no value, and a negative number
    // written in the settings ends up the same way.
    float value = numberSetting(node, kValueKeys, -1);
    if (value < 0) return -1;
    // 0.4 becomes 40 and 40 stays 40. The border belongs to the shares: 1 becomes 100, so one
    // percent has to be written as 0.01.
    return value <= 1 ? value * 100 : value;
}

}  // namespace

// A line across the middle of its room.
void renderDivider(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    float thickness = dividerThickness(node);
    llvm::Value* top = g.builder.CreateFAdd(room.y, half(g, g.builder.CreateFSub(room.height, floatConstant(g, thickness))));
    emitDrawBox(g, room.x, top, room.width, floatConstant(g, thickness), 0, 0, colourSetting(node, kColourKeys, "#9CA3AF"),
                "");
}

void renderProgressBar(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    Room room = ownRoom(g, node, place);
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_linear_progress");
    // The place and size come from the room as emitted values, while the colours and the
    // percentage are constants fixed when the module is made.
    g.builder.CreateCall(draw, {room.x, room.y, room.width, room.height, g.builder.CreateFMul(room.height, floatConstant(g, 0.5F)),
                                constantText(g, colourSetting(node, kTrackKeys, kTrack), "prog_track"),
                                constantText(g, colourSetting(node, kColourKeys, kMain), "prog_main"),
                                floatConstant(g, percentOf(node)), constantText(g, "", "prog_label")});
}

// A ring inside its square room; without a value it turns.
void renderSpinner(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    float line = numberSetting(node, setting_keys::SpinnerLine, 4);
    // The same function gives the room its width and height, so the ring is drawn at the size that
    // was measured for it.
    float size = spinnerSide(node);
    // The radius runs to the middle of the stroke, so half the line is taken off to keep its outer
    // edge inside the square: a side of 48 and a line of 4 give 24 - 2 = 22.
    llvm::Value* radius = floatConstant(g, size / 2 - line / 2);
    llvm::Value* cx = b.CreateFAdd(room.x, floatConstant(g, size / 2));
    llvm::Value* cy = b.CreateFAdd(room.y, floatConstant(g, size / 2));
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_circular_progress");
    b.CreateCall(draw, {cx, cy, radius, floatConstant(g, line), constantText(g, colourSetting(node, kTrackKeys, kTrack), "spin_track"),
                        constantText(g, colourSetting(node, kColourKeys, kMain), "spin_main"), floatConstant(g, percentOf(node)),
                        constantText(g, "", "spin_label")});
}

// A header with its title; when written open, its items below it, then its children.
void renderExpandableList(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    using namespace expandable;
    float header = numberSetting(node, setting_keys::ExpandableHeaderHeight, kHeader);
    std::string background = colourSetting(node, setting_keys::ExpandableHeaderBackground, "#1F2937");
    emitDrawBox(g, room.x, room.y, room.width, floatConstant(g, header), 8, 0, background, "");
    // Must come before the text colour is chosen, since readableTextColour looks at the innermost
    // open surface. It stays open to the end of the function, so the children are emitted on this
    // background too.
    SurfaceScope onTheHeader(g, background);
    std::string colour = readableTextColour(g);
    Room title{b.CreateFAdd(room.x, floatConstant(g, 12)), room.y, room.width, floatConstant(g, header)};
    emitLabel(g, title, textSetting(node, setting_keys::ExpandableTitle), colour, 15, false, "600");
    // Distance from the top of the room to the bottom of what is drawn so far. A block that
    // follows adds its gap first, starts there, and a header written 40 high puts the items' box
    // at 40 + kGap.
    float below = header;
    std::vector<std::string> items = writtenItems(node);
    if (!items.empty()) {
        below += kGap;
        float itemsHeight = kItem * static_cast<float>(items.size()) + kItemsPadding;
        emitDrawBox(g, room.x, b.CreateFAdd(room.y, floatConstant(g, below)), room.width, floatConstant(g, itemsHeight), 8, 0,
                    background, "");
        for (size_t i = 0; i < items.size(); ++i) {
            // Half the padding lies above the first item and the other half is left under the
            // last. With three items, the last starts 2 * kItem below the first.
            float top = below + kItemsPadding / 2 + kItem * static_cast<float>(i);
            // The items start at the title's x, so they line up with it, and share its colour
            // because their box has the header's background.
            emitLabel(g, {title.x, b.CreateFAdd(room.y, floatConstant(g, top)), room.width, floatConstant(g, kItem)}, items[i],
                      colour, 14, false);
        }
        below += itemsHeight;
    }
    // Children are drawn below whatever came before, with or without items; without them they
    // follow the header after one gap.
    if (!node.children.empty()) {
        below += kGap;
        renderChildrenDown(g, node, {room.x, b.CreateFAdd(room.y, floatConstant(g, below)), room.width,
                                     floatConstant(g, childrenDownHeight(node))},
                           place.number);
    }
}

const WidgetRoom kDividerRoom = {{WidgetKind::Divider}, dividerWidth, dividerHeight, renderDivider, true};
const WidgetRoom kProgressBarRoom = {{WidgetKind::ProgressBar}, progressBarWidth, progressBarHeight, renderProgressBar, true};
// One function serves as both width and height, which keeps the room square for the ring.
const WidgetRoom kSpinnerRoom = {{WidgetKind::Spinner}, spinnerSide, spinnerSide, renderSpinner, true};
// The measuring functions and the drawing function are tied together here, and they have to count
// the same header, items and children.
const WidgetRoom kExpandableListRoom = {
    {WidgetKind::ExpandableList}, expandableListWidth, expandableListHeight, renderExpandableList, true};

}  // namespace irvam_ui
