// Widgets that share out or fill space: expanded, flexible, spacer and divider.
#include "parser/ui/widget_frame.h"

namespace {
using Form = Parser::WidgetForm;

std::unique_ptr<WidgetNode> buildExpanded(std::string const&, Parser::WidgetParts& parts) {
    auto node = std::make_unique<ExpandedNode>(std::move(parts.children));
    node->properties = std::move(parts.properties);
    return node;
}

std::unique_ptr<WidgetNode> buildFlexible(std::string const&, Parser::WidgetParts& parts) {
    auto node = std::make_unique<FlexibleNode>(parts.flex, std::move(parts.children));
    node->properties = std::move(parts.properties);
    return node;
}
}  // namespace

namespace widget_forms {

// "பங்கு" is always the share here, so a flexible child must be written "நெகிழ்வு".
Form const kExpanded = {
    WidgetKind::Expanded, buildExpanded, Form::Entry::RequiredParenthesis,
    {{TokenType::FLEX_SHARE, nullptr, "flex", false}},
    Form::GenericKeys::IdentifiersAndStyleWords, Form::Children::WidgetWordsAndPage,
    false, false, true, Parser::SectionWordRule::Ignore,
};

Form const kFlexible = {
    WidgetKind::Flexible, buildFlexible, Form::Entry::RequiredParenthesis,
    {{TokenType::FLEX_SHARE, nullptr, "flex", true}, {TokenType::ASPECT_RATIO, nullptr, "flex", true}},
    Form::GenericKeys::IdentifiersAndStyleWords, Form::Children::WidgetWordsAndPage,
    false, false, true, Parser::SectionWordRule::Ignore,
};

Form const kSpacer = {
    WidgetKind::Spacer, widget_forms::buildPlain, Form::Entry::OptionalParenthesis,
    {{TokenType::FLEX_SHARE, nullptr, "flex", false},
     {TokenType::HEIGHT, nullptr, "உயரம்", false},
     {TokenType::WIDTH, nullptr, "அகலம்", false}},
    Form::GenericKeys::IdentifiersOnly, Form::Children::None,
    true, false, false, Parser::SectionWordRule::Ignore,
};

// Only the word நிறம் of its kind is the divider's colour; பின்னணி is passed over.
Form const kDivider = {
    WidgetKind::Divider, widget_forms::buildPlain, Form::Entry::OptionalParenthesis,
    {{TokenType::BACKGROUND, "நிறம்", "நிறம்", false},
     {TokenType::HEIGHT, nullptr, "உயரம்", false},
     {TokenType::WIDTH, nullptr, "அகலம்", false}},
    Form::GenericKeys::IdentifiersAndStyleWords, Form::Children::None,
    false, false, false, Parser::SectionWordRule::Ignore,
};

}  // namespace widget_forms
