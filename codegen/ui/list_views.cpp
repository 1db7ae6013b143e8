// The list views: children in a strip that scrolls inside a runtime viewport, down the page or across it (carousels).
#include <initializer_list>
#include <string>

#include "codegen/ui/list_viewport.h"
#include "codegen/ui/measure_terms.h"

namespace irvam_ui {
namespace {

using measure::firstPresentNumber;
using measure::isOneOf;
using measure::widgetOf;

// The one list word that runs down the page by default; the carousel words run across.
const char* const kDirectionKey = "திசை";
const std::initializer_list<const char*> kAcrossWords = {"கிடைமட்டம்", "horizontal"};
const std::initializer_list<const char*> kDownWords = {"செங்குத்து", "vertical"};
const char* const kDotsKey = "புள்ளிகள்";
const std::initializer_list<const char*> kTrueWords = {"உண்மை", "மெய்", "true"};
const std::initializer_list<const char*> kFalseWords = {"பொய்", "false"};
const std::initializer_list<const char*> kWidthKeys = {"அகலம்", "style_அகலம்"};
const std::initializer_list<const char*> kHeightKeys = {"உயரம்", "style_உயரம்"};
const char* const kSpacingKey = "இடைவெளி";
const char* const kPadKey = "திண்டு";
const char* const kVisibleKey = "காட்டும்_எண்ணிக்கை";

constexpr float kDefaultSpacing = 8;
constexpr float kDefaultVisible = 4;
// Slots of children that say nothing of their size.
constexpr float kAcrossSlotWidth = 250;
constexpr float kAcrossSlotHeight = 360;
constexpr float kDownSlotHeight = 52;

struct ListSettings {
    bool horizontal;
    bool dots;
    float width;    // 0: the available width
    float height;   // 0: the available height
    float spacing;
    float pad;
    float visible;  // items a page of a horizontal list shows
};

bool runsAcross(WidgetNode const& node) {
    bool across = node.kind != WidgetKind::ListView;
    if (auto const* direction = as<StringLiteral>(property(node, kDirectionKey))) {
        if (isOneOf(direction->value, kAcrossWords)) across = true;
        if (isOneOf(direction->value, kDownWords)) across = false;
    }
    return across;
}

// A truth literal decides; so does a name that reads as one. A string does not.
bool showsDots(WidgetNode const& node) {
    bool carousel = node.kind != WidgetKind::ListView;
    Expression const* value = property(node, kDotsKey);
    if (auto const* flag = as<BooleanLiteral>(value)) return isOneOf(flag->value, kTrueWords);
    if (auto const* name = as<VariableAccess>(value)) {
        if (isOneOf(name->name, kTrueWords)) return true;
        if (isOneOf(name->name, kFalseWords)) return false;
    }
    return carousel;
}

ListSettings readSettings(WidgetNode const& node) {
    ListSettings s;
    s.horizontal = runsAcross(node);
    s.dots = showsDots(node);
    s.width = firstPresentNumber(node, kWidthKeys, 0);
    s.height = firstPresentNumber(node, kHeightKeys, 0);
    s.spacing = firstPresentNumber(node, {kSpacingKey}, kDefaultSpacing);
    s.pad = firstPresentNumber(node, {kPadKey}, 0);
    s.visible = firstPresentNumber(node, {kVisibleKey}, kDefaultVisible);
    return s;
}

float orWhenUnknown(float estimate, float slot) { return estimate > 0 ? estimate : slot; }

class ListEmitter {
public:
    ListEmitter(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place), s_(readSettings(node)) {
        // An explicit size replaces what the parent offers, for the viewport and the children alike.
        width_ = s_.width > 0 ? constant(s_.width) : place.availableWidth;
        height_ = s_.height > 0 ? constant(s_.height) : place.availableHeight;
    }

    void emit() {
        if (s_.horizontal)
            emitAcross();
        else
            emitDown();
    }

private:
    llvm::Value* constant(float value) { return floatConstant(g_, value); }

    Viewport viewport(float contentLength) {
        return Viewport{listViewId(node_), place_.x, place_.y, width_, height_, constant(contentLength)};
    }

    // The child widgets along the list: how many, and their slots' length without the gaps.
    struct Slots {
        int count = 0;
        float total = 0;
    };
    Slots slotsAlong(float (*measure)(Statement const*), float slotWhenUnknown) const {
        Slots slots;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) continue;
            ++slots.count;
            slots.total += orWhenUnknown(measure(widget), slotWhenUnknown);
        }
        return slots;
    }
    float gapsBetween(int count) const { return count >= 2 ? static_cast<float>(count - 1) * s_.spacing : 0; }

    void emitDown() {
        Slots slots = slotsAlong(calculateWidgetHeight, kDownSlotHeight);
        Viewport v = viewport(slots.total + gapsBetween(slots.count) + 2 * s_.pad);

        llvm::Value* offset = emitVerticalViewportBegin(g_, v);
        llvm::Value* cursor = b_.CreateFSub(b_.CreateFAdd(place_.y, constant(s_.pad)), offset);
        llvm::Value* childX = place_.x;
        llvm::Value* innerWidth = width_;
        if (s_.pad > 0) {
            childX = b_.CreateFAdd(place_.x, constant(s_.pad));
            innerWidth = b_.CreateFSub(width_, constant(2 * s_.pad));
        }
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) {
                g_.visitStatement(child.get());
                continue;
            }
            float estimate = calculateWidgetWidth(widget);
            float slot = orWhenUnknown(calculateWidgetHeight(widget), kDownSlotHeight);
            // A positive estimate is kept even when it is wider than the list: the viewport clips it.
            llvm::Value* width = estimate > 0 ? constant(estimate) : innerWidth;
            g_.renderWidgetNode(widget, childX, cursor, width, constant(slot));
            cursor = b_.CreateFAdd(cursor, constant(slot + s_.spacing));
        }
        emitVerticalViewportEnd(g_, v);
    }

    void emitAcross() {
        Slots slots = slotsAlong(calculateWidgetWidth, kAcrossSlotWidth);
        int count = slots.count;
        float total = slots.total;
        Viewport v = viewport(gapsBetween(count) + total + 2 * s_.pad);

        llvm::Function* begin = webRuntimeFunction(g_, "irvam_ui_listview_h_begin");
        llvm::Value* offset = b_.CreateCall(begin, {b_.getInt32(v.id), v.x, v.y, v.width, v.height, v.contentLength});
        llvm::Value* cursor = b_.CreateFSub(b_.CreateFAdd(place_.x, constant(s_.pad)), offset);
        llvm::Value* childY = s_.pad > 0 ? b_.CreateFAdd(place_.y, constant(s_.pad)) : place_.y;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) {
                g_.visitStatement(child.get());
                continue;
            }
            float slot = orWhenUnknown(calculateWidgetWidth(widget), kAcrossSlotWidth);
            float height = orWhenUnknown(calculateWidgetHeight(widget), kAcrossSlotHeight);
            g_.renderWidgetNode(widget, cursor, childY, constant(slot), constant(height));
            cursor = b_.CreateFAdd(cursor, constant(slot + s_.spacing));
        }

        float averageWidth = count >= 1 ? total / static_cast<float>(count) : kAcrossSlotWidth;
        llvm::Function* end =
            webRuntimeFunction(g_, "irvam_ui_listview_h_end");
        b_.CreateCall(end, {b_.getInt32(v.id), v.x, v.y, v.width, v.height, v.contentLength,
                            b_.getInt32(s_.dots ? 1 : 0), b_.getInt32(count),
                            constant((s_.spacing + averageWidth) * s_.visible)});
    }

    LLVMGenerator& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    ListSettings s_;
    llvm::Value* width_;
    llvm::Value* height_;
};

}  // namespace

void renderListView(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    ListEmitter(g, node, place).emit();
}

}  // namespace irvam_ui
