// The wrap: children flowed left to right in lines of a fixed width, every place settled at compile time.
#include <algorithm>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/measure_terms.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*> kLineWidthKeys = {"அகலம்", "style_அகலம்"};
const std::initializer_list<const char*> kSpacingKeys = {"இடைவெளி"};
const std::initializer_list<const char*> kLineSpacingKeys = {"வரி_இடைவெளி", "செங்குத்து_இடைவெளி"};
constexpr float kDefaultLineWidth = 680;
constexpr float kDefaultSpacing = 10;
// The slot of a child that tells no size of its own.
constexpr float kSlotWidthWithoutEstimate = 80;
constexpr float kSlotHeightWithoutEstimate = 34;

float orWhenNone(float estimate, float fallback) { return estimate > 0 ? estimate : fallback; }

}  // namespace

// The wrap keeps to its own line width, not to the room its parent gives.
void renderWrap(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    float lineWidth = measure::firstPresentNumber(node, kLineWidthKeys, kDefaultLineWidth);
    if (lineWidth <= 0) lineWidth = kDefaultLineWidth;
    float spacing = measure::firstPresentNumber(node, kSpacingKeys, kDefaultSpacing);
    float lineSpacing = measure::firstPresentNumber(node, kLineSpacingKeys, kDefaultSpacing);

    float lineX = 0, lineY = 0, lineHeight = 0;
    for (auto const& child : node.children) {
        WidgetNode const* widget = widgetOf(child.get());
        if (!widget) {
            g.visitStatement(child.get());
            continue;
        }
        float width = orWhenNone(calculateWidgetWidth(widget), kSlotWidthWithoutEstimate);
        float height = orWhenNone(calculateWidgetHeight(widget), kSlotHeightWithoutEstimate);
        // The spacing after a line's last child does not count, and a child
        // wider than the line stands alone at its start.
        if (lineX > 0 && lineX + width > lineWidth) {
            lineY += lineHeight + lineSpacing;
            lineX = 0;
            lineHeight = 0;
        }
        g.renderWidgetNode(widget, g.builder.CreateFAdd(place.x, floatConstant(g, lineX)),
                           g.builder.CreateFAdd(place.y, floatConstant(g, lineY)), floatConstant(g, width),
                           floatConstant(g, height));
        lineHeight = std::max(lineHeight, height);
        lineX += width + spacing;
    }
}

}  // namespace irvam_ui
