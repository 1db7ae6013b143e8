// The box: a painted rectangle whose children are aligned inside it, and which can be pressed.
#include <algorithm>

#include <llvm/IR/Constants.h>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using measure::widgetOf;

constexpr const char* kRadiusKey = keyAt(setting_keys::BoxRadius, 0);
// Every present key of a paint group is applied in this order, so the last one present wins the text...
const std::initializer_list<const char*>& kFillKeys = setting_keys::BoxFill;
const std::initializer_list<const char*>& kOutlineKeys = setting_keys::BoxOutline;
const std::initializer_list<const char*>& kOutlineWidthKeys = setting_keys::BoxOutlineWidth;
constexpr const char* kHeightKey = keyAt(setting_keys::BoxHeight, 0);
constexpr const char* kStyleHeightKey = keyAt(setting_keys::BoxHeight, 1);
constexpr const char* kAlignKey = keyAt(setting_keys::BoxAlign, 0);
// Kinds that lay their own children out down the box: they take its full height from its top.
const std::initializer_list<WidgetKind> kFullHeightKinds = {WidgetKind::Row, WidgetKind::Column, WidgetKind::Padding,
                                                            WidgetKind::Stack};

// What the box paints, known at compile time.
struct BoxPaint {
    float radius = 0;
    std::string backgroundText;
    std::string borderText;
    float borderWidth = 0;
};

// The colours written as expressions; evaluated each frame, the texts above as fallbacks.
struct BoxPaintExpressions {
    Expression const* background = nullptr;
    Expression const* border = nullptr;
};

struct Factors {
    float horizontal, vertical;  // -1 start, 0 centre, 1 end
};
// By சீரமைப்பு_வகை, in row order.
const Factors kPositionFactors[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
struct AlignmentWord {
    const char* word;
    Factors factors;
};
const AlignmentWord kAlignmentWords[] = {
    {"மையம்", {0, 0}},      {"மைய_இடது", {-1, 0}},  {"மைய_வலது", {1, 0}},   {"மேல்_மையம்", {0, -1}}, {"கீழ்_மையம்", {0, 1}},
    {"மேல்_வலது", {1, -1}}, {"கீழ்_வலது", {1, 1}}, {"கீழ்_இடது", {-1, 1}}, {"மேல்_இடது", {-1, -1}},
};

bool isStyleGroup(WidgetNode const* child) { return child && child->kind == WidgetKind::BoxStyle; }

void readBoxPaint(BoxPaint& paint, WidgetNode const& map) {
    paint.radius = readNumber(map, {kRadiusKey}, NumberForm::Whole, KeysRead::LastTaken).value_or(paint.radius);
    paint.backgroundText = readColour(map, kFillKeys, KeysRead::LastTaken).value_or(paint.backgroundText);
    paint.borderText = readColour(map, kOutlineKeys, KeysRead::LastTaken).value_or(paint.borderText);
    paint.borderWidth =
        readNumber(map, kOutlineWidthKeys, NumberForm::Whole, KeysRead::LastTaken).value_or(paint.borderWidth);
}

// ...while of the expressions the first present one is taken.
void findBoxPaintExpressions(BoxPaintExpressions& expressions, WidgetNode const& map) {
    expressions.background = firstPresent(map, kFillKeys).value_or(expressions.background);
    expressions.border = firstPresent(map, kOutlineKeys).value_or(expressions.border);
}

// The own properties first, then each style group in order: later ones win.
template <class Read, class Into>
void applyOwnThenStyleGroups(WidgetNode const& node, Read read, Into& into) {
    read(into, node);
    for (auto const& child : node.children)
        if (WidgetNode const* group = widgetOf(child.get()); isStyleGroup(group)) read(into, *group);
}

// Only an integer literal is a height; the first present key decides whether there is one.
bool explicitHeight(WidgetNode const& node, float& height) {
    bool found = false;
    const char* key = hasProperty(node, kHeightKey) ? kHeightKey : kStyleHeightKey;
    found = numberOf(node, key, height);
    for (auto const& child : node.children)
        if (WidgetNode const* group = widgetOf(child.get()); isStyleGroup(group) && numberOf(*group, kHeightKey, height))
            found = true;
    return found;
}

Factors alignmentFactors(WidgetNode const& node) {
    auto position = static_cast<int32_t>(node.alignment);
    Factors factors = position >= 0 && position <= 8 ? kPositionFactors[position] : Factors{-1, -1};
    if (auto const* member = as<GetExpression>(property(node, kAlignKey)))
        for (AlignmentWord const& row : kAlignmentWords)
            if (member->member.text == row.word) return row.factors;
    return factors;
}

// A percentage (and, for the width, a conditional) is a share of the room: the box then takes the room it is given.
bool writtenAsRoomShare(Expression const* value, bool conditionalToo) {
    return as<PercentageLiteral>(value) || (conditionalToo && as<TernaryExpression>(value));
}

bool roomShareWritten(WidgetNode const& node, const char* key, const char* styleKey, bool conditionalToo) {
    if (writtenAsRoomShare(property(node, key), conditionalToo) ||
        writtenAsRoomShare(property(node, styleKey), conditionalToo))
        return true;
    for (auto const& child : node.children)
        if (WidgetNode const* group = widgetOf(child.get());
            isStyleGroup(group) && writtenAsRoomShare(property(*group, key), conditionalToo))
            return true;
    return false;
}

// The widest or tallest child with the box's inner margin, or the size of an empty box.
float childrenWithMargin(WidgetNode const& node, float (*measure)(Statement const*)) {
    constexpr float kMargin = 32, kEmpty = 100;
    float size = 0;
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get()); widget && !isStyleGroup(widget))
            size = std::max(size, measure(widget));
    return size > 0 ? size + kMargin : kEmpty;
}

// The width the box draws at: the width written (its percentage of the room, or the room, give 0 here).
float boxWidth(WidgetNode const& node) {
    WidthSpec spec = extractWidthSpec(&node);
    if (spec.hasPercent) return 0;
    if (spec.hasFixed) return spec.fixed;
    if (roomShareWritten(node, keyAt(setting_keys::BoxWidth, 0), keyAt(setting_keys::BoxWidth, 1), true)) return 0;
    return childrenWithMargin(node, calculateWidgetWidth);
}

float boxHeight(WidgetNode const& node) {
    float height = 0;
    if (explicitHeight(node, height)) return height;
    if (roomShareWritten(node, kHeightKey, kStyleHeightKey, false)) return 0;
    return childrenWithMargin(node, calculateWidgetHeight);
}

class BoxEmitter {
public:
    BoxEmitter(Emitter& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place) {}

    void emit() {
        BoxPaint paint;
        applyOwnThenStyleGroups(node_, readBoxPaint, paint);
        width_ = drawnWidth();
        height_ = drawnHeight();
        BoxPaintExpressions expressions;
        applyOwnThenStyleGroups(node_, findBoxPaintExpressions, expressions);
        llvm::Value* fill = colourValue(expressions.background, paint.backgroundText, "box_bg");
        llvm::Value* outline = colourValue(expressions.border, paint.borderText, "box_border");
        llvm::Function* draw =
            webRuntimeFunction(g_, "irvam_draw_box");
        b_.CreateCall(draw, {place_.x, place_.y, width_, height_, constant(paint.radius), fill, outline,
                             constant(paint.borderWidth)});
        factors_ = alignmentFactors(node_);
        SurfaceScope onTheBox(g_, paint.backgroundText);
        for (auto const& child : node_.children) renderChild(child.get());
    }

    llvm::Value* width() const { return width_; }
    llvm::Value* height() const { return height_; }

private:
    llvm::Value* constant(float value) { return floatConstant(g_, value); }
    // The constant, unless the room is smaller.
    llvm::Value* limitedTo(float value, llvm::Value* room) {
        return b_.CreateSelect(b_.CreateFCmpOGT(constant(value), room), room, constant(value));
    }

    llvm::Value* drawnWidth() {
        WidthSpec spec = extractWidthSpec(&node_);
        if (spec.hasPercent) return b_.CreateFMul(place_.availableWidth, constant(spec.percent / 100));
        if (spec.hasFixed) return limitedTo(spec.fixed, place_.availableWidth);
        return place_.availableWidth;
    }

    // A written height of 0 is drawn so; a box that measures 0 otherwise takes the room's height.
    llvm::Value* drawnHeight() {
        float height = 0;
        if (explicitHeight(node_, height)) return constant(height);
        float measured = boxHeight(node_);
        return measured > 0 ? constant(measured) : place_.availableHeight;
    }

    llvm::Value* colourValue(Expression const* expression, std::string const& text, const char* irName) {
        return expression ? emitColourValue(g_, expression, text) : constantText(g_, text, irName);
    }

    void renderChild(Statement const* child) {
        if (!child) return;
        WidgetNode const* widget = widgetOf(child);
        if (!widget) {
            g_.visitStatement(child);
            return;
        }
        if (widget->kind == WidgetKind::Dropdown) {  // it opens over the box's whole rectangle
            g_.renderWidgetNode(widget, place_.x, place_.y, width_, height_);
            return;
        }
        if (isStyleGroup(widget)) return;
        renderAligned(*widget);
    }

    void renderAligned(WidgetNode const& child) {
        float widthEstimate = calculateWidgetWidth(&child);
        float heightEstimate = calculateWidgetHeight(&child);
        float fh = (factors_.horizontal + 1) / 2;
        float fv = (factors_.vertical + 1) / 2;
        llvm::Value* childWidth = widthEstimate > 0 ? limitedTo(widthEstimate, width_) : width_;
        llvm::Value* x = place_.x;
        if (factors_.horizontal != -1) {
            llvm::Value* room = b_.CreateFSub(width_, childWidth);
            room = b_.CreateSelect(b_.CreateFCmpOLT(room, constant(0)), constant(0), room);
            x = b_.CreateFAdd(place_.x, b_.CreateFMul(room, constant(fh)));
        }
        llvm::Value* passedWidth = factors_.horizontal == -1 ? width_ : childWidth;
        // A text is centred or ended by its measured width: it is given the box's width and the share.
        bool textByItsWidth =
            child.kind == WidgetKind::Text && factors_.horizontal != -1 && !TextPlacedInRoom::alignsItself(child);
        if (textByItsWidth) {
            x = place_.x;
            passedWidth = width_;
        }
        llvm::Value* y = place_.y;
        llvm::Value* passedHeight = height_;
        // A child that takes what it is given (no estimate) fills the box's height, so it starts at the top
        // as it starts at the left; placing it by a height of 0 would push it out of the box.
        bool fillsTheBox = child.kind != WidgetKind::Text && heightEstimate <= 0;
        if (!oneOfKinds(child.kind, kFullHeightKinds) && !fillsTheBox) {
            if (factors_.vertical != -1) {
                llvm::Value* room = b_.CreateFSub(height_, constant(measure::oneLineHeight(child, heightEstimate)));
                y = b_.CreateFAdd(place_.y, b_.CreateFMul(room, constant(fv)));
                if (heightEstimate > 0) passedHeight = constant(heightEstimate);
            }
        }
        TextPlacedInRoom placed(g_, textByItsWidth ? fh : -1);
        g_.renderWidgetNode(&child, x, y, passedWidth, passedHeight);
    }

    Emitter& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    llvm::Value* width_ = nullptr;
    llvm::Value* height_ = nullptr;
    Factors factors_{-1, -1};
};

}  // namespace

void renderBox(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    BoxEmitter box(g, node, place);
    box.emit();
    // After the children: the press test covers the box's whole drawn rectangle.
    emitPressActions(g, node, Pressable::Box, PressRectangle{place.x, place.y, box.width(), box.height()});
}

const WidgetRoom kBoxRoom = {{WidgetKind::Box}, boxWidth, boxHeight, renderBox, true};

}  // namespace irvam_ui
