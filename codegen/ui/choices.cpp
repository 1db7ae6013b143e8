// Controls that keep a choice in the runtime between frames: check box, radio button, switch and slider.
#include <algorithm>
#include <map>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/own_room.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// Measures and emits the four controls whose choice lives in the runtime. The width and height
// functions read the syntax tree at compile time; the render functions emit code that first asks
// the runtime for the current choice, then draws from the answer. Measuring and drawing share the
// same look and gap constants, so a change to one side needs the same change on the other. Radio
// buttons also depend on a scan of the program's web apps, done once and kept in the emitter's
// state, which gives them their group and index.
const std::initializer_list<const char*>& kLabelKeys = setting_keys::ChoiceLabel;
const std::initializer_list<const char*>& kChosenKeys = setting_keys::ChoiceChosen;
const std::initializer_list<const char*>& kActiveKeys = setting_keys::ChoiceActive;
const std::initializer_list<const char*>& kLabelSizeKeys = setting_keys::ChoiceLabelSize;
const std::initializer_list<const char*>& kGroupKeys = setting_keys::ChoiceGroup;
const char* const kActive = "#1E88E5";
const char* const kInactive = "#9CA3AF";
constexpr float kLabelGap = 12;
constexpr float kLabelSize = 15;

constexpr float kMarkSize = 22;
constexpr float kSmallestRow = 24;  // a check box or radio button is never lower than this
constexpr float kTrackWidth = 50, kTrackHeight = 28, kTrackGap = 14;
constexpr float kSliderWidth = 200, kSliderHeight = 32;

llvm::Value* half(Emitter& g, llvm::Value* v) { return g.builder.CreateFMul(v, floatConstant(g, 0.5F)); }

// What a control shows beside its mark or track, read once for its room and its drawing.
struct ChoiceLook {
    float mark = 0;  // the check box's square, the radio button's circle; the switch's track width
    std::string label;
    float labelSize = kLabelSize;
    bool labelWritten = false;  // a label key is present, a text or not
};

ChoiceLook readChoiceLook(WidgetNode const& node, std::initializer_list<const char*> markKeys, float mark) {
    ChoiceLook look;
    // An empty key list means the mark cannot be set by the widget: the switch passes none, so its
    // track stays 50 wide.
    look.mark = markKeys.size() ? numberSetting(node, markKeys, mark) : mark;
    look.label = textSetting(node, kLabelKeys);
    look.labelSize = numberSetting(node, kLabelSizeKeys, kLabelSize);
    look.labelWritten = hasProperty(node, keyAt(setting_keys::ChoiceLabel, 0));
    return look;
}
ChoiceLook checkBoxLook(WidgetNode const& node) { return readChoiceLook(node, setting_keys::CheckBoxMark, kMarkSize); }
ChoiceLook radioLook(WidgetNode const& node) { return readChoiceLook(node, setting_keys::RadioMark, kMarkSize); }
ChoiceLook switchLook(WidgetNode const& node) { return readChoiceLook(node, {}, kTrackWidth); }

// The room beside the mark: the label's width, or its children's laid down a column, after the gap; none
// without either.
float besideWidth(WidgetNode const& node, ChoiceLook const& look, float gap) {
    // The width is an estimate from the count of code points, not a measured text: 4 code points
    // at size 15 take 60 times kCharacterWidth, plus the gap.
    if (!look.label.empty()) return measure::codePointsOf(look.label) * look.labelSize * measure::kCharacterWidth + gap;
    if (look.labelWritten) return 0;
    float children = childrenWidestWidth(node);
    // The gap is added only when the children have some width, so a bare mark measures as the mark
    // alone.
    return children > 0 ? children + gap : 0;
}

// As high as the mark, or as what is drawn beside it (its label's line, else its children) when that is higher.
float markedHeight(WidgetNode const& node, ChoiceLook const& look, float mark) {
    constexpr float kLabelLine = 1.4F;
    // With a row of 24, a label of size 15 needs 21 and the row stays 24; a label of size 20 needs
    // 28 and raises it.
    float beside = !look.label.empty() ? look.labelSize * kLabelLine : look.labelWritten ? 0 : childrenDownHeight(node);
    return std::max(mark, beside);
}

// The fallback is worked out before the call, so label and children are measured even when a width
// is written.
float widthOr(WidgetNode const& node, float otherwise) {
    return measure::sizeOr(node, setting_rows::ChoiceWidth, otherwise);
}
float heightOr(WidgetNode const& node, float otherwise) {
    return measure::sizeOr(node, setting_rows::ChoiceHeight, otherwise);
}

float checkBoxWidth(WidgetNode const& node) {
    ChoiceLook look = checkBoxLook(node);
    return widthOr(node, look.mark + besideWidth(node, look, kLabelGap));
}
float radioWidth(WidgetNode const& node) {
    ChoiceLook look = radioLook(node);
    return widthOr(node, look.mark + besideWidth(node, look, kLabelGap));
}
float checkBoxHeight(WidgetNode const& node) {
    ChoiceLook look = checkBoxLook(node);
    // The default mark of 22 is raised to the smallest row of 24, while a mark of 30 keeps its 30.
    // Only the row grows: the mark is still drawn at its own size, centred in the row.
    return heightOr(node, markedHeight(node, look, std::max(kSmallestRow, look.mark)));
}
float radioHeight(WidgetNode const& node) {
    ChoiceLook look = radioLook(node);
    return heightOr(node, markedHeight(node, look, std::max(kSmallestRow, look.mark)));
}
// The label first, then the track.
float switchWidth(WidgetNode const& node) { return widthOr(node, kTrackWidth + besideWidth(node, switchLook(node), kTrackGap)); }
float switchHeight(WidgetNode const& node) { return heightOr(node, markedHeight(node, switchLook(node), kTrackHeight)); }
float sliderWidth(WidgetNode const& node) { return widthOr(node, kSliderWidth); }
float sliderHeight(WidgetNode const& node) { return heightOr(node, kSliderHeight); }

// The control's press test came before its drawing: what it painted since in its room is its own press.
void endPress(Emitter& g, Room const& room) { emitPressEnd(g, PressRectangle{room.x, room.y, room.width, room.height}); }

// The label at the right of the mark, or the children there when there is no label; whether children were drawn.
bool labelBeside(Emitter& g, WidgetNode const& node, Room const& room, ChoiceLook const& look, int32_t number) {
    auto& b = g.builder;
    // Must match the gap that the width functions add; with the default mark of 22 the label
    // starts 34 from the left.
    float gap = look.mark + kLabelGap;
    Room beside{b.CreateFAdd(room.x, floatConstant(g, gap)), room.y,
                atLeastZero(g, b.CreateFSub(room.width, floatConstant(g, gap))), room.height};
    if (!look.label.empty()) {
        emitLabel(g, beside, look.label, readableTextColour(g), look.labelSize, false);
        // A text label reports false, which lets the radio button skip ending its press.
        return false;
    }
    renderChildrenDown(g, node, beside, number);
    return !node.children.empty();
}

// Radio buttons of one group share a choice; each is numbered in the group in the order written.
struct RadioGroups {
    // Set by the first scan, so that a scan which found no radio buttons is not repeated either.
    bool collected = false;
    // Keyed by the node's address, so the syntax tree must stay in place while code is emitted.
    std::map<WidgetNode const*, std::pair<int32_t, int32_t>> places;  // group, index
    std::map<int32_t, int32_t> chosen;                                  // group, index chosen at the start
};

// The mask clears the sign bit, so the number is never negative. std::hash promises equal results
// only within one run of the compiler, which is enough to match radio buttons of the same program
// but not to store the number.
int32_t groupNumber(std::string const& name) { return static_cast<int32_t>(std::hash<std::string>{}(name) & 0x7fffffff); }

// Visits a widget before its children, so indexes follow the source order. Groups a, a, b give (a,
// 0), (a, 1), (b, 0). The descent passes through widgets only and stops at any other statement.
void collectRadios(Statement const* s, RadioGroups& groups, std::map<int32_t, int32_t>& counts) {
    auto const* widget = as<WidgetNode>(s);
    if (!widget) return;
    if (widget->kind == WidgetKind::Radio) {
        int32_t group = groupNumber(textSetting(*widget, kGroupKeys));
        int32_t index = counts[group]++;
        groups.places[widget] = {group, index};
        // When several radio buttons of a group are marked as chosen, the last one written wins.
        if (flagSetting(*widget, kChosenKeys)) groups.chosen[group] = index;
    }
    for (auto const& child : widget->children) collectRadios(child.get(), groups, counts);
}

// The scan runs ahead of the drawing because each radio button passes its group's starting index
// to the runtime, and the chosen one may be written after the one being emitted.
RadioGroups const& radioGroups(Emitter& g) {
    RadioGroups& groups = g.roomState<RadioGroups>();
    if (groups.collected) return groups;
    groups.collected = true;
    // One set of counters serves all web apps of the program, so a group named in two of them goes
    // on counting instead of starting again at 0.
    std::map<int32_t, int32_t> counts;
    for (auto const& top : g.program->statements)
        if (auto const* app = as<WebAppNode>(top.get())) collectRadios(app->body.get(), groups, counts);
    return groups;
}

}  // namespace

void renderCheckBox(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    ChoiceLook look = checkBoxLook(node);
    float mark = look.mark;
    std::string active = colourSetting(node, kActiveKeys, kActive);
    llvm::Function* toggle =
        webRuntimeFunction(g, "irvam_ui_toggle");
    // The toggle is called before anything is drawn, since the fill, edge and tick depend on its
    // result. The whole room is passed, so a press on the label counts as well as one on the box.
    llvm::Value* on = b.CreateICmpNE(b.CreateCall(toggle, {b.getInt32(place.number), room.x, room.y, room.width, room.height,
                                                           b.getInt32(flagSetting(node, kChosenKeys))}),
                                     b.getInt32(0));
    // Centres the mark in the room: a room 40 high with a mark of 22 puts it 9 down.
    llvm::Value* top = b.CreateFAdd(room.y, half(g, b.CreateFSub(room.height, floatConstant(g, mark))));
    // The state is known only at run time, so the constants for both states go into the module and
    // a select picks one.
    llvm::Value* fill = b.CreateSelect(on, constantText(g, active, "chk_on"), constantText(g, "transparent", "chk_off"));
    llvm::Value* border = b.CreateSelect(on, constantText(g, active, "chk_on_edge"), constantText(g, kInactive, "chk_edge"));
    llvm::Function* draw =
        webRuntimeFunction(g, "irvam_draw_box");
    b.CreateCall(draw, {room.x, top, floatConstant(g, mark), floatConstant(g, mark), floatConstant(g, 4), fill, border,
                        floatConstant(g, 2)});
    llvm::Value* tick = b.CreateSelect(on, constantText(g, "✓", "chk_tick"), constantText(g, "", "chk_none"));
    // The tick scales with the mark: at 22 it is centred 11 from the left, starts 2.2 down and has
    // size 15.4.
    emitDrawText(g, b.CreateFAdd(room.x, floatConstant(g, mark / 2)), b.CreateFAdd(top, floatConstant(g, mark * 0.1F)), tick,
                 constantText(g, "#FFFFFF", "chk_tick_col"), "center", mark * 0.7F, "700", nullptr);
    labelBeside(g, node, room, look, place.number);
    // Needed with or without children, because the box has already been painted over the press
    // test.
    endPress(g, room);
}

void renderRadio(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    ChoiceLook look = radioLook(node);
    float diameter = look.mark;
    RadioGroups const& groups = radioGroups(g);
    // A radio button the scan did not reach uses group 0, index 0.
    std::pair<int32_t, int32_t> at{0, 0};
    if (auto found = groups.places.find(&node); found != groups.places.end()) at = found->second;
    auto chosen = groups.chosen.find(at.first);
    // -1 is no valid index, so it stands for a group where nothing is chosen at the start. If the
    // third radio button is the chosen one, each member of the group passes 2.
    int32_t initial = chosen == groups.chosen.end() ? -1 : chosen->second;
    llvm::Function* radio = webRuntimeFunction(g, "irvam_ui_radio");
    llvm::Value* selected = b.CreateCall(
        radio, {b.getInt32(at.first), b.getInt32(at.second), room.x, room.y, room.width, room.height, b.getInt32(initial)});
    llvm::Value* top = b.CreateFAdd(room.y, half(g, b.CreateFSub(room.height, floatConstant(g, diameter))));
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_radio");
    b.CreateCall(draw, {room.x, top, floatConstant(g, diameter), selected,
                        constantText(g, colourSetting(node, kActiveKeys, kActive), "rad_on"),
                        constantText(g, kInactive, "rad_off"), constantText(g, "transparent", "rad_bg"), floatConstant(g, 2)});
    // Unlike the check box, the press is ended only when children were drawn over the room.
    if (labelBeside(g, node, room, look, place.number)) endPress(g, room);
}

// The label first, the track at the right end of the switch's room.
void renderSwitch(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    ChoiceLook look = switchLook(node);
    llvm::Function* toggle =
        webRuntimeFunction(g, "irvam_ui_toggle");
    llvm::Value* on = b.CreateCall(toggle, {b.getInt32(place.number), room.x, room.y, room.width, room.height,
                                            b.getInt32(flagSetting(node, kChosenKeys))});
    // The track is placed from the right edge, so extra width goes between label and track: a room
    // at 10 and 200 wide puts it at 160.
    llvm::Value* trackX = b.CreateFSub(b.CreateFAdd(room.x, room.width), floatConstant(g, kTrackWidth));
    llvm::Value* top = b.CreateFAdd(room.y, half(g, b.CreateFSub(room.height, floatConstant(g, kTrackHeight))));
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_switch");
    b.CreateCall(draw, {trackX, top, floatConstant(g, kTrackWidth), floatConstant(g, kTrackHeight), on,
                        constantText(g, colourSetting(node, kActiveKeys, kActive), "sw_on"), constantText(g, kInactive, "sw_off"),
                        constantText(g, "", "sw_edge"), constantText(g, "#FFFFFF", "sw_thumb")});
    // Leaves out the track and its gap, 64 together, the same amount switchWidth adds: a room of
    // 200 gives the label 136, and a room under 64 gives it 0.
    Room label{room.x, room.y, atLeastZero(g, b.CreateFSub(room.width, floatConstant(g, kTrackWidth + kTrackGap))),
               room.height};
    // Leaves here with a text label, so the press is ended only on the path that draws children.
    if (!look.label.empty()) return emitLabel(g, label, look.label, readableTextColour(g), look.labelSize, false);
    renderChildrenDown(g, node, label, place.number);
    if (!node.children.empty()) endPress(g, room);
}

void renderSlider(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    float low = numberSetting(node, setting_keys::SliderLow, 0);
    float high = numberSetting(node, setting_keys::SliderHigh, 100);
    // Without a written value the slider starts at its low end.
    float value = numberSetting(node, setting_keys::SliderValue, low);
    // The runtime gets a share of the range, not the value: 20 between 0 and 50 is 0.4. An empty
    // or reversed range gives 0, which also avoids dividing by zero.
    float ratio = high > low ? (value - low) / (high - low) : 0;
    // A value outside the range is held at its nearer end: 150 between 0 and 100 gives 1.5 and
    // becomes 1.
    ratio = ratio < 0 ? 0 : ratio > 1 ? 1 : ratio;
    llvm::Function* slider =
        webRuntimeFunction(g, "irvam_ui_slider");
    llvm::Value* now =
        b.CreateCall(slider, {b.getInt32(place.number), room.x, room.y, room.width, room.height, floatConstant(g, ratio)});
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_slider");
    std::string active = colourSetting(node, kActiveKeys, kActive);
    // Draws the position the runtime returned, not the written ratio, so the thumb follows the
    // runtime's state.
    b.CreateCall(draw, {room.x, room.y, room.width, room.height, now, floatConstant(g, 4), floatConstant(g, 18),
                        constantText(g, active, "sl_on"), constantText(g, kInactive, "sl_off"),
                        constantText(g, "#FFFFFF", "sl_thumb"), constantText(g, active, "sl_edge")});
}

// These rows tie each widget kind to its measuring functions and its renderer. A new control needs
// all three, with the same sizes and gaps used in measuring and in drawing.
const WidgetRoom kCheckBoxRoom = {{WidgetKind::CheckBox}, checkBoxWidth, checkBoxHeight, renderCheckBox, true};
const WidgetRoom kRadioRoom = {{WidgetKind::Radio}, radioWidth, radioHeight, renderRadio, true};
const WidgetRoom kSwitchRoom = {{WidgetKind::Switch}, switchWidth, switchHeight, renderSwitch, true};
const WidgetRoom kSliderRoom = {{WidgetKind::Slider}, sliderWidth, sliderHeight, renderSlider, true};

}  // namespace irvam_ui
