// The frame in slices: each widget's code marked while the frame is emitted, then runs of sibling widgets moved
// into functions of their own, so that the code generator's time grows with the page and not with its square.
#pragma once

#include <cstddef>
#include <cstdint>

namespace llvm {
class Function;
}  // namespace llvm
class Emitter;

namespace irvam_ui {

// About how many instructions one slice of the frame holds. The WebAssembly code generator spends, on each
// value it moves, time in proportion to the block and the function it lies in: a slice of this size costs it
// little, and a page of many slices costs in proportion to their number.
inline constexpr size_t kFrameSliceInstructions = 100;

// While it lives, each call of renderWidgetNode marks where its widget's code begins and ends (a widget met
// as a statement of the logic part, before, is not marked). A scope left without cut() (code generation
// gave up) only ends the marking.
class FrameSliceMarking {
public:
    explicit FrameSliceMarking(Emitter& g);
    ~FrameSliceMarking();
    FrameSliceMarking(FrameSliceMarking const&) = delete;
    FrameSliceMarking& operator=(FrameSliceMarking const&) = delete;

    // Moves runs of sibling widgets of about `sliceInstructions` instructions out of the frame function,
    // innermost first, each into a function the frame (or an outer slice) calls where the run stood; what a
    // run reads of the code before it is passed in and what the code after it reads of the run is passed
    // back, so every call the frame makes stays as it was, in its order. A run whose code has more than one
    // way in or out stays where it is. Removes every mark; with 0 for `sliceInstructions`, only that.
    void cut(llvm::Function& frame, size_t sliceInstructions);

private:
    Emitter& g_;
};

// The marks of one widget, for renderWidgetNode: opened before its prelude, closed after its last
// instruction. Outside a FrameSliceMarking these do nothing.
int32_t openWidgetMark(Emitter& g);
void closeWidgetMark(Emitter& g, int32_t mark);

}  // namespace irvam_ui
