// A layout's conditional children: the widgets under an if take their room in the layout's flow, in the branch
// that runs, and no room when no branch holding them runs.
#pragma once

#include <functional>
#include <string>

#include <llvm/IR/Value.h>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// An if with a widget in some branch (in its blocks and nested ifs): a layout places those widgets itself.
bool isConditionalChild(Statement const* child);
bool holdsConditionalChild(WidgetNode const& layout);

// A layout's child at the insertion point: a widget goes to `place`; a conditional child's test and branches
// are emitted as an if statement's, each widget of the branch that runs going to `place` where it stands
// (nested ifs alike), every other statement emitted in place; any other child is emitted in place.
void emitFlowChild(Emitter& g, Statement const* child, std::function<void(WidgetNode const&)> const& place);

// Compile-time estimates of a conditional child, for the room a layout reserves before the run tells:
// the largest sum of its widgets' `length` that one run of its branches places,
float largestBranchSum(Statement const* child, std::function<float(WidgetNode const&)> const& length);
// the most widgets one run of its branches places,
int largestBranchCount(Statement const* child);
// and its largest widget by `measure` (for layouts that give every child the same place or cell).
float largestBranchWidget(Statement const* child, std::function<float(WidgetNode const&)> const& measure);

// The largest child by `measure`, a conditional child's largest widget among them: the room across a layout.
float largestChildOrBranch(WidgetNode const& layout, float (*measure)(Statement const*));

// A float a layout keeps in a slot while it emits its children, so that whichever branch runs reads and moves it.
class RunningFloat {
public:
    RunningFloat(Emitter& g, std::string const& name, llvm::Value* initial);
    llvm::Value* get();
    void set(llvm::Value* value);
    void add(llvm::Value* value);

private:
    Emitter& g_;
    llvm::Value* slot_;
};

// The conditional widgets of one layout's code: the room along it and the number of those placed this frame,
// and those the last frame placed, kept for the next frame, which aligns, shares out or scrolls by them before
// drawing (the frames run on, so a change shows one frame late). Made where the layout's code starts; each
// layout's code keeps its own, and the first frame reads 0.
class ConditionalTally {
public:
    ConditionalTally(Emitter& g, std::string const& name);
    // One more widget placed, taking this room.
    void placed(float room);
    // The length of a run: the other children's `room` and `count` with the conditional ones of the last frame
    // (before drawing) or of this one (after), `gap` between each two.
    llvm::Value* lengthBefore(llvm::Value* room, llvm::Value* count, float gap);
    llvm::Value* lengthNow(llvm::Value* room, llvm::Value* count, float gap);
    llvm::Value* countBefore();
    llvm::Value* countNow();
    llvm::Value* roomBefore();
    // Keeps this frame's for the next; after the children.
    void keep();

private:
    Emitter& g_;
    RunningFloat room_, count_;
    llvm::Value* kept_[2];
    llvm::Value* lastRoom_;
    llvm::Value* lastCount_;
};

// room + (count - 1) x gap when count is above 1, else room.
llvm::Value* withGaps(Emitter& g, llvm::Value* room, llvm::Value* count, float gap);

}  // namespace irvam_ui
