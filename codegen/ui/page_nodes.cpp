// The console generator's door to widget nodes: the few questions it asks of a widget or the page header.
#include "codegen/ui/page_nodes.h"

#include <llvm/IR/Constants.h>

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

std::string widgetWord(Statement const* s) {
    auto const* widget = as<WidgetNode>(s);
    return widget ? widget->type : std::string();
}

bool visitWidgetStatement(Emitter& g, Statement const* s) {
    if (auto const* n = as<HeaderNode>(s)) {
        g.visitHeaderNode(n);
        return true;
    }
    if (auto const* n = as<WidgetNode>(s)) {
        g.visitWidgetNode(n, nullptr, nullptr);
        return true;
    }
    return false;
}

bool renderPageBody(Emitter& g, Statement const* body) {
    auto const* root = as<WidgetNode>(body);
    // Leaves before any IR is built, so on false the builder is just as the caller left it.
    if (!root) return false;
    // One float zero serves as both x and y; the two nulls after it pass no available width or
    // height.
    llvm::Value* origin = llvm::ConstantFP::get(g.builder.getFloatTy(), 0.0);
    g.renderWidgetNode(root, origin, origin, nullptr, nullptr);
    return true;
}

// The fallback must not be null, since each path that uses it builds a std::string from it.
std::string headerText(Statement const* header, const char* key, const char* fallback) {
    auto const* page = as<HeaderNode>(header);
    if (!page) return fallback;
    auto found = page->properties.find(key);
    if (found == page->properties.end()) return fallback;
    // An empty literal counts as written: "" comes back as "", not as the fallback.
    if (auto const* literal = as<StringLiteral>(found->second.get())) return literal->value;
    auto const* colour = as<ColorExpression>(found->second.get());
    // Only hex colours pass: "#102030" comes back as its text, while a colour with isHex false
    // gives the fallback.
    return colour && colour->isHex ? colour->hexValue : fallback;
}

}  // namespace irvam_ui
