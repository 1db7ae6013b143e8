// What the column and the row share about their children: alignment factors, flex factors, visibility names and queries.
#pragma once

#include <string>

#include <llvm/IR/Value.h>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// Where the children sit along each axis: -1 start, 0 centre, 1 end.
struct AlignmentFactors {
    float hx, vy;
};

// The factors of a layout's alignment position; a position outside the nine gives the top left.
AlignmentFactors factorsOfPosition(சீரமைப்பு_வகை position);
// A written alignment word replaces the factors; an unknown word changes nothing.
void alignmentFromWord(std::string const& word, AlignmentFactors& factors);
// The row's variant: two more words ask it to spread its children over its width.
void alignmentFromWord(std::string const& word, AlignmentFactors& factors, bool& distribute);
// The word of a layout's "சீரமைப்பு" (a member read's member, a string, a name); "" for anything else.
std::string alignmentWordOf(WidgetNode const& layout);

// The share of the leftover room a child asks for: positive for expanded,
// flexible and spacer widgets, 0 for every other widget.
float childFlexFactor(WidgetNode const* child);
// The named state that decides whether a child takes room in its layout; "" when none.
std::string childVisibilityName(WidgetNode const* child);
// Whether any child widget shows only while its named state says so.
bool anyChildNamesItsVisibility(WidgetNode const& node);

WidgetNode const* widgetOf(Statement const* statement);
// Dialogs cover their layout instead of taking a place in it.
bool isDialogChild(WidgetNode const* child);
// Emits the named-state query of a child and returns its truth ("is_vis_" + name).
llvm::Value* emitChildShown(Emitter& g, std::string const& name, int32_t shownByDefault);
// max(v, 0) as a comparison and a select.
llvm::Value* atLeastZero(Emitter& g, llvm::Value* v);

}  // namespace irvam_ui
