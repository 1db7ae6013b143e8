// A widget kind's room: the kinds it serves, its width and height, its drawing and press code, declared in the
// widget's own file and collected in one table that the frame and the layouts read.
#pragma once

#include "codegen/ui/widget_frame.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// A size of 0 means the widget takes what its parent gives.
using MeasureRule = float (*)(WidgetNode const& node);

struct WidgetRoom {
    // The kinds the room serves; the list ends at the first Unknown.
    WidgetKind kinds[4];
    MeasureRule measureWidth;
    MeasureRule measureHeight;
    // Draws the widget and takes its presses; null for a kind that only holds room (a spacer).
    WidgetHandler draw;
    // Whether the widget takes a percentage width of the room it is given itself: a layout then gives
    // it its whole room, so the percentage applies once.
    bool takesItsOwnPercent;
};

// The kind's room, or null for a kind that nothing draws or measures (style groups).
WidgetRoom const* roomOf(WidgetKind kind);

// Every room, each defined beside its widget's drawing.
extern const WidgetRoom kTextRoom, kButtonRoom, kTextButtonRoom, kBoxRoom, kColumnRoom, kRowRoom, kPaddingRoom,
    kWrapRoom, kListViewRoom, kGridViewRoom, kImageRoom, kCircleAvatarRoom, kStackRoom, kAlertRoom, kTextFieldRoom,
    kDropdownRoom, kScrollViewRoom, kFlexibleChildRoom, kSpacerRoom, kCardRoom, kListItemRoom, kSnackBarRoom,
    kPageRoom, kSizedBoxRoom, kBadgeRoom, kTabBarRoom, kBottomBarRoom, kBarItemRoom, kCheckBoxRoom, kRadioRoom,
    kSwitchRoom, kSliderRoom, kDividerRoom, kProgressBarRoom, kSpinnerRoom, kExpandableListRoom, kInfoBarRoom;

}  // namespace irvam_ui
