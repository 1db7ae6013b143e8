// The information bar: the room its message, icon and close mark ask for. Nothing draws it yet.
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/widget_room.h"

namespace irvam_ui {
namespace {

using namespace measure;

float informationBarWidth(WidgetNode const& node) {
    float width = 0;
    if (firstNumber(node, {"அகலம்", "style_அகலம்"}, width)) return width;
    std::string message;
    if (hasProperty(node, "உரை"))
        stringOf(property(node, "உரை"), message);
    else
        stringOf(property(node, "செய்தி"), message);
    width = codePointsOf(message) * 9 + 28;
    if (hasProperty(node, "பாதை") || hasProperty(node, "சின்னம்")) width += 24;
    if (hasProperty(node, "நீக்கு") || hasProperty(node, "அழிக்கும்_சின்னம்")) width += 20;
    return width > 60 ? width : 80;
}

float informationBarHeight(WidgetNode const&) { return 40; }

}  // namespace

const WidgetRoom kInfoBarRoom = {{WidgetKind::InfoBar}, informationBarWidth, informationBarHeight, nullptr, false};

}  // namespace irvam_ui
