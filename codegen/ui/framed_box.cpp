// The framed box shared by the text field and the dialog, and the literal readers of their settings.
#include "codegen/ui/framed_box.h"

namespace irvam_ui {

void emitDrawBox(LLVMGenerator& g, llvm::Value* x, llvm::Value* y, llvm::Value* width, llvm::Value* height,
                 float radius, float borderWidth, std::string const& background, std::string const& border) {
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_box");
    llvm::Value* fill = constantText(g, background, "box_bg");
    llvm::Value* outline = constantText(g, border, "box_border");
    g.builder.CreateCall(draw,
                         {x, y, width, height, floatConstant(g, radius), fill, outline, floatConstant(g, borderWidth)});
}

namespace overlay_settings {

std::optional<float> literalNumber(Expression const* e, NumberForm form) {
    if (auto const* whole = dynamic_cast<NumberLiteral const*>(e)) return literalValue(whole->value);
    if (form == NumberForm::WholeOrDecimal)
        if (auto const* decimal = dynamic_cast<DoubleLiteral const*>(e)) return literalValue(decimal->value);
    return std::nullopt;
}

std::optional<Expression const*> firstPresent(WidgetNode const& node, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (hasProperty(node, key)) return property(node, key);
    return std::nullopt;
}

}  // namespace overlay_settings

}  // namespace irvam_ui
