// The one reader of a widget's settings: numbers, colours, texts and truths under their keys.
#include "codegen/ui/settings.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

const char* const kTruthWords[] = {"மெய்", "true"};

}  // namespace

// Under Whole a decimal is refused, not rounded: 2.5 gives nothing there, and 2.5 under
// WholeOrDecimal.
std::optional<float> literalNumber(Expression const* e, NumberForm form) {
    if (auto const* whole = as<NumberLiteral>(e)) return literalValue(whole->value);
    if (form == NumberForm::WholeOrDecimal)
        if (auto const* decimal = as<DoubleLiteral>(e)) return literalValue(decimal->value);
    return std::nullopt;
}

// An empty optional means that no key is written; a written key with a null value gives a filled
// optional holding null, and later keys are not tried.
std::optional<Expression const*> firstPresent(WidgetNode const& node, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (hasProperty(node, key)) return property(node, key);
    return std::nullopt;
}

std::optional<float> readNumber(WidgetNode const& node, std::initializer_list<const char*> keys, NumberForm form,
                                KeysRead read) {
    return readSetting(node, keys, read, [form](Expression const* e) { return literalNumber(e, form); });
}

std::optional<std::string> readColour(WidgetNode const& node, std::initializer_list<const char*> keys, KeysRead read) {
    // Present, a value that is no colour still decides: as no colour.
    bool taken = read == KeysRead::FirstPresent || read == KeysRead::LastPresent;
    return readSetting(node, keys, read, [taken](Expression const* e) -> std::optional<std::string> {
        std::string colour = extractColorText(e);
        // Refusing here leaves the choice to the other keys. With a colour under the first key and
        // a plain number under the second, LastTaken keeps the colour, while LastPresent ends with
        // the empty text.
        if (colour.empty() && !taken) return std::nullopt;
        return colour;
    });
}

std::optional<std::string> readText(WidgetNode const& node, std::initializer_list<const char*> keys, KeysRead read) {
    return readSetting(node, keys, read, [](Expression const* e) -> std::optional<std::string> {
        // An empty string literal is still a taken value, so it ends a FirstTaken search.
        if (auto const* text = as<StringLiteral>(e)) return text->value;
        return std::nullopt;
    });
}

// A written 0 stands: the default comes in only when no key holds a number.
float numberSetting(WidgetNode const& node, std::initializer_list<const char*> keys, float otherwise) {
    return readNumber(node, keys, NumberForm::WholeOrDecimal, KeysRead::FirstTaken).value_or(otherwise);
}

std::string colourSetting(WidgetNode const& node, std::initializer_list<const char*> keys,
                          std::string const& otherwise) {
    return readColour(node, keys, KeysRead::FirstTaken).value_or(otherwise);
}

std::string textSetting(WidgetNode const& node, std::initializer_list<const char*> keys) {
    return readText(node, keys, KeysRead::FirstTaken).value_or("");
}

bool flagSetting(WidgetNode const& node, std::initializer_list<const char*> keys) {
    // A first key holding false, or no truth at all, gives false even when a later key holds true.
    return readSetting(node, keys, KeysRead::FirstPresent, [](Expression const* e) -> std::optional<bool> {
               auto const* truth = as<BooleanLiteral>(e);
               return truth && oneOf(truth->value, kTruthWords);
           }).value_or(false);
}

// The caller's number is left untouched when nothing is found, so it can hold a default
// beforehand.
bool firstNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float& number) {
    std::optional<float> found = readNumber(node, keys, NumberForm::Whole, KeysRead::FirstTaken);
    if (found) number = *found;
    return found.has_value();
}

float firstPresentNumber(WidgetNode const& node, std::initializer_list<const char*> keys, float otherwise) {
    return readNumber(node, keys, NumberForm::Whole, KeysRead::FirstPresent).value_or(otherwise);
}

float numberOr(WidgetNode const& node, const char* key, float otherwise) {
    return firstPresentNumber(node, {key}, otherwise);
}

std::string firstPresentColour(WidgetNode const& node, std::initializer_list<const char*> keys, std::string const& otherwise) {
    // No key written and a value that is no colour both become the empty text here, so either one
    // ends in the default.
    std::string colour = readColour(node, keys, KeysRead::FirstPresent).value_or("");
    return colour.empty() ? otherwise : colour;
}

}  // namespace irvam_ui
