// The framed box that text fields and dialogs paint, and the literal readers of the settings of those overlay widgets.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "codegen/ui/widget_frame.h"

namespace irvam_ui {

// One irvam_draw_box call: the radius and border width are known at compile
// time, the two colours are constant texts.
void emitDrawBox(LLVMGenerator& g, llvm::Value* x, llvm::Value* y, llvm::Value* width, llvm::Value* height,
                 float radius, float borderWidth, std::string const& background, std::string const& border);

// Readers of the settings of text fields, dialogs and dropdowns (a namespace
// of their own, so that other widget kinds' helpers never meet them).
namespace overlay_settings {

// Which literals a numeric setting takes: some sizes also take a decimal point.
enum class NumberForm { Whole, WholeOrDecimal };
// The literal's number; nothing for another value.
std::optional<float> literalNumber(Expression const* e, NumberForm form);
// The first of the keys that the widget has; its value (which may be null) decides the setting.
std::optional<Expression const*> firstPresent(WidgetNode const& node, std::initializer_list<const char*> keys);

}  // namespace overlay_settings

}  // namespace irvam_ui
