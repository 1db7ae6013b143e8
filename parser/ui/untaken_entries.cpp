// What a value written without a key means for the kinds that give it a meaning beyond a widget's text.
#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace {
const char kTextKey[] = "உரை";

// The kinds whose bare value means something other than a generic widget's text, or that a reader of its own takes
// as such, and the key it is stored under. A number-only value must be a number written in the source: the
// generator reads such amounts as literals only.
const widget_words::BareValue kBareValues[] = {
    {WidgetKind::Padding, "அளவு", true},  // the amount on all four sides
    {WidgetKind::TabItem, kTextKey, false},  // the label
    {WidgetKind::NavItem, kTextKey, false},
    {WidgetKind::SnackBar, kTextKey, false},  // the message
    {WidgetKind::ProgressBar, "மதிப்பு", true},  // how far along
    {WidgetKind::Spinner, "மதிப்பு", true},
    {WidgetKind::Slider, "மதிப்பு", true},
};

std::string quoted(std::string const& text) { return "'" + text + "'"; }
}  // namespace

// "(8)" is the number 8; a decimal is kept as a number literal of the same text, as a bare decimal token is.
bool widget_words::takeWrittenNumber(std::unique_ptr<Expression>& value) {
    Expression* inner = value.get();
    while (auto* group = dynamic_cast<GroupingExpression*>(inner)) inner = group->inner.get();
    if (auto* number = dynamic_cast<NumberLiteral*>(inner)) {
        if (number != value.get()) {
            auto unwrapped = std::make_unique<NumberLiteral>(number->value);
            unwrapped->line = number->line;
            value = std::move(unwrapped);
        }
        return true;
    }
    if (auto const* decimal = dynamic_cast<DoubleLiteral const*>(inner)) {
        auto number = std::make_unique<NumberLiteral>(decimal->value);
        number->line = decimal->line;
        value = std::move(number);
        return true;
    }
    return false;
}

widget_words::BareValue const* widget_words::bareValueOf(WidgetKind kind) {
    for (BareValue const& bare : kBareValues)
        if (bare.kind == kind) return &bare;
    return nullptr;
}

void Parser::refuseSectionWord(Token const& word, int line) {
    பிழை(kMissingCloseParenthesis, line, quoted(word.text) + " வலைதளம்() உள்ளே நேரடியா மட்டும் தான் வரும்; ஒரு விட்ஜெட்டுக்குள்ள வராது");
}

// Only the kind's own bare value is taken; anything else no rule takes is passed over, as every widget reader does.
void Parser::readUntakenEntry(std::string const& type, PropertyMap& properties) {
    Token const& token = peek();
    BareValue const* bare = bareValueOf(widgetKindOf(type));
    bool takesBareValue = bare && !properties.count(bare->key) && !colonFollows() && !isSectionWord(token) &&
                          !startsChildWidget() && token.type != TokenType::PAGE;
    if (!takesBareValue) {
        if (colonFollows()) noteUnreadKey(token);
        passOverEntry();
        return;
    }
    if (std::unique_ptr<Expression> value = readBareValue(bare->numberOnly)) properties[bare->key] = std::move(value);
}

// Null when a number was asked for and something else is written: that value is passed over.
std::unique_ptr<Expression> Parser::readBareValue(bool numberOnly) {
    std::unique_ptr<Expression> value = readWidgetValue();
    if (numberOnly && !takeWrittenNumber(value)) return nullptr;
    return value;
}
