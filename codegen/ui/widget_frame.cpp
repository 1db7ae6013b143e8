// The widget frame: prelude, visibility by named state, scroll anchors, dispatch by kind and the shared operations.
#include "codegen/ui/widget_frame.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iostream>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/helper_function.h"
#include "codegen/ui/frame_slices.h"
#include "codegen/ui/setting_warnings.h"
#include "codegen/ui/widget_room.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"
#include "runtime/web/colour_table.h"

namespace irvam_ui {
namespace {

// Properties that name the named state deciding whether a widget shows; the first present decides.
const char* const kVisibilityKeys[] = {"காட்சி_பெயர்", "style_காட்சி_பெயர்", "காட்சி", "காட்சி_நிலை", "தெரிவு_நிலை"};
// Properties that name a scroll anchor; the first present decides.
const char* const kAnchorKeys[] = {"அடையாளம்", "style_அடையாளம்", "பெயர்"};
const char* const kReviewPrefix = "review_";
const char* const kFirstReview = "review_1";
const char* const kWidthKey = "அகலம்";
const char* const kStyleWidthKey = "style_அகலம்";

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

bool contains(std::string const& text, const char* part) { return text.find(part) != std::string::npos; }

std::string visibilityName(WidgetNode const& node) {
    for (const char* key : kVisibilityKeys)
        if (hasProperty(node, key)) return extractStaticText(property(node, key));
    return "";
}

}  // namespace

WidgetRoom const* roomOf(WidgetKind kind) {
    static const RoomIndex index;
    return index.byKind[static_cast<uint8_t>(kind)];
}

int32_t defaultVisibility(WidgetNode const& node, std::string const& name) {
    bool opensOnDemand = node.kind != WidgetKind::Unknown && widgetKindRow(node.kind).opensOnDemand;
    bool hidden = opensOnDemand || contains(name, "modal") || contains(name, "drop");
    int32_t shown = hidden ? 0 : 1;
    // Of a row of reviews only the first shows at the start.
    if (contains(name, kReviewPrefix)) shown = (shown == 1 && name == kFirstReview) ? 1 : 0;
    return shown;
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

// Overlays waiting for the end of the widget tree, and how deep the tree's emission is now.
struct Overlays {
    std::vector<std::function<void(Emitter&)>> pending;
    int treeDepth = 0;
};

// Overlays may hold widgets with overlays of their own: those follow in turn.
void emitPendingOverlays(Emitter& g) {
    Overlays& overlays = g.roomState<Overlays>();
    while (!overlays.pending.empty()) {
        std::vector<std::function<void(Emitter&)>> now;
        now.swap(overlays.pending);
        for (auto& overlay : now) overlay(g);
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

void drawOverEverything(Emitter& g, std::function<void(Emitter&)> overlay) {
    g.roomState<Overlays>().pending.push_back(std::move(overlay));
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
