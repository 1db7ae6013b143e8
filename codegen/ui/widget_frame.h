// The widget frame's shared operations and the handler table that the widget kinds fill.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <llvm/IR/Function.h>
#include <llvm/IR/Value.h>

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "codegen/web_runtime_interface.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {

// Whether the kind is one of these.
inline bool oneOfKinds(WidgetKind kind, std::initializer_list<WidgetKind> kinds) {
    for (WidgetKind one : kinds)
        if (kind == one) return true;
    return false;
}

// Kinds that share out the room their parent leaves: a row or column holding one has no size of its own.
inline bool sharesOutRoom(WidgetKind kind) {
    return oneOfKinds(kind, {WidgetKind::Expanded, WidgetKind::Flexible, WidgetKind::Spacer});
}

// Whether the text is one of a table's words.
template <size_t N>
bool oneOf(std::string const& text, const char* const (&words)[N]) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

// Where a widget stands once the frame's prelude has run: every value is a
// float, the available size already replaced by the screen's when the parent
// gave none.
struct WidgetPlace {
    llvm::Value* x;
    llvm::Value* y;
    llvm::Value* availableWidth;
    llvm::Value* availableHeight;
    int32_t number;  // the widget number of the frame
    bool givenWidth;  // whether the parent gave an available width (a top column scrolls the page)
};

// A width written on a widget, as a percentage and as pixels; the caller chooses.
struct WidthSpec {
    bool hasPercent = false;
    float percent = 0;
    bool hasFixed = false;
    float fixed = 0;
};

// The text a property names at compile time: a string's value, a variable's
// name, a member read's member; "" for anything else or nothing.
std::string extractStaticText(Expression const* e);
// A colour written as a string or a colour literal (hex text or name); "" otherwise, and "" for a text that names no
// colour: the widget then keeps its default colour, as if none was written.
std::string extractColorText(Expression const* e);
// A colour text pointer for the expression: a literal that names a colour as a constant text, a literal of any other
// kind as the default; anything else evaluated in the current block.
llvm::Value* emitColourValue(Emitter& g, Expression const* e, std::string const& fallback);
// A text pointer for the expression: literals as constant texts, anything
// else evaluated in the current block; the default text when there is no value.
llvm::Value* emitStringValue(Emitter& g, Expression const* e, std::string const& fallback);
// One irvam_draw_text call; a null maxWidth means no wrapping width (0).
void emitDrawText(Emitter& g, llvm::Value* x, llvm::Value* y, llvm::Value* text, llvm::Value* colour,
                  std::string const& align, float size, std::string const& weight, llvm::Value* maxWidth);
WidthSpec extractWidthSpec(WidgetNode const* node);

// The property's expression, or null when the widget does not have it.
Expression const* property(WidgetNode const& node, std::string const& key);
bool hasProperty(WidgetNode const& node, std::string const& key);
// A new private constant text with this IR name (the module numbers repeats).
llvm::Constant* constantText(Emitter& g, std::string const& bytes, std::string const& irName);
llvm::Type* floatTy(Emitter& g);
llvm::Constant* floatConstant(Emitter& g, float value);

// Compile-time geometry, in logical pixels, read from the syntax tree alone: each kind's room's
// measure. A size of 0 means the widget takes what its parent gives; kinds without a room measure 0.
float calculateWidgetWidth(Statement const* node);
float calculateWidgetHeight(Statement const* node);
// A text widget whose characters are known only at run time: its width estimate is a guess.
bool textLengthIsGuessed(WidgetNode const* node);
// The inner distances of a padded widget (16 on every side when it names none; 0 without a node).
void extractPaddingValuesHelper(WidgetNode const* node, float& left, float& top, float& right, float& bottom);
// A number literal's value: the widget readers have reported every literal
// that is no float, and Tamil digits count as digits.
float literalValue(std::string const& written);
// The key's value when it is a whole-number literal, read as a float (or as
// an int, held to the int range); false otherwise.
bool numberOf(WidgetNode const& node, std::string const& key, float& number);
bool wholeNumberOf(WidgetNode const& node, std::string const& key, int& number);

// Whether the kind's room applies a percentage width to the room it is given itself (box, image,
// field, panels, controls): a layout then gives it its whole room, so the percentage applies once.
bool takesItsOwnPercent(WidgetNode const& node);

// While it lives, a text widget drawn without an alignment of its own is placed at this share of the room it is
// given (0.5 its middle, 1 its end), by its width as the browser measures it; layouts that centre or end their
// children by their estimates give a text their whole room and this share instead.
class TextPlacedInRoom {
public:
    TextPlacedInRoom(Emitter& g, float share);
    ~TextPlacedInRoom();
    TextPlacedInRoom(TextPlacedInRoom const&) = delete;
    TextPlacedInRoom& operator=(TextPlacedInRoom const&) = delete;
    // The share in force, or a negative number when none is; a text takes it once.
    static float take(Emitter& g);
    // Whether a text widget has an alignment of its own (centre or end), which then decides instead.
    static bool alignsItself(WidgetNode const& text);

private:
    Emitter& g_;
    float saved_;
};

// What an overlay lies over: a dialog lies over the page's open menus, for the page is not in use while it
// is open. What an overlay holds lies over the overlay.
enum class OverlayLayer { Menu, Dialog };

// An overlay (an open menu, a dialog with its backdrop) is drawn once the whole widget tree of the frame is
// drawn, so that it lies over every widget whatever the order they are written in, and takes the presses there.
// Called where its widget is drawn, this notes that the frame reached the widget (shown by its named state)
// and keeps the `kept` values of this point in slots named after `name`; at the end of the tree `overlay` is
// emitted, run only in a frame that made the note, and given the kept values read back.
void drawOverEverything(Emitter& g, OverlayLayer layer, std::string const& name, std::vector<llvm::Value*> const& kept,
                        std::function<void(Emitter&, std::vector<llvm::Value*> const&)> overlay);

// A widget kind's drawing and press code, emitted after the frame's prelude.
using WidgetHandler = void (*)(Emitter& g, WidgetNode const& node, WidgetPlace const& place);
// Every widget kind's room (its measure, drawing and press code) is in widget_room.h.

}  // namespace irvam_ui
