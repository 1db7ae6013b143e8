// A layout's conditional children: finding them, walking their branches as the run does, estimating their room,
// and the run-time values a layout keeps while it places them.
#include "codegen/ui/conditional_children.h"

#include <algorithm>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "parser/ast_statements.h"

namespace irvam_ui {
namespace {

WidgetNode const* widgetIn(Statement const* s) { return dynamic_cast<WidgetNode const*>(s); }

// The search stops at the first widget and enters only blocks and both branches of an if. A widget
// inside another kind of statement is not found, so an if holding only that is not a conditional
// child.
bool holdsWidget(Statement const* s) {
    if (!s) return false;
    if (widgetIn(s)) return true;
    if (auto const* block = as<BlockStatement>(s))
        return std::any_of(block->statements.begin(), block->statements.end(),
                           [](auto const& inner) { return holdsWidget(inner.get()); });
    if (auto const* conditional = as<IfStatement>(s))
        return holdsWidget(conditional->thenBranch.get()) || holdsWidget(conditional->elseBranch.get());
    return false;
}

// One statement of a branch that runs: widgets to the layout, nested conditionals walked alike.
void emitBranch(Emitter& g, Statement const* s, std::function<void(WidgetNode const&)> const& place) {
    if (!s) return;
    if (WidgetNode const* widget = widgetIn(s)) return place(*widget);
    if (auto const* block = as<BlockStatement>(s)) {
        for (auto const& inner : block->statements) emitBranch(g, inner.get(), place);
        return;
    }
    // The callback sends both branches back through this function, which is how widgets in nested
    // ifs still reach `place`. An if without widgets falls through to plain emission below.
    if (isConditionalChild(s)) {
        g.visitConditional(as<IfStatement>(s), [&](Statement const* branch) { emitBranch(g, branch, place); });
        return;
    }
    g.visitStatement(s);
}

// Folds a conditional's widgets: a block adds its statements up, an if takes its larger branch.
float foldBranches(Statement const* s, std::function<float(WidgetNode const&)> const& ofWidget, bool sumBlocks) {
    if (!s) return 0;
    if (WidgetNode const* widget = widgetIn(s)) return ofWidget(*widget);
    if (auto const* block = as<BlockStatement>(s)) {
        float total = 0;
        for (auto const& inner : block->statements) {
            float one = foldBranches(inner.get(), ofWidget, sumBlocks);
            // With widgets of 40 and then an if of 30 or 50, summing gives 40 + 50 = 90 and the
            // largest gives 50. An empty block gives 0.
            total = sumBlocks ? total + one : std::max(total, one);
        }
        return total;
    }
    if (auto const* conditional = as<IfStatement>(s))
        return std::max(foldBranches(conditional->thenBranch.get(), ofWidget, sumBlocks),
                        foldBranches(conditional->elseBranch.get(), ofWidget, sumBlocks));
    return 0;
}

// The module owns the new global. Being a global and not a stack slot, it keeps its value from one
// run of the layout's code to the next, starting at 0.
llvm::GlobalVariable* keptFloat(Emitter& g, std::string const& name) {
    return new llvm::GlobalVariable(*g.module, floatTy(g), false, llvm::GlobalValue::PrivateLinkage,
                                    floatConstant(g, 0), name);
}

}  // namespace

bool isConditionalChild(Statement const* child) { return as<IfStatement>(child) && holdsWidget(child); }

bool holdsConditionalChild(WidgetNode const& layout) {
    return std::any_of(layout.children.begin(), layout.children.end(),
                       [](auto const& child) { return isConditionalChild(child.get()); });
}

// While emitting, `place` is called for the widgets of both branches, though only one branch runs.
// Positions that depend on the branch must therefore live in run-time values such as RunningFloat,
// not in C++ variables changed by the callback.
void emitFlowChild(Emitter& g, Statement const* child, std::function<void(WidgetNode const&)> const& place) {
    if (WidgetNode const* widget = widgetIn(child))
        place(*widget);
    else if (isConditionalChild(child))
        emitBranch(g, child, place);
    else
        g.visitStatement(child);
}

float largestBranchSum(Statement const* child, std::function<float(WidgetNode const&)> const& length) {
    return foldBranches(child, length, true);
}

int largestBranchCount(Statement const* child) {
    // Each widget weighs 1 and blocks are summed, so an if with two widgets in one branch and
    // three in the other gives 3.
    return static_cast<int>(foldBranches(child, [](WidgetNode const&) { return 1.0F; }, true));
}

float largestBranchWidget(Statement const* child, std::function<float(WidgetNode const&)> const& measure) {
    return foldBranches(child, measure, false);
}

// The result starts at 0, which is also the answer for a layout without children. An if that holds
// no widget goes to `measure` like any other child.
float largestChildOrBranch(WidgetNode const& layout, float (*measure)(Statement const*)) {
    float largest = 0;
    for (auto const& child : layout.children)
        largest = std::max(largest, isConditionalChild(child.get())
                                        ? largestBranchWidget(child.get(), [&](WidgetNode const& w) { return measure(&w); })
                                        : measure(child.get()));
    return largest;
}

RunningFloat::RunningFloat(Emitter& g, std::string const& name, llvm::Value* initial) : g_(g) {
    // The slot belongs to the function's entry block, so code in every branch can reach it, while
    // the initial value is stored at the current insertion point.
    slot_ = g.createEntryBlockAlloca(g.builder.GetInsertBlock()->getParent(), name, floatTy(g));
    set(initial);
}

// Each call emits a fresh load. A value loaded before a branch does not show what that branch
// added, so call this again after it.
llvm::Value* RunningFloat::get() { return g_.builder.CreateLoad(floatTy(g_), slot_); }
void RunningFloat::set(llvm::Value* value) { g_.builder.CreateStore(value, slot_); }
void RunningFloat::add(llvm::Value* value) { set(g_.builder.CreateFAdd(get(), value)); }

ConditionalTally::ConditionalTally(Emitter& g, std::string const& name)
    : g_(g), room_(g, name + "_room_now", floatConstant(g, 0)), count_(g, name + "_count_now", floatConstant(g, 0)) {
    kept_[0] = keptFloat(g, name + "_room");
    kept_[1] = keptFloat(g, name + "_count");
    // Last frame's totals are loaded once, here, before keep() can overwrite them. The layout's
    // later code reuses these two values, so the tally must be made at a point that runs before
    // all of it.
    lastRoom_ = g.builder.CreateLoad(floatTy(g), kept_[0]);
    lastCount_ = g.builder.CreateLoad(floatTy(g), kept_[1]);
}

// Call this with the insertion point inside the widget's own branch: the additions are emitted
// there, so a branch that does not run adds nothing.
void ConditionalTally::placed(float room) {
    room_.add(floatConstant(g_, room));
    count_.add(floatConstant(g_, 1));
}

// With plain children of room 100 and count 2, a last frame of room 50 and count 1, and a gap of
// 8, the length is 150 + 2 x 8 = 166.
llvm::Value* ConditionalTally::lengthBefore(llvm::Value* room, llvm::Value* count, float gap) {
    return withGaps(g_, g_.builder.CreateFAdd(room, lastRoom_), g_.builder.CreateFAdd(count, lastCount_), gap);
}

llvm::Value* ConditionalTally::lengthNow(llvm::Value* room, llvm::Value* count, float gap) {
    return withGaps(g_, g_.builder.CreateFAdd(room, room_.get()), g_.builder.CreateFAdd(count, count_.get()), gap);
}

llvm::Value* ConditionalTally::countBefore() { return lastCount_; }
llvm::Value* ConditionalTally::countNow() { return count_.get(); }
llvm::Value* ConditionalTally::roomBefore() { return lastRoom_; }

// The insertion point must be past where the branches meet again, or the totals miss widgets. The
// values loaded in the constructor stay as they were.
void ConditionalTally::keep() {
    g_.builder.CreateStore(room_.get(), kept_[0]);
    g_.builder.CreateStore(count_.get(), kept_[1]);
}

llvm::Value* withGaps(Emitter& g, llvm::Value* room, llvm::Value* count, float gap) {
    llvm::IRBuilder<>& b = g.builder;
    llvm::Value* gaps = b.CreateFMul(b.CreateFSub(count, floatConstant(g, 1)), floatConstant(g, gap));
    // The select drops the gaps for a count of 0 or 1. Without it, an empty run with a gap of 8
    // would come out 8 too short, since (0 - 1) x 8 is -8.
    return b.CreateFAdd(room, b.CreateSelect(b.CreateFCmpOGT(count, floatConstant(g, 1)), gaps, floatConstant(g, 0)));
}

}  // namespace irvam_ui
