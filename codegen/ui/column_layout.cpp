// The column: children stacked top to bottom from compile-time height estimates, with flexible and hidden children.
#include <map>

#include <llvm/IR/Constants.h>

#include "codegen/ui/widget_frame.h"

namespace irvam_ui {
namespace {

template <class Node>
Node const* as(Expression const* e) {
    return dynamic_cast<Node const*>(e);
}

const char* const kSpacingKey = "இடைவெளி";
const char* const kAlignKey = "சீரமைப்பு";
const char* const kScrollKey = "உருளும்பட்டை";
const char* const kOverlayKinds[] = {"எச்சரிக்கை", "AlertDialog", "Dialog"};
const char* const kFlexibleKinds[] = {"விரிவாக்கம்", "நெகிழ்வு", "வெற்றிடம்"};
const char* const kFlexKeys[] = {"flex", "பங்கு"};
const char* const kChildVisibilityKeys[] = {"காட்சி_பெயர்", "style_காட்சி_பெயர்", "காட்சி"};
const char* const kTrueWords[] = {"மெய்", "true"};
// A child that says nothing of its height is drawn this high.
constexpr float kDrawnHeightWithoutEstimate = 40;

struct Factors {
    float hx, vy;  // -1 start, 0 centre, 1 end
};
// By சீரமைப்பு_வகை, in row order.
const Factors kPositionFactors[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
struct AlignmentWord {
    const char* word;
    Factors factors;
};
const AlignmentWord kAlignmentWords[] = {
    {"மையம்", {0, 0}},       {"இடது", {-1, 0}},     {"மைய_இடது", {-1, 0}}, {"வலது", {1, 0}},
    {"மைய_வலது", {1, 0}},    {"மேல்", {0, -1}},     {"மேல்_மையம்", {0, -1}}, {"கீழ்", {0, 1}},
    {"கீழ்_மையம்", {0, 1}},  {"மேல்_வலது", {1, -1}}, {"கீழ்_வலது", {1, 1}}, {"கீழ்_இடது", {-1, 1}},
    {"மேல்_இடது", {-1, -1}},
};

template <size_t N>
bool oneOf(std::string const& text, const char* const (&words)[N]) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

WidgetNode const* widgetOf(Statement const* s) { return dynamic_cast<WidgetNode const*>(s); }
bool isOverlay(WidgetNode const* child) { return child && oneOf(child->type, kOverlayKinds); }

void alignmentFromWord(std::string const& word, Factors& factors) {
    for (AlignmentWord const& row : kAlignmentWords)
        if (word == row.word) {
            factors = row.factors;
            return;
        }
}

float childFlexFactor(WidgetNode const* child) {
    if (!child || !oneOf(child->type, kFlexibleKinds)) return 0;
    if (auto const* flexible = dynamic_cast<FlexibleNode const*>(child); flexible && flexible->flex > 0)
        return static_cast<float>(flexible->flex);
    float factor = 1;
    for (const char* key : kFlexKeys) {
        if (!hasProperty(*child, key)) continue;
        if (!numberOf(*child, key, factor)) factor = 1;
        break;
    }
    return factor > 0 ? factor : 1;
}

std::string childVisibilityName(WidgetNode const* child) {
    if (!child) return "";
    for (const char* key : kChildVisibilityKeys) {
        if (!hasProperty(*child, key)) continue;
        auto const* text = as<StringLiteral>(property(*child, key));
        return text ? text->value : "";
    }
    return "";
}

Factors columnFactors(WidgetNode const& node) {
    auto position = static_cast<int32_t>(node.alignment);
    Factors factors = position >= 0 && position <= 8 ? kPositionFactors[position] : Factors{-1, -1};
    Expression const* word = property(node, kAlignKey);
    if (auto const* member = as<GetExpression>(word))
        alignmentFromWord(member->member.text, factors);
    else if (auto const* text = as<StringLiteral>(word))
        alignmentFromWord(text->value, factors);
    else if (auto const* name = as<VariableAccess>(word))
        alignmentFromWord(name->name, factors);
    return factors;
}

bool scrollsPage(WidgetNode const& node, WidgetPlace const& place) {
    if (!place.givenWidth) return true;
    auto const* flag = as<BooleanLiteral>(property(node, kScrollKey));
    return flag && oneOf(flag->value, kTrueWords);
}

// Emits the column's float arithmetic; constants fold where both sides are known.
class ColumnEmitter {
public:
    ColumnEmitter(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place) {}

    void emit() {
        numberOf(node_, kSpacingKey, spacing_);
        Factors factors = columnFactors(node_);
        hx_ = factors.hx;
        fx_ = (factors.hx + 1) / 2;
        vy_ = factors.vy;
        fy_ = (factors.vy + 1) / 2;
        measure();
        if (totalFlex_ > 0)
            emitFlexible();
        else if (anyVisibilityName())
            emitWithVisibility();
        else
            emitFixed();
    }

private:
    void measure() {
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget || isOverlay(widget)) continue;
            ++count_;
            float flex = childFlexFactor(widget);
            if (flex > 0)
                totalFlex_ += flex;
            else
                fixedHeight_ += calculateWidgetHeight(widget);
        }
        spacingTotal_ = count_ >= 2 ? static_cast<float>(count_ - 1) * spacing_ : 0;
    }

    bool anyVisibilityName() const {
        for (auto const& child : node_.children)
            if (WidgetNode const* widget = widgetOf(child.get()); widget && !childVisibilityName(widget).empty())
                return true;
        return false;
    }

    llvm::Value* constant(float value) { return floatConstant(g_, value); }
    llvm::Value* atLeastZero(llvm::Value* v) {
        return b_.CreateSelect(b_.CreateFCmpOLT(v, constant(0)), constant(0), v);
    }

    void renderOverlay(WidgetNode const* child) {
        g_.renderWidgetNode(child, place_.x, place_.y, place_.availableWidth, place_.availableHeight);
    }

    // Renders a flow child at the cursor, placed across the column by its width.
    void renderAcross(WidgetNode const* child, llvm::Value* cursor, llvm::Value* height) {
        WidthSpec spec = extractWidthSpec(child);
        float estimate = calculateWidgetWidth(child);
        llvm::Value* width = place_.availableWidth;
        if (spec.hasPercent) {
            width = b_.CreateFMul(place_.availableWidth, constant(spec.percent / 100));
        } else if (estimate > 0) {
            width = b_.CreateSelect(b_.CreateFCmpOGT(constant(estimate), place_.availableWidth), place_.availableWidth,
                                    constant(estimate));
        }
        llvm::Value* x = place_.x;
        if (hx_ != -1) {
            llvm::Value* room = atLeastZero(b_.CreateFSub(place_.availableWidth, width));
            x = b_.CreateFAdd(place_.x, b_.CreateFMul(room, constant(fx_)));
        }
        g_.renderWidgetNode(child, x, cursor, width, height);
    }

    llvm::Value* startY(llvm::Value* contentHeight, bool clamp) {
        if (vy_ == -1) return place_.y;
        llvm::Value* room = b_.CreateFSub(place_.availableHeight, contentHeight);
        if (clamp) room = atLeastZero(room);
        return b_.CreateFAdd(place_.y, b_.CreateFMul(room, constant(fy_)));
    }

    llvm::Value* scrolled(llvm::Value* start, llvm::Value* contentHeight) {
        llvm::Function* setHeight =
            runtimeFunction(g_, "irvam_set_content_height", b_.getVoidTy(), {floatTy(g_)});
        b_.CreateCall(setHeight, {contentHeight});
        llvm::Function* scrollY = runtimeFunction(g_, "irvam_get_scroll_y", floatTy(g_), {});
        return b_.CreateFSub(start, b_.CreateCall(scrollY, {}, "scrl_y"));
    }

    // A child that takes a place in the stack; other children (statements,
    // overlays) are emitted where they stand and give null.
    WidgetNode const* stackedWidget(Statement const* child) {
        WidgetNode const* widget = widgetOf(child);
        if (!widget) {
            g_.visitStatement(child);
            return nullptr;
        }
        if (isOverlay(widget)) {
            renderOverlay(widget);
            return nullptr;
        }
        return widget;
    }

    void emitFlexible() {
        llvm::Value* remaining = atLeastZero(b_.CreateFSub(place_.availableHeight, constant(fixedHeight_ + spacingTotal_)));
        llvm::Value* cursor = place_.y;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = stackedWidget(child.get());
            if (!widget) continue;
            float flex = childFlexFactor(widget);
            float estimate = calculateWidgetHeight(widget);
            llvm::Value* height = flex > 0 ? b_.CreateFMul(remaining, constant(flex / totalFlex_))
                                           : constant(estimate > 0 ? estimate : kDrawnHeightWithoutEstimate);
            renderAcross(widget, cursor, height);
            cursor = b_.CreateFAdd(cursor, b_.CreateFAdd(height, constant(spacing_)));
        }
    }

    void emitFixed() {
        float contentHeight = fixedHeight_ + spacingTotal_;
        llvm::Value* cursor = startY(constant(contentHeight), false);
        if (scrollsPage(node_, place_) && contentHeight > 0) cursor = scrolled(cursor, constant(contentHeight));
        for (auto const& child : node_.children) {
            WidgetNode const* widget = stackedWidget(child.get());
            if (!widget) continue;
            float estimate = calculateWidgetHeight(widget);
            renderAcross(widget, cursor, constant(estimate > 0 ? estimate : kDrawnHeightWithoutEstimate));
            // The advance is the estimate itself: the drawing height's fallback takes no room.
            cursor = b_.CreateFAdd(cursor, constant(estimate + spacing_));
        }
    }

    void emitWithVisibility() {
        llvm::Value* content = constant(0);
        llvm::Value* shown = constant(0);
        std::map<WidgetNode const*, llvm::Value*> visible;
        for (auto const& child : node_.children) {
            WidgetNode const* widget = widgetOf(child.get());
            if (!widget) continue;
            float estimate = calculateWidgetHeight(widget);
            std::string name = childVisibilityName(widget);
            if (name.empty()) {
                content = b_.CreateFAdd(content, constant(estimate));
                shown = b_.CreateFAdd(shown, constant(1));
                continue;
            }
            int32_t fallback = (widget->type == "எச்சரிக்கை" || name.find("modal") != std::string::npos) ? 0 : 1;
            if (name.find("review_") != std::string::npos) fallback = (fallback == 1 && name == "review_1") ? 1 : 0;
            llvm::Function* query =
                runtimeFunction(g_, "irvam_ui_get_named_state", g_.i32Ty(), {g_.ptrTy(), g_.i32Ty()});
            llvm::Value* state = b_.CreateCall(query, {constantText(g_, name, "vis_chk_" + name), b_.getInt32(fallback)});
            llvm::Value* isShown = b_.CreateICmpNE(state, b_.getInt32(0), "is_vis_" + name);
            visible[widget] = isShown;
            content = b_.CreateFAdd(content, b_.CreateSelect(isShown, constant(estimate), constant(0)));
            shown = b_.CreateFAdd(shown, b_.CreateSelect(isShown, constant(1), constant(0)));
        }
        llvm::Value* gaps = b_.CreateFMul(b_.CreateFSub(shown, constant(1)), constant(spacing_));
        content = b_.CreateFAdd(content, b_.CreateSelect(b_.CreateFCmpOGT(shown, constant(1)), gaps, constant(0)));
        llvm::Value* cursor = startY(content, true);
        if (scrollsPage(node_, place_)) cursor = scrolled(cursor, content);

        for (auto const& child : node_.children) {
            WidgetNode const* widget = stackedWidget(child.get());
            if (!widget) continue;
            float estimate = calculateWidgetHeight(widget);
            llvm::Value* height = constant(estimate > 0 ? estimate : kDrawnHeightWithoutEstimate);
            llvm::Value* advance = constant(estimate + spacing_);
            auto found = visible.find(widget);
            if (found == visible.end()) {
                renderAcross(widget, cursor, height);
                cursor = b_.CreateFAdd(cursor, advance);
                continue;
            }
            llvm::Function* function = b_.GetInsertBlock()->getParent();
            auto* then = llvm::BasicBlock::Create(g_.context, "col_ch_then", function);
            auto* merge = llvm::BasicBlock::Create(g_.context, "col_ch_merge", function);
            b_.CreateCondBr(found->second, then, merge);
            b_.SetInsertPoint(then);
            renderAcross(widget, cursor, height);
            if (!b_.GetInsertBlock()->getTerminator()) b_.CreateBr(merge);
            b_.SetInsertPoint(merge);
            cursor = b_.CreateFAdd(cursor, b_.CreateSelect(found->second, advance, constant(0)));
        }
    }

    LLVMGenerator& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    float spacing_ = 0;
    float hx_ = -1, fx_ = 0, vy_ = -1, fy_ = 0;
    int count_ = 0;
    float totalFlex_ = 0;
    float fixedHeight_ = 0;
    float spacingTotal_ = 0;
};

}  // namespace

void renderColumn(LLVMGenerator& g, WidgetNode const& node, WidgetPlace const& place) {
    ColumnEmitter(g, node, place).emit();
}

}  // namespace irvam_ui
