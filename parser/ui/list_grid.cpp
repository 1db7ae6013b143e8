// Scrolling collections of children: the list view (carousels too) and the grid view with its gap group.
#include "parser/ui/widget_frame.h"

namespace {
using Form = Parser::WidgetForm;

// The type is the word that named the list, so a carousel stays a carousel.
std::unique_ptr<WidgetNode> buildListView(std::string const& type, Parser::WidgetParts& parts) {
    auto node = std::make_unique<ListViewNode>(std::move(parts.children), type);
    node->properties = std::move(parts.properties);
    return node;
}

std::unique_ptr<WidgetNode> buildGridView(std::string const&, Parser::WidgetParts& parts) {
    auto node = std::make_unique<GridViewNode>(std::move(parts.children));
    node->properties = std::move(parts.properties);
    return node;
}
}  // namespace

namespace widget_forms {

Form const kListView = {
    WidgetKind::Unknown, buildListView, Form::Entry::RequiredParenthesis, {},
    Form::GenericKeys::AnyToken, Form::Children::WidgetWordsAndPage,
    false, false, true, Parser::SectionWordRule::Ignore,
};

// The gap group comes before children, so "இவெ" inside a grid's parentheses is never a sized box.
Form const kGridView = {
    WidgetKind::GridView, buildGridView, Form::Entry::RequiredParenthesis, {},
    Form::GenericKeys::AnyToken, Form::Children::WidgetWordsAndPage,
    false, true, true, Parser::SectionWordRule::AtCloseLine,
};

}  // namespace widget_forms
