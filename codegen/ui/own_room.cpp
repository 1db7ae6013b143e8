// The room and the column of children that the newer widget kinds share.
#include "codegen/ui/own_room.h"

#include <algorithm>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/line_layout.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// Turns compile-time size estimates into rectangles the generated program computes while it runs,
// and draws children and labels inside them. ownRoom starts from the place a parent offers, inset
// shrinks the result, and renderChildrenDown or emitLabel fills it. Estimates are plain floats,
// whereas rooms hold LLVM values, so comparing the two has to be emitted as instructions. The
// measuring functions emit nothing and can be called during layout.
constexpr float kLineFactor = 1.4F;

}  // namespace

llvm::Value* widthInRoom(Emitter& g, WidgetNode const& node, llvm::Value* roomWidth) {
    auto& b = g.builder;
    WidthSpec spec = extractWidthSpec(&node);
    // A percentage is taken of the actual room and comes before any estimate: 50 becomes a factor
    // of 0.5.
    if (spec.hasPercent) return b.CreateFMul(roomWidth, floatConstant(g, spec.percent / 100));
    float widthEstimate = calculateWidgetWidth(&node);
    if (!(widthEstimate > 0)) return roomWidth;
    llvm::Value* estimate = floatConstant(g, widthEstimate);
    // The room's width is a value of the running program, so the smaller of the two is chosen
    // there: an estimate of 320 in a room of 200 gives 200.
    return b.CreateSelect(b.CreateFCmpOGT(estimate, roomWidth), roomWidth, estimate);
}

Room ownRoom(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    llvm::Value* width = widthInRoom(g, node, place.availableWidth);
    float heightEstimate = calculateWidgetHeight(&node);
    // Unlike the width, a positive height estimate is used as it is, even when it exceeds the
    // available height.
    llvm::Value* height = heightEstimate > 0 ? floatConstant(g, heightEstimate) : place.availableHeight;
    return {place.x, place.y, width, height};
}

Room inset(Emitter& g, Room const& room, float by) {
    auto& b = g.builder;
    // Both sides lose the distance, hence twice. By 12, a room 100 wide keeps 76; one only 20 wide
    // would reach -4, which is why the sizes pass through atLeastZero.
    llvm::Value* twice = floatConstant(g, 2 * by);
    return {b.CreateFAdd(room.x, floatConstant(g, by)), b.CreateFAdd(room.y, floatConstant(g, by)),
            atLeastZero(g, b.CreateFSub(room.width, twice)), atLeastZero(g, b.CreateFSub(room.height, twice))};
}

void renderChildrenDown(Emitter& g, WidgetNode const& node, Room const& room, int32_t number) {
    if (node.children.empty()) return;
    renderLine(g, node, WidgetPlace{room.x, room.y, room.width, room.height, number, true}, LineAxis::Down);
}

float childrenDownHeight(WidgetNode const& node) {
    float spacing = numberOr(node, keyAt(setting_keys::PanelChildSpacing, 0), 0);
    float total = 0;
    int count = 0;
    for (auto const& child : node.children) {
        WidgetNode const* widget = measure::widgetOf(child.get());
        // Dialog children and plain statements take no height here, and by not being counted they
        // add no gap either.
        if (!widget || isDialogChild(widget)) continue;
        total += calculateWidgetHeight(widget);
        ++count;
    }
    // Three children of 40 with spacing 6 make 120 + 12 = 132.
    return count > 1 ? total + spacing * static_cast<float>(count - 1) : total;
}

float childrenWidestWidth(WidgetNode const& node) { return measure::largestChild(node, calculateWidgetWidth); }

namespace expandable {

std::vector<std::string> writtenItems(WidgetNode const& node) {
    std::vector<std::string> items;
    bool open = flagSetting(node, setting_keys::ExpandableOpen);
    auto const* list = as<ListLiteral>(property(node, keyAt(setting_keys::ExpandableItems, 0)));
    if (!open || !list) return items;
    for (auto const& element : list->elements) {
        auto const* text = as<StringLiteral>(element.get());
        // An element that is not a string literal still gets an entry, an empty one, so the number
        // of items and their positions match the written list.
        items.push_back(text ? text->value : "");
    }
    return items;
}

}  // namespace expandable

void emitLabel(Emitter& g, Room const& room, std::string const& text, std::string const& colour, float size,
               bool centred, std::string const& weight) {
    // This check is possible only while the text is known at compile time; the overload below
    // draws whatever text it gets.
    if (text.empty()) return;
    emitLabel(g, room, constantText(g, text, "lbl_str"), colour, size, centred, weight);
}

void emitLabel(Emitter& g, Room const& room, llvm::Value* text, std::string const& colour, float size, bool centred,
               std::string const& weight) {
    auto& b = g.builder;
    // Half of the space left over by the line goes above it. In a room 40 high, size 15 makes a
    // line of 21, so the text starts 9.5 below the top.
    llvm::Value* lineTop = b.CreateFAdd(
        room.y, b.CreateFMul(b.CreateFSub(room.height, floatConstant(g, size * kLineFactor)), floatConstant(g, 0.5F)));
    // The x value and the alignment word belong together: "center" goes with the middle of the
    // room, "left" with its edge.
    llvm::Value* x = centred ? b.CreateFAdd(room.x, b.CreateFMul(room.width, floatConstant(g, 0.5F))) : room.x;
    emitDrawText(g, x, lineTop, text, constantText(g, colour, "lbl_col"), centred ? "center" : "left", size, weight,
                 nullptr);
}

}  // namespace irvam_ui
