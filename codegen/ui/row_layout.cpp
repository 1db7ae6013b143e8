// The row: children placed left to right from compile-time width estimates, aligned, spread, flexible or hidden.
#include <map>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/measure_terms.h"

namespace irvam_ui {
namespace {

const char* const kSpacingKey = "இடைவெளி";
const char* const kDistributeKey = "பகிர்வு";
const std::initializer_list<const char*> kFontSizeKeys = {"style_அளவு", "அளவு"};
constexpr float kDefaultFontSize = 16;
// A text is given one line and a little when its estimate is about one line.
constexpr float kOneLineAtMost = 1.6F;
constexpr float kOneLineHeight = 1.4F;

// The row's own rule for a text child: its estimate may count a short text
// as wrapped; a row keeps it to one line.
float rowChildHeight(WidgetNode const* child, float estimate) {
    if (!child || child->kind != WidgetKind::Text) return estimate;
    float size = child->textStyle.fontSize;
    if (size <= 0) size = measure::firstPresentNumber(*child, kFontSizeKeys, kDefaultFontSize);
    return kOneLineAtMost * size >= estimate ? kOneLineHeight * size : estimate;
}

// Emits the row's float arithmetic; constants fold where both sides are known.
class RowEmitter {
public:
    RowEmitter(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place) {}

    void emit() {
        readSettings();
        measure();
        if (totalFlex_ > 0)
            emitFlexible();
        else if (anyChildNamesItsVisibility(node_))
            emitWithVisibility();
        else
            emitFixed();
    }

private:
    void readSettings() {
        numberOf(node_, kSpacingKey, spacing_);
        AlignmentFactors factors = factorsOfPosition(node_.alignment);
        // Present at all, whatever its value, the key spreads the row.
        distribute_ = hasProperty(node_, kDistributeKey);
        alignmentFromWord(alignmentWordOf(node_), factors, distribute_);
        hx_ = factors.hx;
        fx_ = (factors.hx + 1) / 2;
        vy_ = factors.vy;
        fy_ = (factors.vy + 1) / 2;
    }

    void measure() {
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) continue;
            ++count_;
            float flex = childFlexFactor(widget);
            if (flex > 0)
                totalFlex_ += flex;
            else
                fixedWidth_ += calculateWidgetWidth(widget);
        }
        spacingTotal_ = count_ >= 2 ? static_cast<float>(count_ - 1) * spacing_ : 0;
    }

    llvm::Value* constant(float value) { return floatConstant(g_, value); }

    // Where the run of children starts: the alignment's share of the room
    // left, unless the row spreads its children instead.
    llvm::Value* startX(llvm::Value* content) {
        if (distribute_ || hx_ == -1) return place_.x;
        llvm::Value* room = atLeastZero(g_, b_.CreateFSub(place_.availableWidth, content));
        return b_.CreateFAdd(place_.x, b_.CreateFMul(room, constant(fx_)));
    }

    // Renders a child at the cursor with this width, placed within the row's height.
    void renderAlong(WidgetNode const* child, llvm::Value* cursor, llvm::Value* width) {
        float height = rowChildHeight(child, calculateWidgetHeight(child));
        if (height <= 0) {
            g_.renderWidgetNode(child, cursor, place_.y, width, place_.availableHeight);
            return;
        }
        llvm::Value* y = place_.y;
        if (vy_ != -1)
            y = b_.CreateFAdd(place_.y,
                              b_.CreateFMul(b_.CreateFSub(place_.availableHeight, constant(height)), constant(fy_)));
        g_.renderWidgetNode(child, cursor, y, width, constant(height));
    }

    // A child that takes a place in the row; a statement is emitted where it stands and gives null.
    WidgetNode const* placedWidget(Statement const* child) {
        WidgetNode const* widget = widgetOf(child);
        if (!widget) g_.visitStatement(child);
        return widget;
    }

    void emitFlexible() {
        llvm::Value* remaining =
            atLeastZero(g_, b_.CreateFSub(place_.availableWidth, constant(fixedWidth_ + spacingTotal_)));
        llvm::Value* cursor = place_.x;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = placedWidget(child.get());
            if (!widget) continue;
            // Beside a flexible child a dialog cannot take a share: it covers the row.
            if (isDialogChild(widget)) {
                g_.renderWidgetNode(widget, place_.x, place_.y, place_.availableWidth, place_.availableHeight);
                continue;
            }
            float flex = childFlexFactor(widget);
            llvm::Value* width = flex > 0 ? b_.CreateFMul(remaining, constant(flex / totalFlex_))
                                          : constant(calculateWidgetWidth(widget));
            renderAlong(widget, cursor, width);
            cursor = b_.CreateFAdd(cursor, b_.CreateFAdd(width, constant(spacing_)));
        }
    }

    void emitFixed() {
        llvm::Value* cursor = startX(constant(fixedWidth_ + spacingTotal_));
        // Spread children share out all the room between them, spacing or not,
        // even when that overlaps them.
        llvm::Value* gap = nullptr;
        if (distribute_ && count_ >= 2)
            gap = b_.CreateFDiv(b_.CreateFSub(place_.availableWidth, constant(fixedWidth_)),
                                constant(static_cast<float>(count_ - 1)));
        for (auto const& child : node_.children) {
            WidgetNode const* widget = placedWidget(child.get());
            if (!widget) continue;
            float width = calculateWidgetWidth(widget);
            renderAlong(widget, cursor, constant(width));
            cursor = gap ? b_.CreateFAdd(cursor, b_.CreateFAdd(constant(width), gap))
                         : b_.CreateFAdd(cursor, constant(width + spacing_));
        }
    }

    void emitWithVisibility() {
        llvm::Value* content = constant(0);
        llvm::Value* shown = constant(0);
        std::map<WidgetNode const*, llvm::Value*> visible;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) continue;
            float width = calculateWidgetWidth(widget);
            std::string name = childVisibilityName(widget);
            if (name.empty()) {
                content = b_.CreateFAdd(content, constant(width));
                shown = b_.CreateFAdd(shown, constant(1));
                continue;
            }
            // Counted as shown exactly when the child itself draws.
            llvm::Value* isShown = emitChildShown(g_, name, defaultVisibility(*widget, name));
            visible[widget] = isShown;
            content = b_.CreateFAdd(content, b_.CreateSelect(isShown, constant(width), constant(0)));
            shown = b_.CreateFAdd(shown, b_.CreateSelect(isShown, constant(1), constant(0)));
        }
        llvm::Value* gaps = b_.CreateFMul(b_.CreateFSub(shown, constant(1)), constant(spacing_));
        content = b_.CreateFAdd(content, b_.CreateSelect(b_.CreateFCmpOGT(shown, constant(1)), gaps, constant(0)));
        llvm::Value* cursor = startX(content);

        for (auto const& child : node_.children) {
            WidgetNode const* widget = placedWidget(child.get());
            if (!widget) continue;
            float width = calculateWidgetWidth(widget);
            llvm::Value* advance = constant(width + spacing_);
            auto found = visible.find(widget);
            if (found == visible.end()) {
                renderAlong(widget, cursor, constant(width));
                cursor = b_.CreateFAdd(cursor, advance);
                continue;
            }
            llvm::Function* function = b_.GetInsertBlock()->getParent();
            auto* then = llvm::BasicBlock::Create(g_.context, "row_ch_then", function);
            auto* merge = llvm::BasicBlock::Create(g_.context, "row_ch_merge", function);
            b_.CreateCondBr(found->second, then, merge);
            b_.SetInsertPoint(then);
            renderAlong(widget, cursor, constant(width));
            if (!b_.GetInsertBlock()->getTerminator()) b_.CreateBr(merge);
            b_.SetInsertPoint(merge);
            cursor = b_.CreateFAdd(cursor, b_.CreateSelect(found->second, advance, constant(0)));
        }
    }

    LLVMGenerator& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    float spacing_ = 0;
    bool distribute_ = false;
    float hx_ = -1, fx_ = 0, vy_ = -1, fy_ = 0;
    int count_ = 0;
    float totalFlex_ = 0;
    float fixedWidth_ = 0;
    float spacingTotal_ = 0;
};

}  // namespace

void renderRow(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    RowEmitter(g, node, place).emit();
}

}  // namespace irvam_ui
