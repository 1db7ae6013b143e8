// The image: one picture drawn into a sized, shifted and aligned rectangle, pressable, with children over it.
#include <llvm/IR/Constants.h>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

// Last, the bare value written first (`படம்("a.png")`), which the parser keeps as the widget's text.
const std::initializer_list<const char*>& kPathKeys = setting_keys::ImagePath;
const char* const kDefaultPath = "logo.png";
const std::initializer_list<const char*>& kRadiusKeys = setting_keys::ImageRadius;
const std::initializer_list<const char*>& kHeightKeys = setting_keys::ImageHeight;
const std::initializer_list<const char*>& kAlignKeys = setting_keys::ImageAlign;
const char* const kCentreWords[] = {"center", "மையம்", "மேல்_மையம்", "கீழ்_மையம்"};
const char* const kRightWords[] = {"right", "வலது", "மேல்_வலது", "மைய_வலது", "கீழ்_வலது"};
// A picture that says nothing of its width, and has no estimate, is drawn this wide.
constexpr float kWidthWithoutEstimate = 100;
constexpr float kHeightWithoutEstimate = 100;

enum class Across { Left, Centre, Right };

bool percentOf(WidgetNode const& node, const char* key) { return as<PercentageLiteral>(property(node, key)); }


// The width the picture is drawn at: a written width (its percentage of the room gives 0 here), else 100.
float measuredWidth(WidgetNode const& node) {
    WidthSpec spec = extractWidthSpec(&node);
    if (spec.hasPercent) return 0;
    return spec.hasFixed ? spec.fixed : kWidthWithoutEstimate;
}

// The height it is drawn at: the first height written as a number; a percentage gives 0.
float measuredHeight(WidgetNode const& node) {
    if (auto height = readNumber(node, kHeightKeys, NumberForm::WholeOrDecimal, KeysRead::FirstPresent)) return *height;
    for (const char* key : kHeightKeys)
        if (percentOf(node, key)) return 0;
    return kHeightWithoutEstimate;
}

// Paths that can change while the page runs; any other expression is taken as written, or as the default.
bool isEvaluatedPath(Expression const* path) {
    return as<TernaryExpression>(path) || as<CallExpression>(path) || as<GetExpression>(path);
}

bool centredPosition(சீரமைப்பு_வகை a) {
    return a == சீரமைப்பு_வகை::மேல்_மையம் || a == சீரமைப்பு_வகை::மையம் || a == சீரமைப்பு_வகை::கீழ்_மையம்;
}
bool rightPosition(சீரமைப்பு_வகை a) {
    return a == சீரமைப்பு_வகை::மேல்_வலது || a == சீரமைப்பு_வகை::மைய_வலது || a == சீரமைப்பு_வகை::கீழ்_வலது;
}

// The text style's alignment is the word; the alignment keys count only when it is empty. A centring
// position beats a right-hand word.
Across horizontalAlignment(WidgetNode const& node) {
    std::string word = node.textStyle.textAlign;
    if (word.empty()) {
        word = extractStaticText(firstPresent(node, kAlignKeys).value_or(nullptr));
    }
    if (oneOf(word, kCentreWords) || centredPosition(node.alignment)) return Across::Centre;
    if (oneOf(word, kRightWords) || rightPosition(node.alignment)) return Across::Right;
    return Across::Left;
}

class ImageEmitter {
public:
    ImageEmitter(Emitter& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place) {}

    void emit() {
        Expression const* path = firstPresent(node_, kPathKeys).value_or(nullptr);
        std::string pathText = kDefaultPath;
        if (auto const* literal = as<StringLiteral>(path)) pathText = literal->value;
        // A whole or decimal literal of the first present key; no radius when that key holds anything else.
        float radius = readNumber(node_, kRadiusKeys, NumberForm::WholeOrDecimal, KeysRead::FirstPresent).value_or(0);
        llvm::Value* width = imageWidth();
        llvm::Value* height = constant(imageHeight());
        llvm::Value* x = shifted(place_.x, measure::kShiftXKey);
        llvm::Value* y = shifted(place_.y, measure::kShiftYKey);
        x = aligned(x, width);
        llvm::Value* pathValue = isEvaluatedPath(path) ? emitStringValue(g_, path, pathText)
                                                       : constantText(g_, pathText, "img_path");
        llvm::Function* draw = webRuntimeFunction(g_, "irvam_draw_image");
        b_.CreateCall(draw, {x, y, width, height, constant(radius), pathValue});
        x_ = x;
        y_ = y;
        width_ = width;
        height_ = height;
    }

    // Children lie over the picture, in its own rectangle.
    void renderChildren() {
        for (auto const& child : node_.children) {
            if (!child) continue;
            if (auto const* widget = dynamic_cast<WidgetNode const*>(child.get()))
                g_.renderWidgetNode(widget, x_, y_, width_, height_);
            else
                g_.visitStatement(child.get());
        }
    }

    llvm::Value* x() const { return x_; }
    llvm::Value* y() const { return y_; }
    llvm::Value* width() const { return width_; }
    llvm::Value* height() const { return height_; }

private:
    llvm::Value* constant(float value) { return floatConstant(g_, value); }

    // Unlike the box, a written width is not limited by the room: the picture keeps its size.
    llvm::Value* imageWidth() {
        WidthSpec spec = extractWidthSpec(&node_);
        if (spec.hasPercent) return b_.CreateFMul(place_.availableWidth, constant(spec.percent / 100));
        return constant(measuredWidth(node_));
    }

    float imageHeight() { return measuredHeight(node_); }

    llvm::Value* shifted(llvm::Value* at, const char* key) {
        float offset = 0;
        return numberOf(node_, key, offset) ? b_.CreateFAdd(at, constant(offset)) : at;
    }

    // The room left across is shared out only when there is some: a wider picture stays at x.
    llvm::Value* aligned(llvm::Value* x, llvm::Value* width) {
        Across across = horizontalAlignment(node_);
        if (across == Across::Left) return x;
        llvm::Value* slack = b_.CreateFSub(place_.availableWidth, width);
        llvm::Value* hasRoom = b_.CreateFCmpOGT(slack, constant(0));
        llvm::Value* share = across == Across::Centre ? b_.CreateFMul(slack, constant(0.5F)) : slack;
        return b_.CreateFAdd(x, b_.CreateSelect(hasRoom, share, constant(0)));
    }

    Emitter& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    llvm::Value* x_ = nullptr;
    llvm::Value* y_ = nullptr;
    llvm::Value* width_ = nullptr;
    llvm::Value* height_ = nullptr;
};

}  // namespace

void renderImage(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    ImageEmitter image(g, node, place);
    image.emit();
    // Before the children, over the rectangle as finally shifted and aligned.
    emitPressActions(g, node, Pressable::Image, PressRectangle{image.x(), image.y(), image.width(), image.height()});
    image.renderChildren();
}

const WidgetRoom kImageRoom = {{WidgetKind::Image}, measuredWidth, measuredHeight, renderImage, true};

}  // namespace irvam_ui
