// The column and the row as one layout: children one after another along an axis from their compile-time
// estimates, with flexible children sharing out what is left and hidden children taking no room.
#include "codegen/ui/line_layout.h"

#include <functional>
#include <map>
#include <memory>

#include <llvm/IR/Constants.h>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/conditional_children.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/own_room.h"
#include "codegen/ui/state_defaults.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

constexpr const char* kSpacingKey = keyAt(setting_keys::LineSpacing, 0);
constexpr const char* kDistributeKey = keyAt(setting_keys::LineDistribute, 0);
constexpr const char* kScrollKey = keyAt(setting_keys::LineScrolls, 0);
const char* const kTrueWords[] = {"மெய்", "true"};
// A child of a column that says nothing of its height is drawn this high (it takes no room for it).
constexpr float kDrawnHeightWithoutEstimate = 40;

float along(LineAxis axis, Statement const* child) {
    return axis == LineAxis::Down ? calculateWidgetHeight(child) : calculateWidgetWidth(child);
}

// Spacing stands between the children that take a place: widgets that are not dialogs (a dialog covers the line).
bool takesAPlace(Statement const* child) {
    WidgetNode const* widget = widgetOf(child);
    return widget && !isDialogChild(widget);
}

// Emits the line's float arithmetic; constants fold where both sides are known.
class LineEmitter {
public:
    LineEmitter(Emitter& g, WidgetNode const& node, WidgetPlace const& place, LineAxis axis)
        : g_(g), b_(g.builder), node_(node), place_(place), down_(axis == LineAxis::Down), axis_(axis) {}

    void emit() {
        readSettings();
        measure();
        if (conditional_) tally_ = std::make_unique<ConditionalTally>(g_, "line_cond");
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
        if (down_) {
            alignmentFromWord(alignmentWordOf(node_), factors);
        } else {
            // Present at all, whatever its value, the key spreads the row.
            distribute_ = hasProperty(node_, kDistributeKey);
            alignmentFromWord(alignmentWordOf(node_), factors, distribute_);
        }
        // Along the axis and across it.
        alongFactor_ = down_ ? factors.vy : factors.hx;
        acrossFactor_ = down_ ? factors.hx : factors.vy;
    }

    void measure() {
        for (auto const& child : node_.children) {
            if (!takesAPlace(child.get())) continue;
            WidgetNode const* widget = widgetOf(child.get());
            ++count_;
            float flex = childFlexFactor(widget);
            if (flex > 0)
                totalFlex_ += flex;
            else
                fixedLength_ += along(axis_, widget);
        }
        spacingTotal_ = count_ >= 2 ? static_cast<float>(count_ - 1) * spacing_ : 0;
        // A flexible widget under a conditional shares out the room as if its branch ran.
        for (auto const& child : node_.children)
            if (isConditionalChild(child.get())) {
                conditional_ = true;
                totalFlex_ += largestBranchSum(child.get(), [](WidgetNode const& w) { return childFlexFactor(&w); });
            }
    }

    // A child's length along the line as drawn, and the room it adds to the line's content: its estimate, or 0
    // for a widget that shares out the room. How far it moves the cursor is asked once it is placed.
    struct Step {
        llvm::Value* length;
        float room;
    };
    using Sizer = std::function<Step(WidgetNode const&)>;
    using Advance = std::function<llvm::Value*(Step const&)>;

    // The children from the cursor on, each widget placed where the cursor stands and the cursor moved past it,
    // a conditional child's widgets in the branch that runs; the cursor after them.
    llvm::Value* placeChildren(llvm::Value* cursor, Sizer const& size, Advance const& advance) {
        for (auto const& child : node_.children) {
            if (isConditionalChild(child.get())) {
                cursor = placeConditional(child.get(), cursor, size, advance);
                continue;
            }
            WidgetNode const* widget = placedWidget(child.get());
            if (!widget) continue;
            Step step = size(*widget);
            place(widget, cursor, step.length);
            cursor = b_.CreateFAdd(cursor, advance(step));
        }
        return cursor;
    }

    // The widgets of a conditional child's branch that runs, placed from the cursor on, kept in a slot that every
    // branch reads and moves. Their room and number are counted for the line's content.
    llvm::Value* placeConditional(Statement const* child, llvm::Value* cursor, Sizer const& size,
                                  Advance const& advance) {
        RunningFloat at(g_, "line_cursor", cursor);
        emitFlowChild(g_, child, [&](WidgetNode const& widget) {
            if (isDialogChild(&widget)) {
                g_.renderWidgetNode(&widget, place_.x, place_.y, place_.availableWidth, place_.availableHeight);
                return;
            }
            Step step = size(widget);
            llvm::Value* here = at.get();
            place(&widget, here, step.length);
            at.set(b_.CreateFAdd(here, advance(step)));
            tally_->placed(step.room);
        });
        return at.get();
    }

    // A child of a fixed length along the line: its estimate, drawn a little high in a column when there is none.
    Step drawnStep(WidgetNode const& widget) {
        float estimate = along(axis_, &widget);
        return Step{constant(drawnLength(estimate)), estimate};
    }

    // After the children: the next frame learns the conditional widgets' room, the page this frame's content.
    void finishConditionals(llvm::Value* room, llvm::Value* placed, bool scrolls) {
        tally_->keep();
        if (scrolls)
            b_.CreateCall(webRuntimeFunction(g_, "irvam_set_content_height"),
                          {tally_->lengthNow(room, placed, spacing_)});
    }
    llvm::Value* pageScrolled(llvm::Value* at) {
        return b_.CreateFSub(at, b_.CreateCall(webRuntimeFunction(g_, "irvam_get_scroll_y"), {}, "scrl_y"));
    }

    llvm::Value* constant(float value) { return floatConstant(g_, value); }
    llvm::Value* share(float factor) { return constant((factor + 1) / 2); }
    llvm::Value* lineStart() { return down_ ? place_.y : place_.x; }
    llvm::Value* lineRoom() { return down_ ? place_.availableHeight : place_.availableWidth; }
    // The size a child is drawn along the line: a column draws a child without an estimate a little high.
    float drawnLength(float estimate) { return down_ && estimate <= 0 ? kDrawnHeightWithoutEstimate : estimate; }

    bool scrollsPage() {
        if (!down_) return false;
        if (!place_.givenWidth) return true;
        auto const* flag = as<BooleanLiteral>(property(node_, kScrollKey));
        return flag && oneOf(flag->value, kTrueWords);
    }

    // Where the run of children starts: the alignment's share of the room left, unless the row spreads its
    // children instead. A nested column may start above its place, as the row's children do; the page's own
    // column may not, for no scroll offset would reach what lies above the page.
    llvm::Value* start(llvm::Value* content, bool clamp) {
        if (distribute_ || alongFactor_ == -1) return lineStart();
        llvm::Value* room = b_.CreateFSub(lineRoom(), content);
        if (clamp) room = atLeastZero(g_, room);
        return b_.CreateFAdd(lineStart(), b_.CreateFMul(room, share(alongFactor_)));
    }

    llvm::Value* scrolled(llvm::Value* at, llvm::Value* content) {
        b_.CreateCall(webRuntimeFunction(g_, "irvam_set_content_height"), {content});
        return pageScrolled(at);
    }

    // A child that takes a place in the line; other children (statements, dialogs) are emitted where they
    // stand and give null.
    WidgetNode const* placedWidget(Statement const* child) {
        WidgetNode const* widget = widgetOf(child);
        if (!widget) {
            g_.visitStatement(child);
            return nullptr;
        }
        if (isDialogChild(widget)) {
            g_.renderWidgetNode(widget, place_.x, place_.y, place_.availableWidth, place_.availableHeight);
            return nullptr;
        }
        return widget;
    }

    void place(WidgetNode const* child, llvm::Value* cursor, llvm::Value* length) {
        if (down_)
            placeInColumn(child, cursor, length);
        else
            placeInRow(child, cursor, length);
    }

    // A column's child at the cursor, placed across the column by its width.
    void placeInColumn(WidgetNode const* child, llvm::Value* cursor, llvm::Value* height) {
        WidthSpec spec = extractWidthSpec(child);
        llvm::Value* width = widthInRoom(g_, *child, place_.availableWidth);
        llvm::Value* x = place_.x;
        if (acrossFactor_ != -1) {
            llvm::Value* room = atLeastZero(g_, b_.CreateFSub(place_.availableWidth, width));
            x = b_.CreateFAdd(place_.x, b_.CreateFMul(room, share(acrossFactor_)));
        }
        // A text known only at run time would wrap at the guess of its width;
        // it may run on to the column's right edge instead.
        if (!spec.hasPercent && textLengthIsGuessed(child))
            width = acrossFactor_ == -1 ? place_.availableWidth
                                        : b_.CreateFSub(place_.availableWidth, b_.CreateFSub(x, place_.x));
        // A child that takes its percentage of the room itself is given the whole room.
        if (spec.hasPercent && takesItsOwnPercent(*child)) width = place_.availableWidth;
        // A text is centred or ended by its measured width: it is given the column's width and the share.
        bool textByItsWidth = child->kind == WidgetKind::Text && acrossFactor_ != -1 && !spec.hasPercent &&
                              !TextPlacedInRoom::alignsItself(*child);
        if (textByItsWidth) {
            x = place_.x;
            width = place_.availableWidth;
        }
        TextPlacedInRoom placed(g_, textByItsWidth ? (acrossFactor_ + 1) / 2 : -1);
        g_.renderWidgetNode(child, x, cursor, width, height);
    }

    // A row's child at the cursor, placed within the row's height.
    void placeInRow(WidgetNode const* child, llvm::Value* cursor, llvm::Value* width) {
        float height = measure::oneLineHeight(*child, calculateWidgetHeight(child));
        if (height <= 0) {
            g_.renderWidgetNode(child, cursor, place_.y, width, place_.availableHeight);
            return;
        }
        llvm::Value* y = place_.y;
        if (acrossFactor_ != -1)
            y = b_.CreateFAdd(place_.y, b_.CreateFMul(b_.CreateFSub(place_.availableHeight, constant(height)),
                                                      share(acrossFactor_)));
        g_.renderWidgetNode(child, cursor, y, width, constant(height));
    }

    void emitFlexible() {
        llvm::Value* fixed = constant(fixedLength_ + spacingTotal_);
        if (conditional_) fixed = tally_->lengthBefore(constant(fixedLength_), constant(float(count_)), spacing_);
        llvm::Value* remaining = atLeastZero(g_, b_.CreateFSub(lineRoom(), fixed));
        auto size = [&](WidgetNode const& widget) {
            float flex = childFlexFactor(&widget);
            float estimate = flex > 0 ? 0 : along(axis_, &widget);
            return Step{flex > 0 ? b_.CreateFMul(remaining, constant(flex / totalFlex_)) : constant(drawnLength(estimate)),
                        estimate};
        };
        placeChildren(lineStart(), size, [&](Step const& step) { return b_.CreateFAdd(step.length, constant(spacing_)); });
        if (conditional_) finishConditionals(nullptr, nullptr, false);
    }

    void emitFixed() {
        if (conditional_) return emitFixedWithConditionals();
        float content = fixedLength_ + spacingTotal_;
        llvm::Value* cursor = start(constant(content), !down_ || !place_.givenWidth);
        if (scrollsPage() && content > 0) cursor = scrolled(cursor, constant(content));
        // Spread children share out all the room between them, spacing or not, even when that overlaps them.
        llvm::Value* gap = nullptr;
        if (distribute_ && count_ >= 2)
            gap = b_.CreateFDiv(b_.CreateFSub(lineRoom(), constant(fixedLength_)),
                                constant(static_cast<float>(count_ - 1)));
        for (auto const& child : node_.children) {
            WidgetNode const* widget = placedWidget(child.get());
            if (!widget) continue;
            float estimate = along(axis_, widget);
            place(widget, cursor, constant(drawnLength(estimate)));
            // The advance is the estimate itself: a column's drawing-height fallback takes no room.
            cursor = gap ? b_.CreateFAdd(cursor, b_.CreateFAdd(constant(estimate), gap))
                         : b_.CreateFAdd(cursor, constant(estimate + spacing_));
        }
    }

    // The fixed layout when conditional children decide at run time how many widgets the line holds: it aligns and
    // spreads by the last frame's count and room of theirs, and tells the page this frame's.
    void emitFixedWithConditionals() {
        llvm::Value* fixed = constant(fixedLength_);
        llvm::Value* count = constant(static_cast<float>(count_));
        llvm::Value* cursor = lineStart();
        llvm::Value* gap = constant(spacing_);
        if (distribute_) {
            llvm::Value* placed = b_.CreateFAdd(count, tally_->countBefore());
            llvm::Value* spread = b_.CreateFDiv(b_.CreateFSub(lineRoom(), b_.CreateFAdd(fixed, tally_->roomBefore())),
                                                b_.CreateFSub(placed, constant(1)));
            gap = b_.CreateSelect(b_.CreateFCmpOGE(placed, constant(2)), spread, gap);
        } else if (alongFactor_ != -1) {
            cursor = start(tally_->lengthBefore(fixed, count, spacing_), !down_ || !place_.givenWidth);
        }
        bool scrolls = scrollsPage();
        if (scrolls) cursor = pageScrolled(cursor);
        placeChildren(cursor, [&](WidgetNode const& widget) { return drawnStep(widget); },
                      [&](Step const& step) { return b_.CreateFAdd(constant(step.room), gap); });
        finishConditionals(fixed, count, scrolls);
    }

    void emitWithVisibility() {
        llvm::Value* content = constant(0);
        llvm::Value* shown = constant(0);
        std::map<WidgetNode const*, llvm::Value*> visible;
        for (auto const& child : node_.children) {
            if (!takesAPlace(child.get())) continue;
            WidgetNode const* widget = widgetOf(child.get());
            float estimate = along(axis_, widget);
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
        if (conditional_) return placeWithVisibility(content, shown, visible);
        llvm::Value* gaps = b_.CreateFMul(b_.CreateFSub(shown, constant(1)), constant(spacing_));
        content = b_.CreateFAdd(content, b_.CreateSelect(b_.CreateFCmpOGT(shown, constant(1)), gaps, constant(0)));
        llvm::Value* cursor = start(content, true);
        if (scrollsPage()) cursor = scrolled(cursor, content);
        placeWithVisibility(cursor, visible);
    }

    // With conditional children too: aligned by the last frame's room of theirs, the page told this frame's.
    void placeWithVisibility(llvm::Value* room, llvm::Value* shown,
                             std::map<WidgetNode const*, llvm::Value*> const& visible) {
        llvm::Value* cursor = start(tally_->lengthBefore(room, shown, spacing_), true);
        bool scrolls = scrollsPage();
        if (scrolls) cursor = pageScrolled(cursor);
        cursor = placeWithVisibility(cursor, visible);
        finishConditionals(room, shown, scrolls);
    }

    // Each child at the cursor; a named child only while shown, moving the cursor only then. The cursor after them.
    llvm::Value* placeWithVisibility(llvm::Value* cursor, std::map<WidgetNode const*, llvm::Value*> const& visible) {
        for (auto const& child : node_.children) {
            if (isConditionalChild(child.get())) {
                cursor = placeConditional(
                    child.get(), cursor, [&](WidgetNode const& widget) { return drawnStep(widget); },
                    [&](Step const& step) { return constant(step.room + spacing_); });
                continue;
            }
            WidgetNode const* widget = placedWidget(child.get());
            if (!widget) continue;
            float estimate = along(axis_, widget);
            llvm::Value* length = constant(drawnLength(estimate));
            llvm::Value* advance = constant(estimate + spacing_);
            auto found = visible.find(widget);
            if (found == visible.end()) {
                place(widget, cursor, length);
                cursor = b_.CreateFAdd(cursor, advance);
                continue;
            }
            llvm::Function* function = b_.GetInsertBlock()->getParent();
            auto* then = llvm::BasicBlock::Create(g_.context, "line_ch_then", function);
            auto* merge = llvm::BasicBlock::Create(g_.context, "line_ch_merge", function);
            b_.CreateCondBr(found->second, then, merge);
            b_.SetInsertPoint(then);
            place(widget, cursor, length);
            if (!b_.GetInsertBlock()->getTerminator()) b_.CreateBr(merge);
            b_.SetInsertPoint(merge);
            cursor = b_.CreateFAdd(cursor, b_.CreateSelect(found->second, advance, constant(0)));
        }
        return cursor;
    }

    Emitter& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    bool down_;
    LineAxis axis_;
    float spacing_ = 0;
    bool distribute_ = false;
    float alongFactor_ = -1, acrossFactor_ = -1;
    int count_ = 0;
    float totalFlex_ = 0;
    float fixedLength_ = 0;
    float spacingTotal_ = 0;
    bool conditional_ = false;  // some child is a conditional holding widgets
    std::unique_ptr<ConditionalTally> tally_;
};

}  // namespace

void renderLine(Emitter& g, WidgetNode const& node, WidgetPlace const& place, LineAxis axis) {
    LineEmitter(g, node, place, axis).emit();
}

float lineLength(WidgetNode const& node, LineAxis axis) {
    if (measure::holdsFlexibleChild(node)) return 0;
    float spacing = numberOr(node, kSpacingKey, 0);
    float total = 0;
    int placed = 0;
    for (auto const& child : node.children) {
        // A conditional child reserves the room of its largest branch and the gaps of its widgets.
        if (isConditionalChild(child.get())) {
            total += largestBranchSum(child.get(),
                                      [axis](WidgetNode const& w) { return isDialogChild(&w) ? 0 : along(axis, &w); });
            placed += largestBranchCount(child.get());
        }
        if (!takesAPlace(child.get())) continue;
        total += along(axis, child.get());
        ++placed;
    }
    return placed > 1 ? total + spacing * static_cast<float>(placed - 1) : total;
}

}  // namespace irvam_ui
