// The column's and the row's shared reading of their children: alignment words, flex factors, visibility names.
#include "codegen/ui/child_layout.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

#include <llvm/IR/Constants.h>

namespace irvam_ui {
namespace {

// Turns what a layout and its children write into the factors, shares and state names needed to
// place them. The readers of words, positions and properties work on the syntax tree while the
// program is compiled, and input they cannot use falls back to a default. The last two functions
// emit instructions instead, so their answers exist only when the generated program runs.
constexpr const char* kAlignKey = keyAt(setting_keys::LayoutAlign, 0);
const std::initializer_list<const char*>& kFlexKeys = setting_keys::ChildFlex;
const std::initializer_list<const char*>& kChildVisibilityKeys = setting_keys::ChildVisibility;
const char* const kDistributeWords[] = {"பகிர்வு", "இடைவெளி_பகிர்வு"};

// By சீரமைப்பு_வகை, in row order.
const AlignmentFactors kPositionFactors[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                             {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
struct AlignmentWord {
    const char* word;
    AlignmentFactors factors;
};
const AlignmentWord kAlignmentWords[] = {
    {"மையம்", {0, 0}},       {"இடது", {-1, 0}},     {"மைய_இடது", {-1, 0}}, {"வலது", {1, 0}},
    {"மைய_வலது", {1, 0}},    {"மேல்", {0, -1}},     {"மேல்_மையம்", {0, -1}}, {"கீழ்", {0, 1}},
    {"கீழ்_மையம்", {0, 1}},  {"மேல்_வலது", {1, -1}}, {"கீழ்_வலது", {1, 1}}, {"கீழ்_இடது", {-1, 1}},
    {"மேல்_இடது", {-1, -1}},
};

}  // namespace

AlignmentFactors factorsOfPosition(சீரமைப்பு_வகை position) {
    auto index = static_cast<int32_t>(position);
    // Both ends are checked because the value indexes a table of nine. Index 5 is row 1, column 2,
    // and gives {1, 0}: right end, centred vertically.
    return index >= 0 && index <= 8 ? kPositionFactors[index] : AlignmentFactors{-1, -1};
}

void alignmentFromWord(std::string const& word, AlignmentFactors& factors) {
    for (AlignmentWord const& row : kAlignmentWords)
        if (word == row.word) {
            factors = row.factors;
            return;
        }
}

// The spreading words are not in the alignment table, so they leave the factors as they were. The
// flag is set but never cleared here: the caller must give it a starting value.
void alignmentFromWord(std::string const& word, AlignmentFactors& factors, bool& distribute) {
    alignmentFromWord(word, factors);
    if (oneOf(word, kDistributeWords)) distribute = true;
}

std::string alignmentWordOf(WidgetNode const& layout) {
    Expression const* word = property(layout, kAlignKey);
    if (auto const* member = as<GetExpression>(word)) return member->member.text;
    if (auto const* text = as<StringLiteral>(word)) return text->value;
    if (auto const* name = as<VariableAccess>(word)) return name->name;
    return "";
}

float childFlexFactor(WidgetNode const* child) {
    if (!child || !sharesOutRoom(child->kind)) return 0;
    // A positive flex held by the node itself wins over the written properties; zero or less falls
    // through to them.
    if (auto const* flexible = dynamic_cast<FlexibleNode const*>(child); flexible && flexible->flex > 0)
        return static_cast<float>(flexible->flex);
    float factor = 1;
    // The first key present decides: if its value is no number the factor is 1, and later keys are
    // not consulted.
    for (const char* key : kFlexKeys) {
        if (!hasProperty(*child, key)) continue;
        if (!numberOf(*child, key, factor)) factor = 1;
        break;
    }
    // A written 0 or -2 becomes 1, so a child that shares out room cannot end up without a share.
    return factor > 0 ? factor : 1;
}

std::string childVisibilityName(WidgetNode const* child) {
    if (!child) return "";
    for (const char* key : kChildVisibilityKeys) {
        if (!hasProperty(*child, key)) continue;
        auto const* text = as<StringLiteral>(property(*child, key));
        // A present key whose value is not a string gives no name and still ends the search.
        return text ? text->value : "";
    }
    return "";
}

bool anyChildNamesItsVisibility(WidgetNode const& node) {
    // Looks at direct children only; a name on a deeper widget does not count.
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get()); widget && !childVisibilityName(widget).empty())
            return true;
    return false;
}

WidgetNode const* widgetOf(Statement const* statement) { return dynamic_cast<WidgetNode const*>(statement); }

bool isDialogChild(WidgetNode const* child) { return child && child->kind == WidgetKind::Alert; }

llvm::Value* emitChildShown(Emitter& g, std::string const& name, int32_t shownByDefault) {
    llvm::Function* query = webRuntimeFunction(g, "irvam_ui_get_named_state");
    llvm::Value* state =
        g.builder.CreateCall(query, {constantText(g, name, "vis_chk_" + name), g.builder.getInt32(shownByDefault)});
    return g.builder.CreateICmpNE(state, g.builder.getInt32(0), "is_vis_" + name);
}

llvm::Value* atLeastZero(Emitter& g, llvm::Value* v) {
    llvm::Constant* zero = floatConstant(g, 0);
    // The comparison is ordered, so a NaN compares false and passes through unchanged; -3 gives 0
    // and 5 stays 5.
    return g.builder.CreateSelect(g.builder.CreateFCmpOLT(v, zero), zero, v);
}

}  // namespace irvam_ui
