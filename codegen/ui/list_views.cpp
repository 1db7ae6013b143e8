// The list views: children in a strip that scrolls inside a runtime viewport, down the page or across it (carousels).
#include <initializer_list>
#include <memory>
#include <string>

#include "codegen/ui/conditional_children.h"

#include "codegen/ui/list_viewport.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using measure::isOneOf;
using measure::widgetOf;

// The one list word that runs down the page by default; the carousel words run across.
constexpr const char* kDirectionKey = keyAt(setting_keys::ListDirection, 0);
const std::initializer_list<const char*> kAcrossWords = {"கிடைமட்டம்", "horizontal"};
const std::initializer_list<const char*> kDownWords = {"செங்குத்து", "vertical"};
constexpr const char* kDotsKey = keyAt(setting_keys::ListDots, 0);
const std::initializer_list<const char*> kTrueWords = {"உண்மை", "மெய்", "true"};
const std::initializer_list<const char*> kFalseWords = {"பொய்", "false"};
const std::initializer_list<const char*>& kWidthKeys = setting_keys::ListWidth;
const std::initializer_list<const char*>& kHeightKeys = setting_keys::ListHeight;
constexpr const char* kSpacingKey = keyAt(setting_keys::ListSpacing, 0);
constexpr const char* kPadKey = keyAt(setting_keys::ListPad, 0);
constexpr const char* kVisibleKey = keyAt(setting_keys::ListVisibleCount, 0);

constexpr float kDefaultSpacing = 8;
constexpr float kDefaultVisible = 4;
// Slots of children that say nothing of their size.
constexpr float kAcrossSlotWidth = 250;
constexpr float kAcrossSlotHeight = 360;
constexpr float kDownSlotHeight = 52;
// The size of a list that holds nothing it can measure.
constexpr float kDownWidthWithoutChildren = 300;
constexpr float kDownHeightWithoutChildren = 200;
constexpr float kAcrossHeightWithoutChildren = 80;
constexpr float kPageDotsHeight = 42;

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

// The child widgets along the list: how many, and their slots' length without the gaps.
struct Slots {
    int count = 0;
    float total = 0;
};
Slots slotsAlong(WidgetNode const& node, float (*measure)(Statement const*), float slotWhenUnknown) {
    Slots slots;
    for (auto const& child : node.children) {
        WidgetNode const* widget = widgetOf(child.get());
        if (!widget) continue;
        ++slots.count;
        slots.total += orWhenUnknown(measure(widget), slotWhenUnknown);
    }
    return slots;
}

float gapsBetween(ListSettings const& s, int count) { return count >= 2 ? static_cast<float>(count - 1) * s.spacing : 0; }

// The length of what scrolls: the slots the drawing gives its children, the gaps and the padding.
float contentLength(WidgetNode const& node, ListSettings const& s) {
    Slots slots = s.horizontal ? slotsAlong(node, calculateWidgetWidth, kAcrossSlotWidth)
                               : slotsAlong(node, calculateWidgetHeight, kDownSlotHeight);
    return slots.total + gapsBetween(s, slots.count) + 2 * s.pad;
}

// The slot of a widget along the list.
float slotOf(WidgetNode const& widget, bool horizontal) {
    return horizontal ? orWhenUnknown(calculateWidgetWidth(&widget), kAcrossSlotWidth)
                      : orWhenUnknown(calculateWidgetHeight(&widget), kDownSlotHeight);
}

// The length the list reserves: its children's slots and gaps, a conditional child's largest branch among them.
float reservedLength(WidgetNode const& node, ListSettings const& s) {
    Slots slots = s.horizontal ? slotsAlong(node, calculateWidgetWidth, kAcrossSlotWidth)
                               : slotsAlong(node, calculateWidgetHeight, kDownSlotHeight);
    for (auto const& child : node.children)
        if (isConditionalChild(child.get())) {
            slots.total += largestBranchSum(child.get(), [&](WidgetNode const& w) { return slotOf(w, s.horizontal); });
            slots.count += largestBranchCount(child.get());
        }
    return slots.total + gapsBetween(s, slots.count) + 2 * s.pad;
}


// The viewport's size when none is written: all of what scrolls along the list (or a default when it holds
// nothing), and across it the largest child's slot, with the page dots under a list that runs across.
float listWidth(WidgetNode const& node) {
    ListSettings s = readSettings(node);
    if (s.width > 0) return s.width;
    if (s.horizontal) return reservedLength(node, s);
    float widest = largestChildOrBranch(node, calculateWidgetWidth);
    return 2 * s.pad + (widest > 0 ? widest : kDownWidthWithoutChildren);
}

float listHeight(WidgetNode const& node) {
    ListSettings s = readSettings(node);
    if (s.height > 0) return s.height;
    if (!s.horizontal) {
        bool holdsWidgets = slotsAlong(node, calculateWidgetHeight, kDownSlotHeight).count > 0;
        if (holdsConditionalChild(node)) return reservedLength(node, s);
        return holdsWidgets ? contentLength(node, s) : 2 * s.pad + kDownHeightWithoutChildren;
    }
    float tallest = largestChildOrBranch(node, calculateWidgetHeight);
    return 2 * s.pad + (tallest > 0 ? tallest : kAcrossHeightWithoutChildren) + (s.dots ? kPageDotsHeight : 0);
}

class ListEmitter {
public:
    ListEmitter(Emitter& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place), s_(readSettings(node)),
          conditional_(holdsConditionalChild(node)) {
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
        return Viewport{listViewId(g_, node_), place_.x, place_.y, width_, height_, constant(contentLength)};
    }

    // With conditional children the length of what scrolls is known only once they are drawn: the viewport opens
    // with the last frame's and closes with this frame's. Gives the viewport to open.
    Viewport openingViewport(Slots const& slots) {
        Viewport v = viewport(contentLength(node_, s_));
        if (!conditional_) return v;
        tally_ = std::make_unique<ConditionalTally>(g_, "list_cond");
        v.contentLength = lengthWithConditionals(slots, true);
        return v;
    }
    llvm::Value* lengthWithConditionals(Slots const& slots, bool before) {
        llvm::Value* room = constant(slots.total);
        llvm::Value* count = constant(static_cast<float>(slots.count));
        llvm::Value* run = before ? tally_->lengthBefore(room, count, s_.spacing) : tally_->lengthNow(room, count, s_.spacing);
        return b_.CreateFAdd(run, constant(2 * s_.pad));
    }
    Viewport closingViewport(Viewport v, Slots const& slots) {
        if (!conditional_) return v;
        v.contentLength = lengthWithConditionals(slots, false);
        tally_->keep();
        return v;
    }

    // A conditional child's widgets that run, from the cursor on, each drawn by `draw` at its place, which
    // gives back its slot; the cursor after them.
    llvm::Value* placeConditional(Statement const* child, llvm::Value* cursor,
                                  std::function<float(WidgetNode const&, llvm::Value*)> const& draw) {
        RunningFloat at(g_, "list_cursor", cursor);
        emitFlowChild(g_, child, [&](WidgetNode const& widget) {
            llvm::Value* here = at.get();
            float slot = draw(widget, here);
            at.set(b_.CreateFAdd(here, constant(slot + s_.spacing)));
            tally_->placed(slot);
        });
        return at.get();
    }

    void emitDown() {
        Slots slots = slotsAlong(node_, calculateWidgetHeight, kDownSlotHeight);
        Viewport v = openingViewport(slots);

        llvm::Value* offset = emitVerticalViewportBegin(g_, v);
        llvm::Value* cursor = b_.CreateFSub(b_.CreateFAdd(place_.y, constant(s_.pad)), offset);
        llvm::Value* childX = place_.x;
        llvm::Value* innerWidth = width_;
        if (s_.pad > 0) {
            childX = b_.CreateFAdd(place_.x, constant(s_.pad));
            innerWidth = b_.CreateFSub(width_, constant(2 * s_.pad));
        }
        auto draw = [&](WidgetNode const& widget, llvm::Value* at) {
            float estimate = calculateWidgetWidth(&widget);
            float slot = orWhenUnknown(calculateWidgetHeight(&widget), kDownSlotHeight);
            // A positive estimate is kept even when it is wider than the list: the viewport clips it.
            llvm::Value* width = estimate > 0 ? constant(estimate) : innerWidth;
            g_.renderWidgetNode(&widget, childX, at, width, constant(slot));
            return slot;
        };
        for (auto const& child : node_.children) {
            if (isConditionalChild(child.get())) {
                cursor = placeConditional(child.get(), cursor, draw);
                continue;
            }
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) {
                g_.visitStatement(child.get());
                continue;
            }
            float slot = draw(*widget, cursor);
            cursor = b_.CreateFAdd(cursor, constant(slot + s_.spacing));
        }
        emitVerticalViewportEnd(g_, closingViewport(v, slots));
    }

    void emitAcross() {
        Slots slots = slotsAlong(node_, calculateWidgetWidth, kAcrossSlotWidth);
        int count = slots.count;
        float total = slots.total;
        Viewport v = openingViewport(slots);

        llvm::Function* begin = webRuntimeFunction(g_, "irvam_ui_listview_h_begin");
        llvm::Value* offset = b_.CreateCall(begin, {b_.getInt32(v.id), v.x, v.y, v.width, v.height, v.contentLength});
        llvm::Value* cursor = b_.CreateFSub(b_.CreateFAdd(place_.x, constant(s_.pad)), offset);
        llvm::Value* childY = s_.pad > 0 ? b_.CreateFAdd(place_.y, constant(s_.pad)) : place_.y;
        auto draw = [&](WidgetNode const& widget, llvm::Value* at) {
            float slot = orWhenUnknown(calculateWidgetWidth(&widget), kAcrossSlotWidth);
            float height = orWhenUnknown(calculateWidgetHeight(&widget), kAcrossSlotHeight);
            g_.renderWidgetNode(&widget, at, childY, constant(slot), constant(height));
            return slot;
        };
        for (auto const& child : node_.children) {
            if (isConditionalChild(child.get())) {
                cursor = placeConditional(child.get(), cursor, draw);
                continue;
            }
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) {
                g_.visitStatement(child.get());
                continue;
            }
            float slot = draw(*widget, cursor);
            cursor = b_.CreateFAdd(cursor, constant(slot + s_.spacing));
        }

        float averageWidth = count >= 1 ? total / static_cast<float>(count) : kAcrossSlotWidth;
        // The page dots count the widgets drawn this frame.
        llvm::Value* items = b_.getInt32(count);
        if (conditional_)
            items = b_.CreateFPToSI(b_.CreateFAdd(constant(static_cast<float>(count)), tally_->countNow()), b_.getInt32Ty());
        v = closingViewport(v, slots);
        llvm::Function* end =
            webRuntimeFunction(g_, "irvam_ui_listview_h_end");
        b_.CreateCall(end, {b_.getInt32(v.id), v.x, v.y, v.width, v.height, v.contentLength,
                            b_.getInt32(s_.dots ? 1 : 0), items,
                            constant((s_.spacing + averageWidth) * s_.visible)});
    }

    Emitter& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    ListSettings s_;
    bool conditional_;  // some child is a conditional holding widgets
    std::unique_ptr<ConditionalTally> tally_;
    llvm::Value* width_;
    llvm::Value* height_;
};

}  // namespace

void renderListView(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    ListEmitter(g, node, place).emit();
}

const WidgetRoom kListViewRoom = {
    {WidgetKind::ListView, WidgetKind::Carousel}, listWidth, listHeight, renderListView, false};

}  // namespace irvam_ui
