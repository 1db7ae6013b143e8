// The framed box the text field, the dialog and the panels paint.
#include "codegen/ui/framed_box.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// Emits the call at the builder's current insertion point, so the caller must have placed the
// builder where the box is to be painted.
void emitDrawBox(Emitter& g, llvm::Value* x, llvm::Value* y, llvm::Value* width, llvm::Value* height,
                 float radius, float borderWidth, std::string const& background, std::string const& border) {
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_box");
    llvm::Value* fill = constantText(g, background, "box_bg");
    llvm::Value* outline = constantText(g, border, "box_border");
    // The border width goes last, after both colours, unlike in this function's own parameters. It
    // and the radius are both floats, so swapping them would still give a well-typed call.
    g.builder.CreateCall(draw,
                         {x, y, width, height, floatConstant(g, radius), fill, outline, floatConstant(g, borderWidth)});
}

// The caller fills every field of the look with its defaults first, as the numbers in FrameLook
// have no initial values.
void readFrameLook(WidgetNode const& node, std::initializer_list<const char*> backgroundKeys, KeysRead numbers,
                   KeysRead colours, FrameLook& look) {
    auto number = [&](std::initializer_list<const char*> keys, NumberForm form, float& setting) {
        // The present value is its own fallback: a width of 300 stays 300 when no number is read.
        setting = readNumber(node, keys, form, numbers).value_or(setting);
    };
    auto colour = [&](std::initializer_list<const char*> keys, std::string& setting) {
        setting = readColour(node, keys, colours).value_or(setting);
    };
    number(setting_keys::FrameWidth, NumberForm::WholeOrDecimal, look.width);
    number(setting_keys::FrameHeight, NumberForm::WholeOrDecimal, look.height);
    // The radius and border width are read as whole numbers, while the width and height may also
    // be decimals.
    number(setting_keys::FrameRadius, NumberForm::Whole, look.radius);
    colour(backgroundKeys, look.background);
    colour(setting_keys::FrameBorderColour, look.border);
    number(setting_keys::FrameBorderWidth, NumberForm::Whole, look.borderWidth);
}

}  // namespace irvam_ui
