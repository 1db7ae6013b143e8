// Padding and sized box: space around, or the size of, their content.
#include "parser/ui/widget_frame.h"

using namespace widget_words;

namespace widget_forms {

Parser::WidgetForm const kSizedBox = {
    WidgetKind::SizedBox, buildPlain, Parser::WidgetForm::Entry::RequiredParenthesis, {},
    Parser::WidgetForm::GenericKeys::AnyToken, Parser::WidgetForm::Children::WidgetWordsAndPage,
    false, false, true, Parser::SectionWordRule::Ignore,
};

}  // namespace widget_forms

namespace {
const char kAmountKey[] = "அளவு";
}

// A bare number is the amount on all four sides; "அளவு: n" sets it too.
// Its '(' must follow the word directly.
std::unique_ptr<Statement> Parser::readPadding(Token const& name) {
    auto node = std::make_unique<PaddingNode>();
    node->Statement::line = name.line;
    consume(TokenType::LPAREN, kMissingOpenParenthesis, name.line);
    while (enterWidgetPass()) {
        Token const& token = peek();
        if (token.type == TokenType::NUMBER) {
            node->padding = widgetFloat(token);
            auto amount = std::make_unique<NumberLiteral>(token.text);
            amount->line = token.line;
            node->properties[kAmountKey] = std::move(amount);
            advance();
        } else if (token.type == TokenType::ANIMATION) {
            // Read as every other widget reads it, so that the block's entries
            // and its ')' are not taken for the padding's own.
            readAnimationInto(node->animation);
        } else if (colonFollows()) {
            std::string key = token.text;
            readKeyInto(node->properties, key);
            auto const* number = dynamic_cast<NumberLiteral const*>(node->properties[key].get());
            if (key == kAmountKey && number) node->padding = widgetFloat(*number, number->value);
        } else if (startsChildWidget()) {
            readChildInto(node->children);
        } else {
            readUntakenEntry(widgetKindWord(WidgetKind::Padding), node->properties);  // "(8)" is the amount too
            auto amount = node->properties.find(kAmountKey);
            auto const* number = amount == node->properties.end() ? nullptr : dynamic_cast<NumberLiteral const*>(amount->second.get());
            if (number) node->padding = widgetFloat(*number, number->value);
        }
        passComma();
    }
    closeWidgetParenthesis(name.line);
    readTrailingChildList(node->children, SectionWordRule::Ignore);
    return node;
}
