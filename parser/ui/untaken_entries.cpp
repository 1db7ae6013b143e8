// What an entry means that none of its widget reader's own rules takes: a setting, the kind's bare value, or a coded
// report at its line, so that nothing the author wrote is dropped without a word.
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

// "(8)" is the number 8; a decimal is kept as a number literal of the same text, as a bare decimal token is.
std::unique_ptr<Expression> writtenNumber(std::unique_ptr<Expression> value) {
    while (auto* group = dynamic_cast<GroupingExpression*>(value.get())) value = std::move(group->inner);
    if (dynamic_cast<NumberLiteral*>(value.get())) return value;
    if (auto const* decimal = dynamic_cast<DoubleLiteral const*>(value.get())) {
        auto number = std::make_unique<NumberLiteral>(decimal->value);
        number->line = decimal->line;
        return number;
    }
    return nullptr;
}

std::string quoted(std::string const& text) { return "'" + text + "'"; }

// The token as the author wrote it: a text keeps its quotes.
std::string asWritten(Token const& token) {
    std::string text = token.text;
    return token.type == TokenType::STRING ? "\"" + text + "\"" : text;
}
}  // namespace

widget_words::BareValue const* widget_words::bareValueOf(WidgetKind kind) {
    for (BareValue const& bare : kBareValues)
        if (bare.kind == kind) return &bare;
    return nullptr;
}

void Parser::refuseSectionWord(Token const& word, int line) {
    பிழை(kMissingCloseParenthesis, line, quoted(word.text) + " வலைதளம்() உள்ளே நேரடியா மட்டும் தான் வரும்; ஒரு விட்ஜெட்டுக்குள்ள வராது");
}

// A key of a kind the reader has no rule for is stored all the same: the generator reads keys by their text.
void Parser::readUntakenEntry(std::string const& type, PropertyMap& properties) {
    Token const& token = peek();
    if (isSectionWord(token)) refuseSectionWord(token, token.line);
    if (colonFollows()) {
        readKeyInto(properties, token.text);
        return;
    }
    BareValue const* bare = bareValueOf(widgetKindOf(type));
    bool widget = startsChildWidget() || token.type == TokenType::PAGE;
    if (widget || !bare || properties.count(bare->key)) {
        std::string detail = widget ? quoted(type) + " இங்கே " + quoted(token.text) + " விட்ஜெட்டை உள்ளே வைக்காது"
                                    : asWritten(token) + ": " + quoted(type) +
                                          " இதைப் பெயர் இல்லாத மதிப்பா ஏற்காது; 'பெயர்: மதிப்பு' என்று எழுது";
        பிழை(kMalformedWidgetProperty, token.line, detail);
    }
    properties[bare->key] = readBareValue(type, bare->numberOnly);
}

std::unique_ptr<Expression> Parser::readBareValue(std::string const& type, bool numberOnly) {
    int line = peek().line;
    std::unique_ptr<Expression> value = readWidgetValue();
    if (!numberOnly) return value;
    value = writtenNumber(std::move(value));
    if (!value) பிழை(kMalformedWidgetProperty, line, quoted(type) + " க்கு இந்த மதிப்பை 8 மாதிரி ஒரு எண்ணா நேரடியா குடு");
    return value;
}
