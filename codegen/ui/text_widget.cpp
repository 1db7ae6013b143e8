// The text widget: one irvam_draw_text call whose text, colour, size, weight and alignment are decided at compile time.
#include <algorithm>
#include <cmath>
#include <optional>

#include <llvm/IR/Constants.h>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/setting_warnings.h"
#include "codegen/ui/surface.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

constexpr const char* kTextKey = keyAt(setting_keys::TextLabel, 0);
constexpr const char* kStyleColourKey = keyAt(setting_keys::TextColour, 0);
constexpr const char* kColourKey = keyAt(setting_keys::TextColour, 1);
const std::initializer_list<const char*>& kAlignKeys = setting_keys::TextAlign;
const char* const kCentreTexts[] = {"center", "மையம்", "மேல்_மையம்", "கீழ்_மையம்"};
const char* const kRightTexts[] = {"right", "வலது", "மேல்_வலது", "மைய_வலது", "கீழ்_வலது"};
// The parser's default style colour: when nothing was written the text takes one that reads on its surface.
const char* const kStyleDefaultColour = "#000000";
const char* const kDefaultWeight = "400";

bool centredPosition(சீரமைப்பு_வகை a) {
    return a == சீரமைப்பு_வகை::மேல்_மையம் || a == சீரமைப்பு_வகை::மையம் || a == சீரமைப்பு_வகை::கீழ்_மையம்;
}
bool rightPosition(சீரமைப்பு_வகை a) {
    return a == சீரமைப்பு_வகை::மேல்_வலது || a == சீரமைப்பு_வகை::மைய_வலது || a == சீரமைப்பு_வகை::கீழ்_வலது;
}

// The literal text a variable of the logic part is last given there (top-level lines of the part only).
std::optional<std::string> literalGiven(Expression const* value, bool fromAssignment) {
    if (auto const* text = as<StringLiteral>(value)) return text->value;
    if (auto const* number = as<NumberLiteral>(value)) return number->value;
    if (auto const* join = as<BinaryExpression>(value); join && fromAssignment)
        if (auto const* left = as<StringLiteral>(join->left.get())) return left->value;
    return std::nullopt;
}

std::string logicLiteralOf(Emitter& g, std::string const& name) {
    std::string found;
    for (auto const& top : g.program->statements) {
        auto const* app = as<WebAppNode>(top.get());
        auto const* logic = app ? as<LogicBlockNode>(app->logic.get()) : nullptr;
        auto const* block = logic ? as<BlockStatement>(logic->block.get()) : nullptr;
        if (!block) continue;
        for (auto const& s : block->statements) {
            std::optional<std::string> hit;
            if (auto const* line = as<ExpressionStatement>(s.get())) {
                auto const* assignment = as<AssignmentExpression>(line->expression.get());
                if (assignment && assignment->name == name) hit = literalGiven(assignment->value.get(), true);
            } else if (auto const* declaration = as<VarDeclaration>(s.get())) {
                if (declaration->name == name) hit = literalGiven(declaration->initializer.get(), false);
            }
            if (hit) found = *hit;
        }
    }
    return found;
}

std::string staticTextOf(Emitter& g, Expression const* text) {
    if (auto const* literal = as<StringLiteral>(text)) return literal->value;
    if (auto const* number = as<NumberLiteral>(text)) return number->value;
    if (auto const* decimal = as<DoubleLiteral>(text)) return decimal->value;
    if (auto const* variable = as<VariableAccess>(text)) {
        std::string given = logicLiteralOf(g, variable->name);
        return given.empty() ? variable->name : given;
    }
    return "";
}

// The colour property that decides: the style's, else the widget's own.
Expression const* writtenColour(WidgetNode const& node) {
    if (hasProperty(node, kStyleColourKey)) return property(node, kStyleColourKey);
    if (hasProperty(node, kColourKey)) return property(node, kColourKey);
    return nullptr;
}

// A literal that names no colour (a number, an unknown name) counts as no colour written.
bool colourWritten(WidgetNode const& node) {
    Expression const* written = writtenColour(node);
    return written && !(isLiteral(written) && extractColorText(written).empty());
}

std::string colourTextOf(Emitter& g, WidgetNode const& node) {
    std::string colour = node.textStyle.color;
    if (colour.empty() || (colour == kStyleDefaultColour && !colourWritten(node))) colour = readableTextColour(g);
    return colour;
}

std::string alignmentTextOf(WidgetNode const& node) {
    if (!node.textStyle.textAlign.empty()) return node.textStyle.textAlign;
    for (const char* key : kAlignKeys)
        if (hasProperty(node, key)) return extractStaticText(property(node, key));
    return "";
}

// Texts computed in the frame: literals are known when the module is made; a
// name is read each frame when the logic part made it a variable (a press may
// change it), and anything built from values (a join, a call) is computed.
bool evaluatedEachFrame(Emitter& g, Expression const* text) {
    if (!text || as<StringLiteral>(text) || as<NumberLiteral>(text) || as<DoubleLiteral>(text)) return false;
    if (auto const* variable = as<VariableAccess>(text)) {
        if (!g.namedValues.count(variable->name)) return false;
        auto kind = g.varTypes.find(variable->name);
        // A list or map is no text: its literal fallback stays.
        return kind == g.varTypes.end() || (kind->second != VarType::LIST && kind->second != VarType::MAP);
    }
    // A truth is shown by its word (மெய் / பொய்), which the runtime's own truth texts give, as printing does.
    return as<TernaryExpression>(text) || as<CallExpression>(text) || as<GetExpression>(text) ||
           as<BinaryExpression>(text) || as<IndexExpression>(text) || as<BooleanLiteral>(text);
}

// The share in force for the next text drawn, negative when none is.
struct RoomShare {
    float share = -1;
};

}  // namespace

TextPlacedInRoom::TextPlacedInRoom(Emitter& g, float share) : g_(g), saved_(g.roomState<RoomShare>().share) {
    g.roomState<RoomShare>().share = share;
}
TextPlacedInRoom::~TextPlacedInRoom() { g_.roomState<RoomShare>().share = saved_; }
float TextPlacedInRoom::take(Emitter& g) {
    float share = g.roomState<RoomShare>().share;
    g.roomState<RoomShare>().share = -1;
    return share;
}

bool TextPlacedInRoom::alignsItself(WidgetNode const& text) {
    std::string alignText = alignmentTextOf(text);
    return oneOf(alignText, kCentreTexts) || centredPosition(text.alignment) || oneOf(alignText, kRightTexts) ||
           rightPosition(text.alignment);
}

void renderText(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    // The size its room is measured by.
    float size = measure::textFontSize(node);
    Expression const* text = property(node, kTextKey);
    std::string staticText = staticTextOf(g, text);
    std::string colourText = colourTextOf(g, node);
    std::string weight = node.textStyle.fontWeight.empty() ? kDefaultWeight : node.textStyle.fontWeight;
    std::string alignText = alignmentTextOf(node);
    float roomShare = TextPlacedInRoom::take(g);

    // The runtime puts this point of the text at x: its start, centre or end, by the text's measured width.
    std::string align = "left";
    llvm::Value* x = place.x;
    if (oneOf(alignText, kCentreTexts) || centredPosition(node.alignment) || roomShare == 0.5F) {
        align = "center";
        x = g.builder.CreateFAdd(x, g.builder.CreateFMul(place.availableWidth, floatConstant(g, 0.5F)));
    } else if (oneOf(alignText, kRightTexts) || rightPosition(node.alignment) || roomShare == 1) {
        align = "right";
        x = g.builder.CreateFAdd(x, place.availableWidth);
    }

    Expression const* written = writtenColour(node);
    llvm::Value* colour = written ? emitColourValue(g, written, colourText) : constantText(g, colourText, "txt_col");

    llvm::Value* shown = evaluatedEachFrame(g, text) ? emitStringValue(g, text, staticText)
                                                  : constantText(g, staticText, "txt_str");
    emitDrawText(g, x, place.y, shown, colour, align, size, weight, place.availableWidth);
}

namespace {

using namespace measure;

float textWidth(WidgetNode const& node) {
    float characters = kUnknownCharacters;
    writtenTextCharacters(node, characters);
    return textFontSize(node) * kCharacterWidth * characters;
}

// Lines are the written line feeds, or a guess at wrapping for one long line.
float textHeight(WidgetNode const& node) {
    float size = textFontSize(node);
    std::string text;
    for (auto const& [key, value] : node.properties)
        if (stringOf(value.get(), text)) break;
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    int characters = codePoints(text);
    bool large = size >= kLargeFont;
    if (lines == 1 && characters >= kWrapMinimumCharacters) {
        float estimate = kWrapCharacterWidth * size * static_cast<float>(characters);
        float limit = large ? kLargeLineLimit : kLineLimit;
        if (estimate > limit) lines = static_cast<int>(std::ceil(estimate / limit));
    }
    return static_cast<float>(lines) * (size * (large ? kLargeLineFactor : kLineFactor));
}

}  // namespace

const WidgetRoom kTextRoom = {{WidgetKind::Text}, textWidth, textHeight, renderText, false};

}  // namespace irvam_ui
