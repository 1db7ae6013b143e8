// The column: children stacked top to bottom from compile-time height estimates, with flexible and hidden children.
#include <map>

#include <llvm/IR/Constants.h>

#include "codegen/ui/child_layout.h"

namespace irvam_ui {
namespace {

const char* const kSpacingKey = "இடைவெளி";
const char* const kScrollKey = "உருளும்பட்டை";
const char* const kTrueWords[] = {"மெய்", "true"};
// A child that says nothing of its height is drawn this high.
constexpr float kDrawnHeightWithoutEstimate = 40;

AlignmentFactors columnFactors(WidgetNode const& node) {
    AlignmentFactors factors = factorsOfPosition(node.alignment);
    alignmentFromWord(alignmentWordOf(node), factors);
    return factors;
}

bool scrollsPage(WidgetNode const& node, WidgetPlace const& place) {
    if (!place.givenWidth) return true;
    auto const* flag = as<BooleanLiteral>(property(node, kScrollKey));
    return flag && oneOf(flag->value, kTrueWords);
}

// Emits the column's float arithmetic; constants fold where both sides are known.
class ColumnEmitter {
public:
    ColumnEmitter(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place) {}

    void emit() {
        numberOf(node_, kSpacingKey, spacing_);
        AlignmentFactors factors = columnFactors(node_);
        hx_ = factors.hx;
        fx_ = (factors.hx + 1) / 2;
        vy_ = factors.vy;
        fy_ = (factors.vy + 1) / 2;
        measure();
        if (totalFlex_ > 0)
            emitFlexible();
        else if (anyChildNamesItsVisibility(node_))
            emitWithVisibility();
        else
            emitFixed();
    }

private:
    void measure() {
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget || isDialogChild(widget)) continue;
            ++count_;
            float flex = childFlexFactor(widget);
            if (flex > 0)
                totalFlex_ += flex;
            else
                fixedHeight_ += calculateWidgetHeight(widget);
        }
        spacingTotal_ = count_ >= 2 ? static_cast<float>(count_ - 1) * spacing_ : 0;
    }

    llvm::Value* constant(float value) { return floatConstant(g_, value); }
    llvm::Value* atLeastZero(llvm::Value* v) { return irvam_ui::atLeastZero(g_, v); }

    void renderOverlay(WidgetNode const* child) {
        g_.renderWidgetNode(child, place_.x, place_.y, place_.availableWidth, place_.availableHeight);
    }

    // Renders a flow child at the cursor, placed across the column by its width.
    void renderAcross(WidgetNode const* child, llvm::Value* cursor, llvm::Value* height) {
        WidthSpec spec = extractWidthSpec(child);
        float estimate = calculateWidgetWidth(child);
        llvm::Value* width = place_.availableWidth;
        if (spec.hasPercent) {
            width = b_.CreateFMul(place_.availableWidth, constant(spec.percent / 100));
        } else if (estimate > 0) {
            width = b_.CreateSelect(b_.CreateFCmpOGT(constant(estimate), place_.availableWidth), place_.availableWidth,
                                    constant(estimate));
        }
        llvm::Value* x = place_.x;
        if (hx_ != -1) {
            llvm::Value* room = atLeastZero(b_.CreateFSub(place_.availableWidth, width));
            x = b_.CreateFAdd(place_.x, b_.CreateFMul(room, constant(fx_)));
        }
        // A text known only at run time would wrap at the guess of its width;
        // it may run on to the column's right edge instead.
        if (!spec.hasPercent && textLengthIsGuessed(child))
            width = hx_ == -1 ? place_.availableWidth
                              : b_.CreateFSub(place_.availableWidth, b_.CreateFSub(x, place_.x));
        // A child that takes its percentage of the room itself is given the whole room.
        if (spec.hasPercent && takesItsOwnPercent(*child)) width = place_.availableWidth;
        g_.renderWidgetNode(child, x, cursor, width, height);
    }

    llvm::Value* startY(llvm::Value* contentHeight, bool clamp) {
        if (vy_ == -1) return place_.y;
        llvm::Value* room = b_.CreateFSub(place_.availableHeight, contentHeight);
        if (clamp) room = atLeastZero(room);
        return b_.CreateFAdd(place_.y, b_.CreateFMul(room, constant(fy_)));
    }

    llvm::Value* scrolled(llvm::Value* start, llvm::Value* contentHeight) {
        llvm::Function* setHeight =
            webRuntimeFunction(g_, "irvam_set_content_height");
        b_.CreateCall(setHeight, {contentHeight});
        llvm::Function* scrollY = webRuntimeFunction(g_, "irvam_get_scroll_y");
        return b_.CreateFSub(start, b_.CreateCall(scrollY, {}, "scrl_y"));
    }

    // A child that takes a place in the stack; other children (statements,
    // overlays) are emitted where they stand and give null.
    WidgetNode const* stackedWidget(Statement const* child) {
        WidgetNode const* widget = widgetOf(child);
        if (!widget) {
            g_.visitStatement(child);
            return nullptr;
        }
        if (isDialogChild(widget)) {
            renderOverlay(widget);
            return nullptr;
        }
        return widget;
    }

    void emitFlexible() {
        llvm::Value* remaining = atLeastZero(b_.CreateFSub(place_.availableHeight, constant(fixedHeight_ + spacingTotal_)));
        llvm::Value* cursor = place_.y;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = stackedWidget(child.get());
            if (!widget) continue;
            float flex = childFlexFactor(widget);
            float estimate = calculateWidgetHeight(widget);
            llvm::Value* height = flex > 0 ? b_.CreateFMul(remaining, constant(flex / totalFlex_))
                                           : constant(estimate > 0 ? estimate : kDrawnHeightWithoutEstimate);
            renderAcross(widget, cursor, height);
            cursor = b_.CreateFAdd(cursor, b_.CreateFAdd(height, constant(spacing_)));
        }
    }

    void emitFixed() {
        float contentHeight = fixedHeight_ + spacingTotal_;
        // A nested column may start above its place, as the row's children do; the
        // page's own column may not, for no scroll offset would reach what lies above the page.
        llvm::Value* cursor = startY(constant(contentHeight), !place_.givenWidth);
        if (scrollsPage(node_, place_) && contentHeight > 0) cursor = scrolled(cursor, constant(contentHeight));
        for (auto const& child : node_.children) {
            WidgetNode const* widget = stackedWidget(child.get());
            if (!widget) continue;
            float estimate = calculateWidgetHeight(widget);
            renderAcross(widget, cursor, constant(estimate > 0 ? estimate : kDrawnHeightWithoutEstimate));
            // The advance is the estimate itself: the drawing height's fallback takes no room.
            cursor = b_.CreateFAdd(cursor, constant(estimate + spacing_));
        }
    }

    void emitWithVisibility() {
        llvm::Value* content = constant(0);
        llvm::Value* shown = constant(0);
        std::map<WidgetNode const*, llvm::Value*> visible;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) continue;
            float estimate = calculateWidgetHeight(widget);
            std::string name = childVisibilityName(widget);
            if (name.empty()) {
                content = b_.CreateFAdd(content, constant(estimate));
                shown = b_.CreateFAdd(shown, constant(1));
                continue;
            }
            // Counted as shown exactly when the child itself draws.
            llvm::Value* isShown = emitChildShown(g_, name, defaultVisibility(*widget, name));
            visible[widget] = isShown;
            content = b_.CreateFAdd(content, b_.CreateSelect(isShown, constant(estimate), constant(0)));
            shown = b_.CreateFAdd(shown, b_.CreateSelect(isShown, constant(1), constant(0)));
        }
        llvm::Value* gaps = b_.CreateFMul(b_.CreateFSub(shown, constant(1)), constant(spacing_));
        content = b_.CreateFAdd(content, b_.CreateSelect(b_.CreateFCmpOGT(shown, constant(1)), gaps, constant(0)));
        llvm::Value* cursor = startY(content, true);
        if (scrollsPage(node_, place_)) cursor = scrolled(cursor, content);

        for (auto const& child : node_.children) {
            WidgetNode const* widget = stackedWidget(child.get());
            if (!widget) continue;
            float estimate = calculateWidgetHeight(widget);
            llvm::Value* height = constant(estimate > 0 ? estimate : kDrawnHeightWithoutEstimate);
            llvm::Value* advance = constant(estimate + spacing_);
            auto found = visible.find(widget);
            if (found == visible.end()) {
                renderAcross(widget, cursor, height);
                cursor = b_.CreateFAdd(cursor, advance);
                continue;
            }
            llvm::Function* function = b_.GetInsertBlock()->getParent();
            auto* then = llvm::BasicBlock::Create(g_.context, "col_ch_then", function);
            auto* merge = llvm::BasicBlock::Create(g_.context, "col_ch_merge", function);
            b_.CreateCondBr(found->second, then, merge);
            b_.SetInsertPoint(then);
            renderAcross(widget, cursor, height);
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
    float hx_ = -1, fx_ = 0, vy_ = -1, fy_ = 0;
    int count_ = 0;
    float totalFlex_ = 0;
    float fixedHeight_ = 0;
    float spacingTotal_ = 0;
};

}  // namespace

void renderColumn(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    ColumnEmitter(g, node, place).emit();
}

}  // namespace irvam_ui
