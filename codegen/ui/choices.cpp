// Controls that keep a choice in the runtime between frames: check box, radio button, switch and slider.
#include <map>

#include "codegen/ui/child_layout.h"
#include "codegen/ui/framed_box.h"
#include "codegen/ui/own_room.h"
#include "codegen/ui/surface.h"

namespace irvam_ui {
namespace {

const std::initializer_list<const char*> kLabelKeys = {"உரை", "குறிப்பு"};
const std::initializer_list<const char*> kChosenKeys = {"மதிப்பு", "தேர்வு", "தேர்ந்தது", "நிலை"};
const std::initializer_list<const char*> kActiveKeys = {"நிறம்", "style_நிறம்", "செயல்_நிறம்"};
const std::initializer_list<const char*> kLabelSizeKeys = {"அளவு", "எழுத்தளவு"};
const std::initializer_list<const char*> kGroupKeys = {"குழு", "பெயர்"};
const char* const kActive = "#1E88E5";
const char* const kInactive = "#9CA3AF";
constexpr float kLabelGap = 12;
constexpr float kLabelSize = 15;

llvm::Value* half(LLVMGenerator& g, llvm::Value* v) { return g.builder.CreateFMul(v, floatConstant(g, 0.5F)); }

// The label at the right of a mark of this size, or the children there when there is no label.
void labelBeside(LLVMGenerator& g, WidgetNode const& node, Room const& room, float mark, int32_t number) {
    auto& b = g.builder;
    float gap = mark + kLabelGap;
    Room beside{b.CreateFAdd(room.x, floatConstant(g, gap)), room.y,
                atLeastZero(g, b.CreateFSub(room.width, floatConstant(g, gap))), room.height};
    std::string label = textSetting(node, kLabelKeys);
    if (!label.empty())
        emitLabel(g, beside, label, readableTextColour(g), numberSetting(node, kLabelSizeKeys, kLabelSize), false);
    else
        renderChildrenDown(g, node, beside, number);
}

// Radio buttons of one group share a choice; each is numbered in the group in the order written.
struct RadioGroups {
    std::map<WidgetNode const*, std::pair<int32_t, int32_t>> places;  // group, index
    std::map<int32_t, int32_t> chosen;                                  // group, index chosen at the start
};

int32_t groupNumber(std::string const& name) { return static_cast<int32_t>(std::hash<std::string>{}(name) & 0x7fffffff); }

void collectRadios(Statement const* s, RadioGroups& groups, std::map<int32_t, int32_t>& counts) {
    auto const* widget = as<WidgetNode>(s);
    if (!widget) return;
    if (widget->kind == WidgetKind::Radio) {
        int32_t group = groupNumber(textSetting(*widget, kGroupKeys));
        int32_t index = counts[group]++;
        groups.places[widget] = {group, index};
        if (flagSetting(*widget, kChosenKeys)) groups.chosen[group] = index;
    }
    for (auto const& child : widget->children) collectRadios(child.get(), groups, counts);
}

RadioGroups const& radioGroups(LLVMGenerator& g) {
    static std::map<Program const*, RadioGroups> byProgram;
    auto found = byProgram.find(g.program);
    if (found != byProgram.end()) return found->second;
    RadioGroups& groups = byProgram[g.program];
    std::map<int32_t, int32_t> counts;
    for (auto const& top : g.program->statements)
        if (auto const* app = as<WebAppNode>(top.get())) collectRadios(app->body.get(), groups, counts);
    return groups;
}

}  // namespace

void renderCheckBox(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    float mark = numberSetting(node, {"பெட்டி_அளவு"}, 22);
    std::string active = colourSetting(node, kActiveKeys, kActive);
    llvm::Function* toggle =
        webRuntimeFunction(g, "irvam_ui_toggle");
    llvm::Value* on = b.CreateICmpNE(b.CreateCall(toggle, {b.getInt32(place.number), room.x, room.y, room.width, room.height,
                                                           b.getInt32(flagSetting(node, kChosenKeys))}),
                                     b.getInt32(0));
    llvm::Value* top = b.CreateFAdd(room.y, half(g, b.CreateFSub(room.height, floatConstant(g, mark))));
    llvm::Value* fill = b.CreateSelect(on, constantText(g, active, "chk_on"), constantText(g, "transparent", "chk_off"));
    llvm::Value* border = b.CreateSelect(on, constantText(g, active, "chk_on_edge"), constantText(g, kInactive, "chk_edge"));
    llvm::Function* draw =
        webRuntimeFunction(g, "irvam_draw_box");
    b.CreateCall(draw, {room.x, top, floatConstant(g, mark), floatConstant(g, mark), floatConstant(g, 4), fill, border,
                        floatConstant(g, 2)});
    llvm::Value* tick = b.CreateSelect(on, constantText(g, "✓", "chk_tick"), constantText(g, "", "chk_none"));
    emitDrawText(g, b.CreateFAdd(room.x, floatConstant(g, mark / 2)), b.CreateFAdd(top, floatConstant(g, mark * 0.1F)), tick,
                 constantText(g, "#FFFFFF", "chk_tick_col"), "center", mark * 0.7F, "700", nullptr);
    labelBeside(g, node, room, mark, place.number);
}

void renderRadio(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    float diameter = numberSetting(node, {"வட்ட_அளவு"}, 22);
    RadioGroups const& groups = radioGroups(g);
    std::pair<int32_t, int32_t> at{0, 0};
    if (auto found = groups.places.find(&node); found != groups.places.end()) at = found->second;
    auto chosen = groups.chosen.find(at.first);
    int32_t initial = chosen == groups.chosen.end() ? -1 : chosen->second;
    llvm::Function* radio = webRuntimeFunction(g, "irvam_ui_radio");
    llvm::Value* selected = b.CreateCall(
        radio, {b.getInt32(at.first), b.getInt32(at.second), room.x, room.y, room.width, room.height, b.getInt32(initial)});
    llvm::Value* top = b.CreateFAdd(room.y, half(g, b.CreateFSub(room.height, floatConstant(g, diameter))));
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_radio");
    b.CreateCall(draw, {room.x, top, floatConstant(g, diameter), selected,
                        constantText(g, colourSetting(node, kActiveKeys, kActive), "rad_on"),
                        constantText(g, kInactive, "rad_off"), constantText(g, "transparent", "rad_bg"), floatConstant(g, 2)});
    labelBeside(g, node, room, diameter, place.number);
}

// The label first, the track at the right end of the switch's room.
void renderSwitch(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    constexpr float kTrackWidth = 50, kTrackHeight = 28;
    llvm::Function* toggle =
        webRuntimeFunction(g, "irvam_ui_toggle");
    llvm::Value* on = b.CreateCall(toggle, {b.getInt32(place.number), room.x, room.y, room.width, room.height,
                                            b.getInt32(flagSetting(node, kChosenKeys))});
    llvm::Value* trackX = b.CreateFSub(b.CreateFAdd(room.x, room.width), floatConstant(g, kTrackWidth));
    llvm::Value* top = b.CreateFAdd(room.y, half(g, b.CreateFSub(room.height, floatConstant(g, kTrackHeight))));
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_switch");
    b.CreateCall(draw, {trackX, top, floatConstant(g, kTrackWidth), floatConstant(g, kTrackHeight), on,
                        constantText(g, colourSetting(node, kActiveKeys, kActive), "sw_on"), constantText(g, kInactive, "sw_off"),
                        constantText(g, "", "sw_edge"), constantText(g, "#FFFFFF", "sw_thumb")});
    Room label{room.x, room.y, atLeastZero(g, b.CreateFSub(room.width, floatConstant(g, kTrackWidth + 14))), room.height};
    std::string text = textSetting(node, kLabelKeys);
    if (!text.empty())
        emitLabel(g, label, text, readableTextColour(g), numberSetting(node, kLabelSizeKeys, kLabelSize), false);
    else
        renderChildrenDown(g, node, label, place.number);
}

void renderSlider(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    auto& b = g.builder;
    Room room = ownRoom(g, node, place);
    float low = numberSetting(node, {"குறைந்தபட்சம்", "min"}, 0);
    float high = numberSetting(node, {"அதிகபட்சம்", "max"}, 100);
    float value = numberSetting(node, {"மதிப்பு", "value"}, low);
    float ratio = high > low ? (value - low) / (high - low) : 0;
    ratio = ratio < 0 ? 0 : ratio > 1 ? 1 : ratio;
    llvm::Function* slider =
        webRuntimeFunction(g, "irvam_ui_slider");
    llvm::Value* now =
        b.CreateCall(slider, {b.getInt32(place.number), room.x, room.y, room.width, room.height, floatConstant(g, ratio)});
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_slider");
    std::string active = colourSetting(node, kActiveKeys, kActive);
    b.CreateCall(draw, {room.x, room.y, room.width, room.height, now, floatConstant(g, 4), floatConstant(g, 18),
                        constantText(g, active, "sl_on"), constantText(g, kInactive, "sl_off"),
                        constantText(g, "#FFFFFF", "sl_thumb"), constantText(g, active, "sl_edge")});
}

}  // namespace irvam_ui
