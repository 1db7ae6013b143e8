// The frame in slices: the widget marks, the walk that measures a run of widgets, and the move of a run into a function.
#include "codegen/ui/frame_slices.h"

#include <optional>
#include <vector>

#include <llvm/ADT/SmallPtrSet.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/IntrinsicInst.h>
#include <llvm/IR/Intrinsics.h>
#include <llvm/Transforms/Utils/CodeExtractor.h>

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"

namespace irvam_ui {
namespace {

const char* const kMarkFunctionName = "llvm.donothing";
const char* const kSliceSuffix = "slice";
const char* const kSliceStartName = "slice_start";
const char* const kSliceAfterName = "slice_after";
// A run's code is its widgets' and a little between them: a walk that counts more than this many times
// theirs (and an instruction each) has left the run.
constexpr size_t kRunSlack = 2;
constexpr size_t kNoLimit = SIZE_MAX;
// How far the straight code between two widgets of one run may reach.
constexpr size_t kStraightSteps = 64;

// One widget's code: from its opening mark to its closing mark. A null mark is one that could not be placed
// (the block was already ended): the widget then never moves.
struct WidgetMarks {
    llvm::Instruction* begin = nullptr;
    llvm::Instruction* end = nullptr;
    std::vector<int32_t> children;
};

struct Marking {
    bool on = false;
    std::vector<WidgetMarks> widgets;
    std::vector<int32_t> open;    // the widgets whose code is being emitted, innermost last
    std::vector<int32_t> closed;  // in the order they closed: every widget after its children
    std::vector<int32_t> roots;   // the widgets of no widget (the body, or the widgets of a statement there)
};

Marking& marking(Emitter& g) { return g.roomState<Marking>(); }

// A mark at the builder's insertion point: a call that does nothing, removed once the frame is cut.
llvm::Instruction* placeMark(Emitter& g) {
    llvm::BasicBlock* block = g.builder.GetInsertBlock();
    if (!block || block->getTerminator()) return nullptr;
    llvm::Function* nothing = llvm::Intrinsic::getDeclaration(g.module.get(), llvm::Intrinsic::donothing);
    return g.builder.CreateCall(nothing);
}

// The code between two marks, found by following the control flow from the first: the blocks wholly inside,
// and how many instructions. Nothing when the code can be entered or left elsewhere than at the marks, holds
// a return, or runs on past `limit` instructions.
struct Region {
    std::vector<llvm::BasicBlock*> whole;
    size_t instructions = 0;
};

std::optional<Region> walkBetween(llvm::Instruction* begin, llvm::Instruction* end, size_t limit) {
    if (!begin || !end) return std::nullopt;
    llvm::BasicBlock* first = begin->getParent();
    llvm::BasicBlock* last = end->getParent();
    if (first->getParent() != last->getParent()) return std::nullopt;
    Region region;
    // Counts from `from` to `to` (or to the block's end); false when `to` is not met.
    auto count = [&](llvm::BasicBlock::iterator from, llvm::Instruction* to) {
        for (auto at = from; at != from->getParent()->end(); ++at) {
            ++region.instructions;
            if (&*at == to) return true;
        }
        return to == nullptr;
    };
    if (first == last) {
        if (count(begin->getIterator(), end)) return region;
        return std::nullopt;
    }
    if (llvm::isa<llvm::ReturnInst>(first->getTerminator())) return std::nullopt;
    count(begin->getIterator(), nullptr);
    llvm::SmallPtrSet<llvm::BasicBlock*, 16> seen;
    std::vector<llvm::BasicBlock*> pending(llvm::succ_begin(first), llvm::succ_end(first));
    bool reachedEnd = false;
    while (!pending.empty()) {
        llvm::BasicBlock* block = pending.back();
        pending.pop_back();
        if (!seen.insert(block).second) continue;
        if (block == first) return std::nullopt;
        if (block == last) {
            if (!count(block->begin(), end)) return std::nullopt;
            reachedEnd = true;
            continue;
        }
        if (llvm::isa<llvm::ReturnInst>(block->getTerminator())) return std::nullopt;
        count(block->begin(), nullptr);
        if (region.instructions > limit) return std::nullopt;
        region.whole.push_back(block);
        pending.insert(pending.end(), llvm::succ_begin(block), llvm::succ_end(block));
    }
    if (!reachedEnd) return std::nullopt;
    // One way in: every block after the first is entered only from inside.
    auto inside = [&](llvm::BasicBlock* block) { return block == first || seen.count(block) != 0; };
    for (llvm::BasicBlock* block : region.whole)
        for (llvm::BasicBlock* from : llvm::predecessors(block))
            if (!inside(from)) return std::nullopt;
    for (llvm::BasicBlock* from : llvm::predecessors(last))
        if (!inside(from)) return std::nullopt;
    return region;
}

// A stretch of the frame's code: from its first instruction to the mark it ends before.
struct Stretch {
    llvm::Instruction* begin;
    llvm::Instruction* end;
    size_t instructions;  // as last measured
    bool isCall;          // the call of a slice: it moves again only with others
};

// Whether the second stretch follows the first with nothing but straight code between: one block, or
// blocks that only the one before enters. Two widgets in different arms of a condition do not.
bool followsStraight(Stretch const& before, Stretch const& after) {
    llvm::BasicBlock::iterator at = before.end->getIterator();
    for (size_t step = 0; step < kStraightSteps; ++step) {
        if (&*at == after.begin) return true;
        if (!at->isTerminator()) {
            ++at;
            continue;
        }
        auto const* branch = llvm::dyn_cast<llvm::BranchInst>(&*at);
        if (!branch || branch->isConditional()) return false;
        llvm::BasicBlock* next = branch->getSuccessor(0);
        if (next->getSinglePredecessor() != at->getParent()) return false;
        at = next->begin();
    }
    return false;
}

class FrameCutter {
public:
    FrameCutter(Marking const& marking, llvm::Function& frame, size_t sliceInstructions)
        : marking_(marking), cache_(frame), slice_(sliceInstructions) {}

    // The widgets in runs of about a slice each; then the calls of those slices in runs again, and so on,
    // so that no function, the widgets' own included, is left holding a call per widget.
    void cutChildren(std::vector<int32_t> const& widgets) {
        std::vector<Stretch> items;
        for (int32_t widget : widgets) {
            WidgetMarks const& marks = marking_.widgets[static_cast<size_t>(widget)];
            if (!marks.begin || !marks.end) continue;
            std::optional<Region> region = walkBetween(marks.begin, marks.end, kNoLimit);
            if (region) items.push_back(Stretch{marks.begin, marks.end, region->instructions, false});
        }
        while (cutRuns(items)) {
        }
    }

private:
    // One round: runs planned first to last and moved last to first, so that a move splits only the code
    // after the runs still to move. Each moved run becomes one stretch (its call) for the next round;
    // false when nothing moved.
    bool cutRuns(std::vector<Stretch>& items) {
        std::vector<std::pair<size_t, size_t>> runs;
        size_t start = 0;
        size_t gathered = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > start && !followsStraight(items[i - 1], items[i])) {
                start = i;
                gathered = 0;
            }
            gathered += items[i].instructions;
            if (gathered < slice_ || (i == start && items[i].isCall)) continue;
            runs.emplace_back(start, i);
            start = i + 1;
            gathered = 0;
        }
        bool moved = false;
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            std::optional<Stretch> call = move(items, run->first, run->second);
            if (!call) continue;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(run->first) + 1,
                        items.begin() + static_cast<std::ptrdiff_t>(run->second) + 1);
            items[run->first] = *call;
            moved = true;
        }
        return moved;
    }

    // Moves items first..last into a function of their own; the stretch of its call in their place.
    std::optional<Stretch> move(std::vector<Stretch> const& items, size_t first, size_t last) {
        llvm::Instruction* begin = items[first].begin;
        llvm::Instruction* end = items[last].end;
        size_t expected = 0;
        for (size_t i = first; i <= last; ++i) expected += items[i].instructions;
        std::optional<Region> region = walkBetween(begin, end, kRunSlack * (expected + last - first + 1));
        if (!region) return std::nullopt;
        llvm::BasicBlock* before = begin->getParent();
        llvm::BasicBlock* ending = end->getParent();
        llvm::BasicBlock* start = before->splitBasicBlock(begin, kSliceStartName);
        if (ending == before) ending = start;
        ending->splitBasicBlock(end, kSliceAfterName);
        std::vector<llvm::BasicBlock*> blocks{start};
        blocks.insert(blocks.end(), region->whole.begin(), region->whole.end());
        if (ending != start) blocks.push_back(ending);
        llvm::CodeExtractor extractor(blocks, nullptr, false, nullptr, nullptr, nullptr, false, true, kSliceSuffix);
        if (!extractor.isEligible()) return std::nullopt;
        std::vector<llvm::AllocaInst*> own = takeOwnPlaces(blocks);
        llvm::Function* slice = extractor.extractCodeRegion(cache_);
        if (!slice) return std::nullopt;
        for (llvm::AllocaInst* place : own) place->moveBefore(slice->getEntryBlock().getTerminator());
        // A slice is called once a frame: inlining it back would undo the cut.
        slice->addFnAttr(llvm::Attribute::NoInline);
        slice->addFnAttr(llvm::Attribute::NoUnwind);
        // The block of the call: what the caller does around it (outputs read back) up to the end mark.
        llvm::BasicBlock* call = llvm::cast<llvm::Instruction>(slice->user_back())->getParent();
        std::optional<Region> left = walkBetween(&call->front(), end, kNoLimit);
        if (!left) return std::nullopt;
        return Stretch{&call->front(), end, left->instructions, true};
    }

    // The caller's places (allocas) that only the run uses, moved to the run's first block: among them the
    // places through which the slices cut before pass back what they computed. They go with the run, so
    // that no function is handed places it only hands on.
    std::vector<llvm::AllocaInst*> takeOwnPlaces(std::vector<llvm::BasicBlock*> const& blocks) {
        llvm::SmallPtrSet<llvm::BasicBlock*, 32> inside(blocks.begin(), blocks.end());
        llvm::BasicBlock& entry = blocks.front()->getParent()->getEntryBlock();
        std::vector<llvm::AllocaInst*> own;
        llvm::SmallPtrSet<llvm::AllocaInst*, 16> seen;
        for (llvm::BasicBlock* block : blocks)
            for (llvm::Instruction& instruction : *block)
                for (llvm::Value* operand : instruction.operands()) {
                    auto* place = llvm::dyn_cast<llvm::AllocaInst>(operand);
                    if (!place || place->getParent() != &entry || !seen.insert(place).second) continue;
                    bool onlyHere = llvm::all_of(place->users(), [&](llvm::User* user) {
                        auto* use = llvm::dyn_cast<llvm::Instruction>(user);
                        return use && inside.count(use->getParent()) != 0;
                    });
                    if (onlyHere) own.push_back(place);
                }
        for (llvm::AllocaInst* place : own) place->moveBefore(&*blocks.front()->getFirstInsertionPt());
        return own;
    }

    Marking const& marking_;
    llvm::CodeExtractorAnalysisCache cache_;
    size_t slice_;
};

}  // namespace

FrameSliceMarking::FrameSliceMarking(Emitter& g) : g_(g) {
    marking(g) = Marking();
    marking(g).on = true;
}

FrameSliceMarking::~FrameSliceMarking() { marking(g_) = Marking(); }

int32_t openWidgetMark(Emitter& g) {
    Marking& m = marking(g);
    if (!m.on) return -1;
    auto widget = static_cast<int32_t>(m.widgets.size());
    m.widgets.push_back(WidgetMarks{placeMark(g), nullptr, {}});
    (m.open.empty() ? m.roots : m.widgets[static_cast<size_t>(m.open.back())].children).push_back(widget);
    m.open.push_back(widget);
    return widget;
}

void closeWidgetMark(Emitter& g, int32_t mark) {
    Marking& m = marking(g);
    if (!m.on || mark < 0) return;
    m.widgets[static_cast<size_t>(mark)].end = placeMark(g);
    m.open.pop_back();
    m.closed.push_back(mark);
}

void FrameSliceMarking::cut(llvm::Function& frame, size_t sliceInstructions) {
    Marking& m = marking(g_);
    m.on = false;
    if (sliceInstructions > 0) {
        FrameCutter cutter(m, frame, sliceInstructions);
        for (int32_t widget : m.closed) cutter.cutChildren(m.widgets[static_cast<size_t>(widget)].children);
        cutter.cutChildren(m.roots);
    }
    for (WidgetMarks const& widget : m.widgets)
        for (llvm::Instruction* mark : {widget.begin, widget.end})
            if (mark) mark->eraseFromParent();
    m = Marking();
    if (llvm::Function* nothing = frame.getParent()->getFunction(kMarkFunctionName))
        if (nothing->use_empty()) nothing->eraseFromParent();
}

}  // namespace irvam_ui
