// What a click on a pressable widget does: its statements, handler, anchor and link, run in the frame of the click.
#include "codegen/ui/press_actions.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

#include <initializer_list>
#include <string>

#include <llvm/IR/BasicBlock.h>

#include "runtime/web/frame_facts.h"

namespace irvam_ui {
namespace {

constexpr const char* kNavigateKey = keyAt(setting_keys::Navigate, 0);
// Link properties, the first present decides.
const std::initializer_list<const char*>& kLinkKeys = setting_keys::Link;
// New-tab properties, the first present decides.
const std::initializer_list<const char*>& kNewTabKeys = setting_keys::LinkInNewTab;
const char* const kTruthWords[] = {"மெய்", "true"};

// Each pressable kind: where its handler expression may be written and what its blocks are called.
struct PressRow {
    std::initializer_list<const char*> handlerKeys;
    const char* thenBlock;
    const char* mergeBlock;
};

PressRow const& rowOf(Pressable kind) {
    // The image answers only to "அழுத்தினால்": "கிளிக்" on an image is no handler.
    static const PressRow kButton{setting_keys::PressHandler, "btn_click_then", "btn_click_merge"};
    static const PressRow kTextButton{setting_keys::PressHandler, "txtbtn_click_then", "txtbtn_click_merge"};
    static const PressRow kBox{setting_keys::PressHandler, "box_click_then", "box_click_merge"};
    static const PressRow kImage{setting_keys::ImagePressHandler, "img_click_then", "img_click_merge"};
    static const PressRow kBarItem{setting_keys::PressHandler, "bar_click_then", "bar_click_merge"};
    switch (kind) {
        case Pressable::Button: return kButton;
        case Pressable::TextButton: return kTextButton;
        case Pressable::Box: return kBox;
        case Pressable::Image: return kImage;
        case Pressable::BarItem: return kBarItem;
    }
    return kButton;
}

Expression const* handlerExpression(WidgetNode const& node, PressRow const& row) {
    for (const char* key : row.handlerKeys)
        if (hasProperty(node, key)) return property(node, key);
    return nullptr;
}

bool hasAnyAction(WidgetNode const& node, Expression const* handler) {
    return handler || !node.pressStatements.empty() || findLinkExpression(&node) || hasProperty(node, kNavigateKey);
}

llvm::Function* pressTestFunction(Emitter& g) {
    return webRuntimeFunction(g, "irvam_ui_button");
}

// The actions, in the block that runs only in the frame of the click.
void emitActionsOnClick(Emitter& g, WidgetNode const& node, Expression const* handler, llvm::Value* state,
                        PressRow const& row) {
    Expression const* link = findLinkExpression(&node);
    int newTab = findNewTabFlag(&node);

    llvm::Value* clicked = g.builder.CreateICmpEQ(state, g.builder.getInt32(IRVAM_PRESS_CLICKED));
    llvm::Function* function = g.builder.GetInsertBlock()->getParent();
    auto* then = llvm::BasicBlock::Create(g.context, row.thenBlock, function);
    auto* merge = llvm::BasicBlock::Create(g.context, row.mergeBlock, function);
    g.builder.CreateCondBr(clicked, then, merge);
    g.builder.SetInsertPoint(then);

    for (auto const& statement : node.pressStatements) g.visitStatement(statement.get());
    if (handler) g.visitExpression(handler);
    // Scrolling first, then the link: both happen in the same click.
    if (hasProperty(node, kNavigateKey)) {
        llvm::Value* anchor = emitStringValue(g, property(node, kNavigateKey), "");
        g.builder.CreateCall(webRuntimeFunction(g, "irvam_scroll_to_anchor"), {anchor});
    }
    if (link) {
        llvm::Value* address = emitStringValue(g, link, "");
        llvm::Function* open = webRuntimeFunction(g, "irvam_open_url");
        g.builder.CreateCall(open, {address, g.builder.getInt32(newTab)});
    }
    // A press statement that returns has already ended the block.
    if (!g.builder.GetInsertBlock()->getTerminator()) g.builder.CreateBr(merge);
    g.builder.SetInsertPoint(merge);
}

}  // namespace

Expression const* findLinkExpression(WidgetNode const* node) {
    for (const char* key : kLinkKeys)
        if (hasProperty(*node, key)) return property(*node, key);
    return nullptr;
}

int findNewTabFlag(WidgetNode const* node) {
    for (const char* key : kNewTabKeys)
        if (hasProperty(*node, key)) return newTabFlagValue(property(*node, key)) ? 1 : 0;
    // A link leaves the page open unless told otherwise.
    return 1;
}

bool newTabFlagValue(Expression const* e) {
    if (auto const* truth = dynamic_cast<BooleanLiteral const*>(e)) {
        for (const char* word : kTruthWords)
            if (truth->value == word) return true;
        return false;
    }
    if (auto const* number = dynamic_cast<NumberLiteral const*>(e)) return literalValue(number->value) != 0;
    // Nothing, a text, a decimal or a name: the default, a new tab.
    return true;
}

bool hasPressActions(WidgetNode const& node, Pressable kind) {
    return hasAnyAction(node, handlerExpression(node, rowOf(kind)));
}

bool runsPressActions(WidgetKind kind) {
    // The rooms that call emitPressActions: the list item is pressed as a box is, the bar items in their bars or alone.
    return oneOfKinds(kind, {WidgetKind::Button, WidgetKind::TextButton, WidgetKind::Box, WidgetKind::Image,
                             WidgetKind::ListItem, WidgetKind::TabItem, WidgetKind::NavItem});
}

bool hasWrittenHandler(WidgetNode const& node) {
    return !node.pressStatements.empty() || handlerExpression(node, rowOf(Pressable::Button));
}

void emitPressActions(Emitter& g, WidgetNode const& node, Pressable kind, llvm::Value* pressState) {
    PressRow const& row = rowOf(kind);
    Expression const* handler = handlerExpression(node, row);
    if (!hasAnyAction(node, handler)) return;
    emitActionsOnClick(g, node, handler, pressState, row);
}

void emitPressActions(Emitter& g, WidgetNode const& node, Pressable kind, PressRectangle const& rectangle) {
    PressRow const& row = rowOf(kind);
    Expression const* handler = handlerExpression(node, row);
    // Without an action the rectangle is not even tested: the runtime sees no pressable widget there.
    if (!hasAnyAction(node, handler)) return;
    llvm::Value* state =
        g.builder.CreateCall(pressTestFunction(g), {rectangle.x, rectangle.y, rectangle.width, rectangle.height});
    emitActionsOnClick(g, node, handler, state, row);
}

void emitPressEnd(Emitter& g, PressRectangle const& rectangle) {
    g.builder.CreateCall(webRuntimeFunction(g, "irvam_ui_press_end"),
                         {rectangle.x, rectangle.y, rectangle.width, rectangle.height});
}

}  // namespace irvam_ui
