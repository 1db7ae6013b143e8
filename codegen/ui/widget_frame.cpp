// The widget frame: prelude, visibility by named state, scroll anchors, dispatch by kind and the shared operations.
#include "codegen/ui/widget_frame.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <utility>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Instructions.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/helper_function.h"
#include "codegen/ui/frame_slices.h"
#include "codegen/ui/setting_warnings.h"
#include "codegen/ui/state_defaults.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"
#include "runtime/web/colour_table.h"

namespace irvam_ui {
namespace {

// Properties that name a scroll anchor; the first present decides.
const std::initializer_list<const char*>& kAnchorKeys = setting_keys::Anchor;
constexpr const char* kStyleWidthKey = keyAt(setting_keys::WidgetWidth, 0);
constexpr const char* kWidthKey = keyAt(setting_keys::WidgetWidth, 1);

// Every widget's room, once; a kind served by none draws nothing and measures 0.
WidgetRoom const* const kRooms[] = {
    &kTextRoom,        &kButtonRoom,    &kTextButtonRoom,  &kBoxRoom,           &kColumnRoom,       &kRowRoom,
    &kPaddingRoom,     &kWrapRoom,      &kListViewRoom,    &kGridViewRoom,      &kImageRoom,        &kCircleAvatarRoom,
    &kStackRoom,       &kAlertRoom,     &kTextFieldRoom,   &kDropdownRoom,      &kScrollViewRoom,   &kFlexibleChildRoom,
    &kSpacerRoom,      &kCardRoom,      &kListItemRoom,    &kSnackBarRoom,      &kPageRoom,         &kSizedBoxRoom,
    &kBadgeRoom,       &kTabBarRoom,    &kBottomBarRoom,   &kBarItemRoom,       &kCheckBoxRoom,     &kRadioRoom,
    &kSwitchRoom,      &kSliderRoom,    &kDividerRoom,     &kProgressBarRoom,   &kSpinnerRoom,      &kExpandableListRoom,
    &kInfoBarRoom,
};

// The rooms by kind, filled on first use (the rooms are constants of other files).
struct RoomIndex {
    WidgetRoom const* byKind[256] = {};
    RoomIndex() {
        for (WidgetRoom const* room : kRooms)
            for (WidgetKind kind : room->kinds) {
                if (kind == WidgetKind::Unknown) break;
                byKind[static_cast<uint8_t>(kind)] = room;
            }
    }
};

}  // namespace

WidgetRoom const* roomOf(WidgetKind kind) {
    static const RoomIndex index;
    return index.byKind[static_cast<uint8_t>(kind)];
}

namespace {

std::string anchorName(WidgetNode const& node) {
    for (const char* key : kAnchorKeys) {
        if (!hasProperty(node, key)) continue;
        auto const* literal = as<StringLiteral>(property(node, key));
        return literal ? literal->value : "";
    }
    return "";
}

llvm::Value* asFloatCoordinate(Emitter& g, llvm::Value* v) {
    if (v->getType()->isIntegerTy()) return g.builder.CreateSIToFP(v, floatTy(g));
    if (v->getType()->isDoubleTy()) return g.builder.CreateFPTrunc(v, floatTy(g));
    return v;
}

// Opens the block that runs only while the named state is non-zero; returns the block after it.
llvm::BasicBlock* emitVisibilityTest(Emitter& g, WidgetNode const& node, std::string const& name) {
    llvm::Function* query = webRuntimeFunction(g, "irvam_ui_get_named_state");
    llvm::Value* state =
        g.builder.CreateCall(query, {constantText(g, name, "vis_key_" + name), g.builder.getInt32(defaultVisibility(node, name))});
    llvm::Value* visible = g.builder.CreateICmpNE(state, g.builder.getInt32(0), "is_visible");
    llvm::Function* function = g.builder.GetInsertBlock()->getParent();
    auto* shown = llvm::BasicBlock::Create(g.context, "widget_visible", function);
    auto* skip = llvm::BasicBlock::Create(g.context, "widget_skip", function);
    g.builder.CreateCondBr(visible, shown, skip);
    g.builder.SetInsertPoint(shown);
    return skip;
}

void readWidth(Expression const* value, WidthSpec& spec) {
    if (auto const* percent = as<PercentageLiteral>(value)) {
        spec.percent = literalValue(percent->value);  // the number before its '%'
        spec.hasPercent = true;
    } else if (auto const* number = as<NumberLiteral>(value)) {
        spec.fixed = literalValue(number->value);
        spec.hasFixed = true;
    }
}

// An evaluated value that is not a text, made into one as the console would print it.
llvm::Value* valueAsText(Emitter& g, llvm::Value* v, Expression const* node) {
    if (v->getType()->isPointerTy()) return v;
    // A list element, map value or mixed variable: its text by its kind at run time.
    if (v->getType()->isIntegerTy(64)) return BuiltinEmitters::valueAsText(g, v, node);
    if (v->getType()->isIntegerTy(1)) return g.truthText(v);
    if (v->getType()->isFloatingPointTy()) {
        llvm::Function* format = webRuntimeFunction(g, "irvam_ui_flt_to_str");
        return g.builder.CreateCall(format, {g.builder.CreateFPExt(v, g.doubleTy())});
    }
    if (v->getType()->isIntegerTy()) {
        llvm::Function* format = webRuntimeFunction(g, "irvam_ui_any_to_str");
        return g.builder.CreateCall(format, {g.builder.CreateSExtOrTrunc(v, g.i64Ty())});
    }
    return nullptr;
}

// An overlay waiting for the end of the widget tree: its layer, and the code that tests its note and draws it.
struct PendingOverlay {
    OverlayLayer layer;
    std::function<void(Emitter&)> emit;
};

// Overlays waiting for the end of the widget tree, and how deep the tree's emission is now.
struct Overlays {
    std::vector<PendingOverlay> pending;
    int treeDepth = 0;
};

// The page's menus first, then its dialogs over them. Overlays may hold widgets with overlays of their own:
// those follow in turn, over the overlay that holds them.
void emitPendingOverlays(Emitter& g) {
    Overlays& overlays = g.roomState<Overlays>();
    while (!overlays.pending.empty()) {
        std::vector<PendingOverlay> now;
        now.swap(overlays.pending);
        std::stable_sort(now.begin(), now.end(),
                         [](PendingOverlay const& a, PendingOverlay const& b) { return a.layer < b.layer; });
        for (auto& overlay : now) overlay.emit(g);
    }
}

// The start of a build-time warning line: the line it is about, when there is one.
std::string warningLead(int32_t line) {
    return "⚠️  " + (line > 0 ? "வரி " + std::to_string(line) + ": " : std::string());
}
std::string warningLead(WidgetNode const& node) { return warningLead(node.Statement::line); }

// Animation blocks are read but not played: the author hears it once, at build time, with the line.
void warnOfAnimation(WidgetNode const& node) {
    if (!node.animation) return;
    std::string name = node.type;
    if (!node.animation->trigger.empty()) name += " (" + node.animation->trigger + ")";
    int32_t line = node.animation->line > 0 ? node.animation->line : node.Statement::line;
    std::cerr << warningLead(line) << "\"" << name << "\" இன் அசைவூட்டம் இயக்கப்படாது: வலைப்பக்கம் அசைவூட்டங்களை இன்னும் இயக்குவதில்லை.\n";
}

// Positional values after a widget's text are kept but drawn by no kind: the author hears it, as of animations.
void warnOfLaterPositionals(WidgetNode const& node) {
    auto later = node.properties.lower_bound(kLaterPositionalPrefix);
    if (later == node.properties.end() || later->first.rfind(kLaterPositionalPrefix, 0) != 0) return;
    std::cerr << warningLead(node) << "\"" << node.type
              << "\" இன் முதல் மதிப்புக்குப் பின் வரும் பெயரில்லாத மதிப்பு பயன்படாது: அதை 'பெயர்: மதிப்பு' என்று எழுது.\n";
}

}  // namespace

void drawOverEverything(Emitter& g, OverlayLayer layer, std::string const& name, std::vector<llvm::Value*> const& kept,
                        std::function<void(Emitter&, std::vector<llvm::Value*> const&)> overlay) {
    auto& b = g.builder;
    // The frame's note that the overlay is shown, cleared first thing in every frame, and its slots.
    llvm::Function* function = b.GetInsertBlock()->getParent();
    llvm::IRBuilder<> entry(&function->getEntryBlock(), function->getEntryBlock().begin());
    llvm::AllocaInst* shown = entry.CreateAlloca(g.i32Ty(), nullptr, name + "_open");
    std::vector<llvm::AllocaInst*> slots;
    for (llvm::Value* value : kept) slots.push_back(entry.CreateAlloca(value->getType(), nullptr, name + "_kept"));
    entry.CreateStore(b.getInt32(0), shown);
    b.CreateStore(b.getInt32(1), shown);
    for (size_t i = 0; i < kept.size(); ++i) b.CreateStore(kept[i], slots[i]);

    auto emit = [shown, slots, name, overlay = std::move(overlay)](Emitter& g) {
        auto& b = g.builder;
        llvm::Function* function = b.GetInsertBlock()->getParent();
        auto* drawn = llvm::BasicBlock::Create(g.context, name + "_shown", function);
        auto* after = llvm::BasicBlock::Create(g.context, name + "_after", function);
        b.CreateCondBr(b.CreateICmpNE(b.CreateLoad(g.i32Ty(), shown), b.getInt32(0)), drawn, after);
        b.SetInsertPoint(drawn);
        std::vector<llvm::Value*> read;
        for (llvm::AllocaInst* slot : slots) read.push_back(b.CreateLoad(slot->getAllocatedType(), slot));
        overlay(g, read);
        if (!b.GetInsertBlock()->getTerminator()) b.CreateBr(after);
        b.SetInsertPoint(after);
    };
    g.roomState<Overlays>().pending.push_back({layer, std::move(emit)});
}

bool takesItsOwnPercent(WidgetNode const& node) {
    WidgetRoom const* room = roomOf(node.kind);
    return room && room->takesItsOwnPercent;
}

Expression const* property(WidgetNode const& node, std::string const& key) {
    auto found = node.properties.find(key);
    return found == node.properties.end() ? nullptr : found->second.get();
}

bool hasProperty(WidgetNode const& node, std::string const& key) { return node.properties.count(key) != 0; }

llvm::Constant* constantText(Emitter& g, std::string const& bytes, std::string const& irName) {
    return addGlobalText(*g.module, bytes, irName);
}

llvm::Type* floatTy(Emitter& g) { return g.builder.getFloatTy(); }

llvm::Constant* floatConstant(Emitter& g, float value) { return llvm::ConstantFP::get(floatTy(g), value); }

std::string extractStaticText(Expression const* e) {
    if (auto const* text = as<StringLiteral>(e)) return text->value;
    if (auto const* variable = as<VariableAccess>(e)) return variable->name;
    if (auto const* member = as<GetExpression>(e)) return member->member.text;
    return "";
}

std::string extractColorText(Expression const* e) {
    std::string text;
    if (auto const* literal = as<StringLiteral>(e)) text = literal->value;
    if (auto const* colour = as<ColorExpression>(e)) text = colour->isHex ? colour->hexValue : colour->colorName;
    return irvam_colour::isColourText(text) ? text : "";
}

llvm::Value* emitColourValue(Emitter& g, Expression const* e, std::string const& fallback) {
    if (!e || isLiteral(e)) {
        std::string text = extractColorText(e);
        return constantText(g, text.empty() ? fallback : text, "str_col");
    }
    return emitStringValue(g, e, fallback);
}

llvm::Value* emitStringValue(Emitter& g, Expression const* e, std::string const& fallback) {
    if (auto const* text = as<StringLiteral>(e)) return constantText(g, text->value, "str_lit");
    if (auto const* colour = as<ColorExpression>(e))
        return constantText(g, colour->isHex ? colour->hexValue : colour->colorName, "str_col");
    if (e) {
        if (llvm::Value* value = g.visitExpression(e))
            if (llvm::Value* text = valueAsText(g, value, e)) return text;
    }
    return constantText(g, fallback, "str_fallback");
}

void emitDrawText(Emitter& g, llvm::Value* x, llvm::Value* y, llvm::Value* text, llvm::Value* colour,
                  std::string const& align, float size, std::string const& weight, llvm::Value* maxWidth) {
    llvm::Function* draw = webRuntimeFunction(g, "irvam_draw_text");
    if (!maxWidth) maxWidth = floatConstant(g, 0.0F);
    llvm::Value* alignText = constantText(g, align.empty() ? "left" : align, "txt_align");
    llvm::Value* weightText = constantText(g, weight.empty() ? "400" : weight, "txt_weight");
    g.builder.CreateCall(draw, {x, y, text, colour, floatConstant(g, size), alignText, weightText, maxWidth});
}

WidthSpec extractWidthSpec(WidgetNode const* node) {
    WidthSpec spec;
    if (!node) return spec;
    for (auto const& child : node->children) {
        auto const* style = dynamic_cast<WidgetNode const*>(child.get());
        if (!style || (style->kind != WidgetKind::BoxStyle && style->kind != WidgetKind::ButtonStyle)) continue;
        if (hasProperty(*style, kWidthKey)) readWidth(property(*style, kWidthKey), spec);
    }
    if (hasProperty(*node, kStyleWidthKey)) readWidth(property(*node, kStyleWidthKey), spec);
    if (hasProperty(*node, kWidthKey)) readWidth(property(*node, kWidthKey), spec);
    return spec;
}

}  // namespace irvam_ui

void Emitter::renderWidgetNode(WidgetNode const* widget, llvm::Value* x, llvm::Value* y,
                                     llvm::Value* availWidth, llvm::Value* availHeight) {
    using namespace irvam_ui;
    if (!widget) return;
    int32_t mark = openWidgetMark(*this);
    int32_t number = ++widgetCounter;
    warnOfAnimation(*widget);
    warnOfLaterPositionals(*widget);
    warnOfUnusableSettings(*widget);
    x = asFloatCoordinate(*this, x);
    y = asFloatCoordinate(*this, y);
    // Asked before the visibility test: the screen's size is read every frame, shown or not.
    bool givenWidth = availWidth != nullptr;
    if (!availWidth)
        availWidth = builder.CreateCall(webRuntimeFunction(*this, "irvam_get_screen_width"), {}, "scr_w");
    if (!availHeight)
        availHeight =
            builder.CreateCall(webRuntimeFunction(*this, "irvam_get_screen_height"), {}, "scr_h");

    llvm::BasicBlock* skip = nullptr;
    std::string visibility = visibilityName(*widget);
    if (!visibility.empty()) skip = emitVisibilityTest(*this, *widget, visibility);

    std::string anchor = anchorName(*widget);
    if (!anchor.empty()) {
        llvm::Function* registerAnchor =
            webRuntimeFunction(*this, "irvam_register_anchor");
        builder.CreateCall(registerAnchor, {constantText(*this, anchor, "anchor_" + anchor), y});
    }

    int& treeDepth = roomState<Overlays>().treeDepth;
    ++treeDepth;
    if (WidgetRoom const* room = roomOf(widget->kind); room && room->draw)
        room->draw(*this, *widget, WidgetPlace{x, y, availWidth, availHeight, number, givenWidth});
    --treeDepth;

    if (skip) {
        if (!builder.GetInsertBlock()->getTerminator()) builder.CreateBr(skip);
        builder.SetInsertPoint(skip);
    }
    closeWidgetMark(*this, mark);
    if (treeDepth == 0) {
        ++treeDepth;
        emitPendingOverlays(*this);
        --treeDepth;
    }
}
