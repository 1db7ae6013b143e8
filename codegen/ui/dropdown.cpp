// The dropdown: its children form the open menu, placed below the dropdown's own room and aligned to one of its edges.
#include <string>

#include "codegen/ui/framed_box.h"

namespace irvam_ui {
namespace {

using overlay_settings::firstPresent;
using overlay_settings::literalNumber;
using overlay_settings::NumberForm;

const std::initializer_list<const char*> kGapKeys = {"இடைவெளி", "style_இடைவெளி"};
const std::initializer_list<const char*> kAlignKeys = {"style_சீரமைப்பு", "சீரமைப்பு"};
constexpr float kDefaultGap = 8;
const char* const kDefaultAlignWord = "வலது";
// A menu item that says nothing of its size gets a usual menu's.
constexpr float kWidthWithoutEstimate = 320;
constexpr float kHeightWithoutEstimate = 400;
// A right-aligned menu wider than the room left of it keeps this margin from the page's left edge.
constexpr float kLeftMargin = 8;

enum class MenuAlignment { Left, Centre, Right };
struct AlignmentWord {
    const char* word;
    MenuAlignment alignment;
};
// Every other word, the empty one included, means left.
const AlignmentWord kAlignmentWords[] = {
    {"வலது", MenuAlignment::Right},   {"right", MenuAlignment::Right},   {"Right", MenuAlignment::Right},
    {"மையம்", MenuAlignment::Centre}, {"center", MenuAlignment::Centre}, {"Center", MenuAlignment::Centre},
};

MenuAlignment alignmentOf(std::string const& word) {
    for (AlignmentWord const& row : kAlignmentWords)
        if (word == row.word) return row.alignment;
    return MenuAlignment::Left;
}

float gapOf(WidgetNode const& node) {
    if (auto value = firstPresent(node, kGapKeys)) return literalNumber(*value, NumberForm::WholeOrDecimal).value_or(kDefaultGap);
    return kDefaultGap;
}

MenuAlignment menuAlignmentOf(WidgetNode const& node) {
    auto value = firstPresent(node, kAlignKeys);
    return alignmentOf(value ? extractStaticText(*value) : kDefaultAlignWord);
}

llvm::Value* itemLeft(LLVMGenerator& g, WidgetPlace const& place, MenuAlignment alignment, float itemWidth) {
    llvm::Value* width = floatConstant(g, itemWidth);
    switch (alignment) {
        case MenuAlignment::Right: {
            llvm::Value* left = g.builder.CreateFSub(g.builder.CreateFAdd(place.x, place.availableWidth), width);
            llvm::Value* margin = floatConstant(g, kLeftMargin);
            return g.builder.CreateSelect(g.builder.CreateFCmpOLT(left, margin), margin, left);
        }
        case MenuAlignment::Centre: {
            llvm::Value* spare = g.builder.CreateFSub(place.availableWidth, width);
            return g.builder.CreateFAdd(place.x, g.builder.CreateFMul(spare, floatConstant(g, 0.5F)));
        }
        case MenuAlignment::Left:
            break;
    }
    return place.x;
}

}  // namespace

// Every item opens at the same top, just below the dropdown's room; several items overlap.
void renderDropdown(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    MenuAlignment alignment = menuAlignmentOf(node);
    llvm::Value* below = g.builder.CreateFAdd(place.availableHeight, floatConstant(g, gapOf(node)));
    llvm::Value* top = g.builder.CreateFAdd(place.y, below);
    for (auto const& child : node.children) {
        if (!child) continue;
        auto const* item = dynamic_cast<WidgetNode const*>(child.get());
        if (!item) {
            g.visitStatement(child.get());
            continue;
        }
        float width = calculateWidgetWidth(item);
        float height = calculateWidgetHeight(item);
        if (!(width > 0)) width = kWidthWithoutEstimate;
        if (!(height > 0)) height = kHeightWithoutEstimate;
        g.renderWidgetNode(item, itemLeft(g, place, alignment, width), top, floatConstant(g, width),
                           floatConstant(g, height));
    }
}

}  // namespace irvam_ui
