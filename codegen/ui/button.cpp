// The button: its look from properties, style children and text style; the press test, box, icon, label and actions.
#include <algorithm>

#include <llvm/IR/Constants.h>

#include "codegen/ui/button_shared.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/press_actions.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using namespace button_shared;

constexpr const char* kLabelKey = keyAt(setting_keys::ButtonLabel, 0);
constexpr const char* kRadiusKey = keyAt(setting_keys::ButtonRadius, 0);
constexpr const char* kStyleRadiusKey = keyAt(setting_keys::ButtonRadius, 1);
// The background texts: every present key applies in turn, so the last wins.
const std::initializer_list<const char*>& kBackgroundKeys = setting_keys::ButtonBackground;
// The index picks the key's place in the shared list, and resolveExpressions walks that same list
// from the front. Reordering the list would therefore change both which key these names mean and
// which expression is computed each frame.
constexpr const char* kStyleTextColourKey = keyAt(setting_keys::ButtonTextColour, 0);
constexpr const char* kColourKey = keyAt(setting_keys::ButtonTextColour, 1);
constexpr const char* kTextColourKey = keyAt(setting_keys::ButtonTextColour, 2);
constexpr const char* kStyleBorderColourKey = keyAt(setting_keys::ButtonBorderColour, 0);
constexpr const char* kBorderColourKey = keyAt(setting_keys::ButtonBorderColour, 1);
constexpr const char* kStyleBorderWidthKey = keyAt(setting_keys::ButtonBorderWidth, 0);
constexpr const char* kBorderWidthKey = keyAt(setting_keys::ButtonBorderWidth, 1);
constexpr const char* kStyleWeightKey = keyAt(setting_keys::ButtonWeight, 0);
constexpr const char* kWeightKey = keyAt(setting_keys::ButtonWeight, 1);
constexpr const char* kSizeKey = keyAt(setting_keys::ButtonFontSize, 0);
constexpr const char* kStyleSizeKey = keyAt(setting_keys::ButtonFontSize, 1);
constexpr const char* kStyleAlignKey = keyAt(setting_keys::ButtonAlign, 0);
constexpr const char* kPressKey = keyAt(setting_keys::PressHandler, 0);
// Inside a style child.
constexpr const char* kStyleGroupWidthKey = keyAt(setting_keys::ButtonWidth, 1);
constexpr const char* kStyleGroupHeightKey = keyAt(setting_keys::ButtonHeight, 1);
// For the compile-time text these keys apply in turn and the last readable one wins; for the
// expression the first present one is taken.
const std::initializer_list<const char*>& kStyleChildBackgroundKeys = setting_keys::ButtonStyleChildBackground;
const std::initializer_list<const char*>& kStyleChildTextColourKeys = setting_keys::ButtonStyleChildTextColour;
// Inside a text child.
const std::initializer_list<const char*>& kTextChildColourKeys = setting_keys::ButtonTextChildColour;

// Keys that are not a label when the button has no "உரை": its looks, the icon and the press handler.
bool isNotLabelKey(std::string const& key) {
    using namespace setting_keys;
    return key == kPressKey || listedIn(key, {ButtonBackground, ButtonTextColour, ButtonBorderColour, ButtonIcon});
}

const char* const kDefaultBackground = "#3B82F6";
const char* const kDefaultTextColour = "#ffffff";
const char* const kDefaultWeight = "600";
constexpr float kDefaultRadius = 10;
constexpr float kDefaultBaseSize = 15;
// The label's distance from the button's side, and from an icon.
constexpr float kLabelInset = 14;
// Added to the button's height, not to the icon's own size: at a height of 40 the label starts 46
// from the left side.
constexpr float kLabelGapAfterIcon = 6;
constexpr float kIconInset = 14;
// A label narrower than this may use the whole button.
constexpr float kNarrowButton = 20;
// Taken off the button's width to limit the label: a width of 100 leaves 84.
constexpr float kLabelMargins = 16;

// The box and icon as both buttons draw them, and the label as this one does.
struct ButtonLook : ButtonFace {
    std::string textColour = kDefaultTextColour;
    std::string weight = kDefaultWeight;
    // The size used when the button's own text style gives none; resolveLabel may replace it with
    // a text child's.
    float baseSize = kDefaultBaseSize;
    float fontSize = 0;
    // The label as far as it is known at compile time; beside an expression it serves as the
    // fallback text.
    std::string labelText;
    // Points into the syntax tree, which keeps ownership; null when the button has no label.
    Expression const* labelExpression = nullptr;
    // Holds "left", "center" or "right" once resolveAlignment has run; labelLeft treats everything
    // but the last two as left.
    std::string alignment;
    // Null when no text colour key is present; textColour is then drawn as a constant.
    Expression const* textColourExpression = nullptr;
};

// A colour known at compile time; a call with one text argument (a colour
// function of a text) counts as that text.
std::string extractButtonColorText(Expression const* e) {
    // A call with no argument, several arguments or one that is not a string literal gives an
    // empty text, which applyColour takes as "no change".
    if (auto const* call = dynamic_cast<CallExpression const*>(e)) {
        if (call->arguments.size() != 1) return "";
        auto const* text = dynamic_cast<StringLiteral const*>(call->arguments[0].get());
        return text ? text->value : "";
    }
    return extractColorText(e);
}

// Overwrites the text only with a colour that can be read at compile time. With any other value
// the earlier colour stays, and it later serves as the fallback for the expression.
void applyColour(WidgetNode const& node, const char* key, std::string& text) {
    if (!hasProperty(node, key)) return;
    std::string colour = extractButtonColorText(property(node, key));
    if (!colour.empty()) text = colour;
}

// A number property when present: its whole-number value, or `otherwise` for any other value.
void applyNumberOr(WidgetNode const& node, const char* key, float otherwise, float& number) {
    // Presence is tested first, so an absent key leaves the number alone and only a present but
    // unreadable value brings in `otherwise`.
    if (hasProperty(node, key) && !numberOf(node, key, number)) number = otherwise;
}

// Takes the Tamil or the English word; an unknown word keeps the current alignment, so a misspelt
// setting falls back to the default.
std::string mappedAlignment(std::string const& word, std::string const& current) {
    if (word == "மையம்" || word == "center") return "center";
    if (word == "இடது" || word == "left") return "left";
    if (word == "வலது" || word == "right") return "right";
    return current;
}

// Reads the button's own keys over the defaults already in the look. Which of two keys wins
// differs from group to group, so the branches below cannot be folded into one loop.
void resolveBox(WidgetNode const& node, ButtonLook& look) {
    if (hasProperty(node, kRadiusKey)) applyNumberOr(node, kRadiusKey, kDefaultRadius, look.radius);
    else numberOf(node, kStyleRadiusKey, look.radius);
    for (const char* key : kBackgroundKeys) applyColour(node, key, look.background);
    // The style key goes first so that a plain key can override it. Of the two plain keys the
    // second is looked at only when the first is absent, even if the first one's colour cannot be
    // read.
    applyColour(node, kStyleTextColourKey, look.textColour);
    if (hasProperty(node, kColourKey)) applyColour(node, kColourKey, look.textColour);
    else applyColour(node, kTextColourKey, look.textColour);
    // Here the style key shuts out the plain one: once it is present the plain key is not read,
    // whatever the style value turns out to be.
    if (hasProperty(node, kStyleBorderColourKey)) applyColour(node, kStyleBorderColourKey, look.border);
    else applyColour(node, kBorderColourKey, look.border);
    if (hasProperty(node, kStyleBorderWidthKey)) applyNumberOr(node, kStyleBorderWidthKey, 0, look.borderWidth);
    else numberOf(node, kBorderWidthKey, look.borderWidth);
}

// Runs after resolveBox and once for each style child in order, so a child beats the button's own
// keys and a later child beats an earlier one.
void applyStyleChild(WidgetNode const& style, ButtonLook& look) {
    numberOf(style, kRadiusKey, look.radius);
    for (const char* key : kStyleChildBackgroundKeys) applyColour(style, key, look.background);
    for (const char* key : kStyleChildTextColourKeys) applyColour(style, key, look.textColour);
    applyColour(style, kBorderColourKey, look.border);
    numberOf(style, kBorderWidthKey, look.borderWidth);
}

// The first property that may be a label, or the end when there is none.
PropertyMap::const_iterator firstLabelCandidate(WidgetNode const& node, bool pressKeyExcluded) {
    // Walks the properties in the map's own order and skips looks, icon and press handler. With
    // `pressKeyExcluded` false, as for a text child, the press key is accepted as a candidate too.
    for (auto it = node.properties.begin(); it != node.properties.end(); ++it) {
        if (startsWith(it->first, kStylePrefix) || isNotLabelKey(it->first)) {
            if (it->first != kPressKey || pressKeyExcluded) continue;
        }
        return it;
    }
    return node.properties.end();
}

// The expression is kept in every case, the text only for a string literal; for other values the
// label is computed when the button is drawn.
void takeLabel(Expression const* value, ButtonLook& look) {
    look.labelExpression = value;
    if (auto const* text = dynamic_cast<StringLiteral const*>(value)) look.labelText = text->value;
}

// Tries three sources and stops at the first: the label key, another property that may be a label,
// then the first text child. Only the last route takes the child's colour and size, so a button
// with a label of its own keeps its own.
void resolveLabel(WidgetNode const& node, ButtonLook& look) {
    if (Expression const* label = property(node, kLabelKey)) {
        look.labelExpression = label;
        look.labelText = extractStaticText(label);
        // A member read names no fallback text.
        if (dynamic_cast<GetExpression const*>(label)) look.labelText.clear();
        return;
    }
    auto candidate = firstLabelCandidate(node, true);
    if (candidate != node.properties.end()) {
        takeLabel(candidate->second.get(), look);
        return;
    }
    WidgetNode const* text = firstTextChild(node);
    if (!text) return;
    if (hasProperty(*text, kLabelKey)) {
        takeLabel(property(*text, kLabelKey), look);
    } else {
        auto own = firstLabelCandidate(*text, false);
        if (own != text->properties.end()) takeLabel(own->second.get(), look);
    }
    // Reached even when the text child yields no label. A colour equal to kUnsetTextColour counts
    // as not written and leaves the button's colour in place.
    TextStyle const& style = text->textStyle;
    if (!style.color.empty() && style.color != kUnsetTextColour) look.textColour = style.color;
    look.baseSize = style.fontSize > 0 ? style.fontSize : kDefaultBaseSize;
    if (!style.fontWeight.empty()) look.weight = style.fontWeight;
}

// Must follow resolveLabel, whose baseSize it falls back on. A text child of size 18 under a
// button without a text style gives 18, and with no size written anywhere the result is 15; a size
// key on the button is then applied over either.
void resolveTextLook(WidgetNode const& node, ButtonLook& look) {
    if (hasProperty(node, kStyleWeightKey)) applyWeight(property(node, kStyleWeightKey), look.weight);
    else if (hasProperty(node, kWeightKey)) applyWeight(property(node, kWeightKey), look.weight);
    else if (!node.textStyle.fontWeight.empty()) look.weight = node.textStyle.fontWeight;

    TextStyle const& style = node.textStyle;
    if (!style.color.empty() && style.color != kUnsetTextColour) look.textColour = style.color;
    look.fontSize = style.fontSize > 0 ? style.fontSize : look.baseSize;
    if (hasProperty(node, kSizeKey)) numberOf(node, kSizeKey, look.fontSize);
    else numberOf(node, kStyleSizeKey, look.fontSize);
}

// The values computed each frame take the first present key, and style and text children override them.
void resolveExpressions(WidgetNode const& node, ButtonLook& look) {
    look.backgroundExpression = firstPresent(node, kBackgroundKeys).value_or(nullptr);
    look.textColourExpression =
        firstPresent(node, setting_keys::ButtonTextColour).value_or(nullptr);
    // Style and text children are taken in the order written, so the last one with a matching key
    // wins; `value_or` keeps the earlier expression when a child has none.
    for (auto const& child : node.children) {
        WidgetNode const* widget = childWidget(child);
        if (!widget) continue;
        if (widget->kind == kStyleKind) {
            look.backgroundExpression =
                firstPresent(*widget, kStyleChildBackgroundKeys).value_or(look.backgroundExpression);
            look.textColourExpression =
                firstPresent(*widget, kStyleChildTextColourKeys).value_or(look.textColourExpression);
        } else if (widget->kind == kTextKind) {
            look.textColourExpression = firstPresent(*widget, kTextChildColourKeys).value_or(look.textColourExpression);
        }
    }
}

// Needs iconPath filled in beforehand, since an icon moves the default from centre to left. The
// style key is applied over that default and the first text child's alignment over both.
void resolveAlignment(WidgetNode const& node, ButtonLook& look) {
    look.alignment = look.iconPath.empty() ? "center" : "left";
    if (hasProperty(node, kStyleAlignKey))
        look.alignment = mappedAlignment(extractStaticText(property(node, kStyleAlignKey)), look.alignment);
    if (WidgetNode const* text = firstTextChild(node)) {
        // Applied after resolveTextLook, so the text child's weight also beats the weight keys on
        // the button.
        if (!text->textStyle.fontWeight.empty()) look.weight = text->textStyle.fontWeight;
        if (!text->textStyle.textAlign.empty())
            look.alignment = mappedAlignment(text->textStyle.textAlign, look.alignment);
    }
}

// The width its label asks for: its own text, else a child text's, at the width of one of its characters.
float labelledWidth(WidgetNode const& node) {
    using namespace measure;
    // The first style child with a readable width settles the matter; the label is not measured
    // then.
    for (auto const& child : node.children) {
        WidgetNode const* style = widgetOf(child.get());
        float width = 0;
        if (style && style->kind == WidgetKind::ButtonStyle && numberOf(*style, kStyleGroupWidthKey, width)) return width;
    }
    constexpr float kLabelCharacter = 8.8F;
    std::string label;
    float perCharacter = kLabelCharacter;
    // Only a non-empty literal label can be counted here. Otherwise the first text child stands
    // in, with the first of its properties that gives a string.
    if (!stringOf(property(node, kLabelKey), label) || label.empty()) {
        label.clear();
        if (WidgetNode const* text = firstTextChild(node)) {
            for (auto const& [key, value] : text->properties)
                if (stringOf(value.get(), label)) break;
            if (text->textStyle.fontSize > 0) perCharacter = kWrapCharacterWidth * text->textStyle.fontSize;
        }
    }
    // Ten characters at 8.8 give 88 + 40 = 128; five give 84 and are raised to 100, as is an empty
    // label. Code points are counted because a Tamil letter takes several bytes in UTF-8.
    return std::max(100.0F, perCharacter * codePointsOf(label) + 40);
}

float styledHeight(WidgetNode const& node) {
    for (auto const& child : node.children) {
        WidgetNode const* style = measure::widgetOf(child.get());
        float height = 0;
        if (style && style->kind == WidgetKind::ButtonStyle && numberOf(*style, kStyleGroupHeightKey, height)) return height;
    }
    return 40;
}

// The size alone, which is all that measuring a button reads.
ButtonSize readButtonSize(WidgetNode const& node) {
    // The width goes in as a callable, so the label is measured only if buttonSize asks for it;
    // the height is worked out beforehand.
    return buttonSize(node, [&node] { return labelledWidth(node); }, styledHeight(node));
}

// Read once, where the button is drawn.
ButtonLook readButtonLook(WidgetNode const& node) {
    // The order of the steps below is the order of precedence: each may overwrite what the earlier
    // ones left, and some read fields that earlier ones fill.
    ButtonLook look;
    look.size = readButtonSize(node);
    look.radius = kDefaultRadius;
    look.background = kDefaultBackground;
    resolveBox(node, look);
    for (auto const& child : node.children)
        if (WidgetNode const* widget = childWidget(child); widget && widget->kind == kStyleKind)
            applyStyleChild(*widget, look);
    resolveLabel(node, look);
    resolveTextLook(node, look);
    resolveExpressions(node, look);
    // Has to come before resolveAlignment, which tests whether the path is empty.
    look.iconPath = iconPathOf(node);
    resolveAlignment(node, look);
    return look;
}

// Gives the point the text is aligned on, not always its left edge. For a width of 200 that is x +
// 100 when centred, x + 186 at the right and x + 14 at the left without an icon. The alignment is
// known at compile time, so only the chosen offset is emitted.
llvm::Value* labelLeft(Emitter& g, llvm::Value* x, llvm::Value* width, ButtonLook const& look) {
    auto& b = g.builder;
    llvm::Value* offset = look.alignment == "center" ? b.CreateFMul(width, floatConstant(g, 0.5F))
                          : look.alignment == "right" ? b.CreateFSub(width, floatConstant(g, kLabelInset))
                          : floatConstant(g, !look.iconPath.empty() ? look.size.height + kLabelGapAfterIcon : kLabelInset);
    return b.CreateFAdd(x, offset);
}

void emitLabel(Emitter& g, llvm::Value* x, llvm::Value* drawnY, llvm::Value* width, ButtonLook const& look) {
    if (look.labelText.empty() && !look.labelExpression) return;
    auto& b = g.builder;
    llvm::Value* left = labelLeft(g, x, width, look);
    llvm::Value* top = labelTop(g, drawnY, look.size.height, look.fontSize);
    // An expression is preferred even when the text is known, with the text handed along as its
    // fallback.
    llvm::Value* text = look.labelExpression ? emitStringValue(g, look.labelExpression, look.labelText)
                                             : constantText(g, look.labelText, "btn_txt");
    llvm::Value* colour = look.textColourExpression
                              ? emitColourValue(g, look.textColourExpression, look.textColour)
                              : constantText(g, look.textColour, "btn_col");
    // Chosen at run time, because the width is a run-time value. A width of 20 or less is used
    // whole: taking the margins off a width of 10 would leave -6.
    llvm::Value* maxWidth = b.CreateSelect(b.CreateFCmpOGT(width, floatConstant(g, kNarrowButton)),
                                           b.CreateFSub(width, floatConstant(g, kLabelMargins)), width);
    emitDrawText(g, left, top, text, colour, look.alignment, look.fontSize, look.weight, maxWidth);
}

}  // namespace

// The available size plays no part unless its width is a percentage: a button is as large as its look.
void renderButton(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    ButtonLook look = readButtonLook(node);
    // The lambda holds `look` by reference, so it may only be called while renderButton is still
    // running.
    renderButtonFace(g, node, place, look, ButtonKind{Pressable::Button, kIconInset, "btn"},
                     [&](llvm::Value* x, llvm::Value* drawnY, llvm::Value* width) {
                         emitLabel(g, x, drawnY, width, look);
                     });
}

namespace {
// Measuring and drawing both go through readButtonSize, so the room reserved and the size in the
// look come from the same calculation.
float buttonWidth(WidgetNode const& node) { return readButtonSize(node).width; }
float buttonHeight(WidgetNode const& node) { return readButtonSize(node).height; }
}  // namespace

const WidgetRoom kButtonRoom = {{WidgetKind::Button}, buttonWidth, buttonHeight, renderButton, false};

}  // namespace irvam_ui
