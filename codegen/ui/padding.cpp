// Reading literal numbers from widget properties, and a padded widget's four inner distances.
#include <climits>
#include <initializer_list>
#include <string>

#include "codegen/ui/widget_frame.h"
#include "codegen/ui/widget_settings.h"
#include "lexer/tamil_digits.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

constexpr float kDefaultPadding = 16;

// The keys of one padding group.
using PaddingKeys = std::initializer_list<const char*>;
const PaddingKeys& kUniformKeys = setting_keys::PaddingAll;
const PaddingKeys& kHorizontalKeys = setting_keys::PaddingAcross;
const PaddingKeys& kVerticalKeys = setting_keys::PaddingDown;
const PaddingKeys& kLeftKeys = setting_keys::PaddingLeft;
const PaddingKeys& kTopKeys = setting_keys::PaddingTop;
const PaddingKeys& kRightKeys = setting_keys::PaddingRight;
const PaddingKeys& kBottomKeys = setting_keys::PaddingBottom;

// The first key of the group that gives a number; a later key is only a fallback.
bool groupNumber(WidgetNode const& node, PaddingKeys keys, float& amount) {
    for (const char* key : keys)
        if (numberOf(node, key, amount)) return true;
    return false;
}

}  // namespace

float literalValue(std::string const& written) {
    float value = 0;
    leadingNumber(written, value);
    return value;
}

// Only whole-number literals count: a decimal, a percentage or a computed
// value is not known at compile time as a pixel amount.
bool numberOf(WidgetNode const& node, std::string const& key, float& number) {
    auto const* literal = dynamic_cast<NumberLiteral const*>(property(node, key));
    if (!literal) return false;
    number = literalValue(literal->value);
    return true;
}

bool wholeNumberOf(WidgetNode const& node, std::string const& key, int& number) {
    auto const* literal = dynamic_cast<NumberLiteral const*>(property(node, key));
    if (!literal) return false;
    double const value = literalValue(literal->value);
    number = value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
    return true;
}

void extractPaddingValuesHelper(WidgetNode const* node, float& left, float& top, float& right, float& bottom) {
    left = top = right = bottom = 0;
    if (!node) return;
    bool written = false;
    if (auto const* padding = dynamic_cast<PaddingNode const*>(node); padding && padding->padding > 0) {
        left = top = right = bottom = padding->padding;
        written = true;
    }
    // Narrower groups come later so that they override wider ones side by side.
    float amount = 0;
    auto read = [&](PaddingKeys keys) { return groupNumber(*node, keys, amount) && (written = true); };
    if (read(kUniformKeys)) left = top = right = bottom = amount;
    if (read(kHorizontalKeys)) left = right = amount;
    if (read(kVerticalKeys)) top = bottom = amount;
    if (read(kLeftKeys)) left = amount;
    if (read(kTopKeys)) top = amount;
    if (read(kRightKeys)) right = amount;
    if (read(kBottomKeys)) bottom = amount;
    // A padding given no size at all still pads: the usual amount. A size written as 0 is drawn as 0.
    if (!written) left = top = right = bottom = kDefaultPadding;
}

}  // namespace irvam_ui
