// A web application or a widget met as a statement: drawn where the statement stands.
#include <llvm/IR/Constants.h>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"


// Emits the header, then the logic statements, then the body, all into the same frame code. Header
// and body widgets both start at 0,0, and the null sizes make renderWidgetNode ask the runtime for
// the screen's width and height.
void Emitter::visitWebAppNode(WebAppNode const* app) {
    if (!app) return;
    webMode = true;
    llvm::Value* origin = irvam_ui::floatConstant(*this, 0.0F);
    if (auto const* header = as<HeaderNode>(app->header.get()))
        visitHeaderNode(header);
    else if (auto const* widget = as<WidgetNode>(app->header.get()))
        renderWidgetNode(widget, origin, origin, nullptr, nullptr);
    // Must come before the body: a body text reads a name each frame only if namedValues already
    // holds it, else it shows fixed text.
    if (auto const* logic = as<LogicBlockNode>(app->logic.get()))
        if (auto const* block = as<BlockStatement>(logic->block.get()))
            for (auto const& s : block->statements) visitStatement(s.get());
    if (auto const* body = as<WidgetNode>(app->body.get()))
        renderWidgetNode(body, origin, origin, nullptr, nullptr);
    else if (app->body)
        visitStatement(app->body.get());
}

// A null x or y falls back to 0 on its own, so one may be given without the other.
void Emitter::visitWidgetNode(WidgetNode const* widget, llvm::Value* x, llvm::Value* y) {
    if (!widget) return;
    llvm::Value* origin = irvam_ui::floatConstant(*this, 0.0F);
    renderWidgetNode(widget, x ? x : origin, y ? y : origin, nullptr, nullptr);
}
