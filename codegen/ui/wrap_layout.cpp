// The wrap: children flowed left to right in lines of a fixed width, every place settled at compile time.
#include <algorithm>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*>& kLineWidthKeys = setting_keys::WrapLineWidth;
const std::initializer_list<const char*>& kSpacingKeys = setting_keys::WrapSpacing;
const std::initializer_list<const char*>& kLineSpacingKeys = setting_keys::WrapLineSpacing;
constexpr float kDefaultLineWidth = 680;
constexpr float kDefaultSpacing = 10;
// The slot of a child that tells no size of its own.
constexpr float kSlotWidthWithoutEstimate = 80;
constexpr float kSlotHeightWithoutEstimate = 34;

float orWhenNone(float estimate, float fallback) { return estimate > 0 ? estimate : fallback; }

// The wrap's children placed in lines of its own width: the same places for its drawing and its size.
struct WrapSlot {
    WidgetNode const* child;  // null for a statement among the children
    Statement const* statement;
    float x, y, width, height;
};
struct WrapLayout {
    std::vector<WrapSlot> slots;
    float lineWidth;
    float height;
};

WrapLayout wrapLayout(WidgetNode const& node) {
    WrapLayout layout{{}, firstPresentNumber(node, kLineWidthKeys, kDefaultLineWidth), 0};
    if (layout.lineWidth <= 0) layout.lineWidth = kDefaultLineWidth;
    float spacing = firstPresentNumber(node, kSpacingKeys, kDefaultSpacing);
    float lineSpacing = firstPresentNumber(node, kLineSpacingKeys, kDefaultSpacing);
    float lineX = 0, lineY = 0, lineHeight = 0;
    for (auto const& child : node.children) {
        WidgetNode const* widget = widgetOf(child.get());
        if (!widget) {
            layout.slots.push_back({nullptr, child.get(), 0, 0, 0, 0});
            continue;
        }
        float width = orWhenNone(calculateWidgetWidth(widget), kSlotWidthWithoutEstimate);
        float height = orWhenNone(calculateWidgetHeight(widget), kSlotHeightWithoutEstimate);
        // The spacing after a line's last child does not count, and a child
        // wider than the line stands alone at its start.
        if (lineX > 0 && lineX + width > layout.lineWidth) {
            lineY += lineHeight + lineSpacing;
            lineX = 0;
            lineHeight = 0;
        }
        layout.slots.push_back({widget, child.get(), lineX, lineY, width, height});
        lineHeight = std::max(lineHeight, height);
        lineX += width + spacing;
    }
    layout.height = lineY + lineHeight;
    return layout;
}

// The wrap keeps to its own line width, not to the room its parent gives.
void renderWrap(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    for (WrapSlot const& slot : wrapLayout(node).slots) {
        if (!slot.child) {
            g.visitStatement(slot.statement);
            continue;
        }
        g.renderWidgetNode(slot.child, g.builder.CreateFAdd(place.x, floatConstant(g, slot.x)),
                           g.builder.CreateFAdd(place.y, floatConstant(g, slot.y)), floatConstant(g, slot.width),
                           floatConstant(g, slot.height));
    }
}


// The wrap keeps to its own line width; a written width (0 included) is its width.
float wrapWidth(WidgetNode const& node) {
    float written = 0;
    return numberOf(node, keyAt(setting_keys::WrapLineWidth, 0), written) ? written : wrapLayout(node).lineWidth;
}

// The wrap is as high as the lines it draws (50 when it draws none); a written height wins.
float wrapHeight(WidgetNode const& node) {
    float height = 0;
    if (numberOf(node, keyAt(setting_keys::WrapHeight, 0), height)) return height;
    float drawn = wrapLayout(node).height;
    return drawn > 0 ? drawn : 50;
}

}  // namespace

const WidgetRoom kWrapRoom = {{WidgetKind::Wrap}, wrapWidth, wrapHeight, renderWrap, false};

}  // namespace irvam_ui
