// Scroll bar, page, bottom navigation and tab widgets: keys of any kind, children, and a second child list.
#include "parser/ui/widget_frame.h"

namespace {
using Form = Parser::WidgetForm;
constexpr auto kAnyKey = Form::GenericKeys::AnyToken;
constexpr auto kRequired = Form::Entry::RequiredParenthesis;
constexpr auto kSectionWordsAtList = Parser::SectionWordRule::AtCloseLine;
constexpr auto kNoSectionRule = Parser::SectionWordRule::Ignore;
}  // namespace

namespace widget_forms {

Form const kScrollbar = {WidgetKind::ScrollView, buildPlain, kRequired, {}, kAnyKey,
                         Form::Children::WidgetWordsAndPage, false, false, true, kSectionWordsAtList};

Form const kPage = {WidgetKind::Page, buildPlain, kRequired, {}, kAnyKey,
                    Form::Children::WidgetWordsAndPage, false, false, true, kSectionWordsAtList};

// Their items are widget words already; a page is no child here.
Form const kBottomNav = {WidgetKind::BottomBar, buildPlain, kRequired, {}, kAnyKey,
                         Form::Children::WidgetWords, false, false, true, kSectionWordsAtList};

Form const kTabBar = {WidgetKind::TabBar, buildPlain, kRequired, {}, kAnyKey,
                      Form::Children::WidgetWords, false, false, true, kSectionWordsAtList};

Form const kTabItem = {WidgetKind::TabItem, buildPlain, kRequired, {}, kAnyKey,
                       Form::Children::WidgetWordsAndPage, false, false, false, kNoSectionRule};

Form const kNavItem = {WidgetKind::NavItem, buildPlain, kRequired, {}, kAnyKey,
                       Form::Children::None, false, false, false, kNoSectionRule};

}  // namespace widget_forms
