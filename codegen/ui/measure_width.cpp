// The estimated width of a widget, kind by kind.
#include <algorithm>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/own_room.h"

namespace irvam_ui {
using namespace measure;

namespace {

// Estimates, at compile time, how many pixels wide a widget will be, so that layout can reserve
// room before anything is drawn. A call enters at calculateWidgetWidth, which hands the statement
// to the rule table; a rule ties widget kinds to width settings and to a function that works the
// width out. Functions for containers call calculateWidgetWidth again for their children, so one
// call can walk down a whole subtree. Nothing is kept between calls except the table itself, built
// once. A result of 0 means no width of its own, which widthInRoom turns into the full room.
float firstChildWidth(WidgetNode const& node) {
    bool has = false;
    return firstChild(node, calculateWidgetWidth, has);
}

// Fits kinds whose children share the same horizontal span, such as a column: the widest child
// decides and the others add nothing.
float largestChildWidth(WidgetNode const& node) { return largestChild(node, calculateWidgetWidth); }

// The helper fills four distances, but top and bottom play no part in a width. With no padding
// written it gives 16 a side, so a child 100 wide makes 132; a padding written as 0 leaves 100.
float paddedWidth(WidgetNode const& node) {
    float left = 0, top = 0, right = 0, bottom = 0;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    return largestChildWidth(node) + left + right;
}

float spinnerWidth(WidgetNode const& node) {
    constexpr float kSpinnerSize = 48;
    float radius = 0;
    // The number is a radius, hence the doubling: 30 gives 60. A written 0 counts as present and
    // gives 0, not the 48.
    return numberOf(node, "ஆரம்", radius) ? 2 * radius : kSpinnerSize;
}

float scrollViewWidth(WidgetNode const& node) {
    float padding = firstPresentNumber(node, {"திண்டு", "உள்_இவெ"}, 0);
    float content = largestChildWidth(node);
    // The padding is added around the fallback as well: padding 10 and no measurable content give
    // 420.
    return 2 * padding + (content > 0 ? content : 400);
}

// Panels: their widest child inside their padding; the fallback when they have none.
float paddedChildrenWidth(WidgetNode const& node, float padding, float empty) {
    float content = childrenWidestWidth(node);
    // The fallback replaces the whole sum and gets no padding added. A card whose widest child is
    // 100 measures 124, an empty one exactly 350. The snack bar passes 0, so an empty one ends up
    // taking the room it is given.
    return content > 0 ? content + 2 * padding : empty;
}
float snackBarWidth(WidgetNode const& node) { return paddedChildrenWidth(node, panel::kSnackBarPadding, 0); }
float cardWidth(WidgetNode const& node) { return paddedChildrenWidth(node, panel::kCardPadding, 350); }

// A badge holds its child, or its text in a mark at least as wide as it is high.
float badgeWidth(WidgetNode const& node) {
    if (!node.children.empty()) return paddedChildrenWidth(node, panel::kBadgePadding, 32);
    constexpr float kBadgeFont = 13, kBadgeInset = 16;
    // The width counts code points rather than bytes, because a Tamil letter takes several bytes
    // in UTF-8 and a byte count would overstate it. With no text the sum is just the inset of 16,
    // and the floor lifts it to 32.
    return std::max(32.0F, codePointsOf(textSetting(node, {"உரை", "எண்ணிக்கை"})) * kBadgeFont * kCharacterWidth + kBadgeInset);
}

// A text button's label: its text, else the first plain string among its settings.
std::string textButtonLabel(WidgetNode const& node) {
    std::string label;
    if (stringOf(property(node, "உரை"), label) && !label.empty()) return label;
    for (auto const& [key, value] : node.properties) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Strings under these keys are settings of the button; without the skip one of them could
        // be measured as its label.
        if (key.rfind("style_", 0) == 0 ||
            isOneOf(key, {"பின்னணி", "பொபின்னணி", "உரை_நிறம்", "நிறம்", "கரை_நிறம்", "பாதை", "சின்னம்"}))
            continue;
        if (stringOf(value.get(), label)) return label;
    }
    return "";
}

// The 24 is a fixed allowance beside the label, and the icon adds another 24. With an empty label
// that makes 24, or 48 with an icon, and both rise to the floor of 60.
float textButtonWidth(WidgetNode const& node) {
    float size = firstPresentNumber(node, {"style_அளவு", "அளவு", "எழுத்து_அளவு"}, kDefaultFontSize);
    float width = size * kWrapCharacterWidth * codePointsOf(textButtonLabel(node)) + 24;
    if (hasProperty(node, "பாதை") || hasProperty(node, "சின்னம்")) width += 24;  // room for the icon
    return std::max(60.0F, width);
}

// A button's label and the width of one of its characters: its own text, else a child text's.
float buttonWidth(WidgetNode const& node) {
    for (auto const& child : node.children) {
        WidgetNode const* style = widgetOf(child.get());
        float width = 0;
        // A width on a ButtonStyle child is returned as written, before the label is looked at and
        // without the floor of 100 below.
        if (style && style->kind == WidgetKind::ButtonStyle && numberOf(*style, "அகலம்", width)) return width;
    }
    constexpr float kLabelCharacter = 8.8F;
    std::string label;
    float perCharacter = kLabelCharacter;
    if (!stringOf(property(node, "உரை"), label) || label.empty()) {
        label.clear();
        for (auto const& child : node.children) {
            WidgetNode const* text = widgetOf(child.get());
            // The first Text child settles the label, even when it yields no string; the break
            // after it keeps later ones out.
            if (!text || text->kind != WidgetKind::Text) continue;
            for (auto const& [key, value] : text->properties)
                if (stringOf(value.get(), label)) break;
            // A child text is drawn in its own font size, so the width per character follows that
            // size. The button's own text keeps the fixed 8.8.
            if (text->textStyle.fontSize > 0) perCharacter = kWrapCharacterWidth * text->textStyle.fontSize;
            break;
        }
    }
    // Five characters at 8.8 make 44, plus 40 is 84, so the floor of 100 applies; ten make 88 + 40
    // = 128.
    return std::max(100.0F, perCharacter * codePointsOf(label) + 40);
}

// Check boxes, radio buttons and switches size their label by "அளவு" or "எழுத்தளவு".
float labelCharacterWidth(WidgetNode const& node) {
    constexpr float kLabelFontSize = 15;  // their labels are set a little smaller than text
    return firstPresentNumber(node, {"அளவு", "எழுத்தளவு"}, kLabelFontSize) * kCharacterWidth;
}

// Check box and radio button share this sum and differ just in the setting that holds the size of
// their mark, so the key is a template argument. Each instantiation is then a plain function that
// fits the rule table.
template <const char* BoxKey>
float choiceWidth(WidgetNode const& node) {
    float box = numberOr(node, BoxKey, 22);
    // The label the control draws: its text, else the hint a bare string gave it.
    std::string label = textSetting(node, {"உரை", "குறிப்பு"});
    if (!label.empty()) return box + (codePointsOf(label) * labelCharacterWidth(node) + 12);
    // A text that is present but gives no label, for instance one computed at run time, leaves the
    // box alone; children are not consulted in that case.
    if (hasProperty(node, "உரை")) return box;
    // The flag separates a child that measures 0 from no child at all: the first still gets the
    // gap of 12. With the default box of 22, a child 50 wide makes 84.
    bool has = false;
    float child = firstChild(node, calculateWidgetWidth, has);
    return has ? box + (child + 12) : box;
}
// These are named arrays because a string literal cannot be a template argument, whereas the
// address of a namespace-scope array can.
const char kCheckBoxSizeKey[] = "பெட்டி_அளவு";
const char kRadioSizeKey[] = "வட்ட_அளவு";

float switchWidth(WidgetNode const& node) {
    constexpr float kTrack = 50, kGap = 14;
    if (Expression const* text = property(node, "உரை")) {
        std::string label;
        // A text not readable as a string counts as the bare track of 50. An empty string is still
        // a label, so it keeps the gap and gives 64.
        return stringOf(text, label) ? codePointsOf(label) * labelCharacterWidth(node) + kGap + kTrack : kTrack;
    }
    bool has = false;
    float child = firstChild(node, calculateWidgetWidth, has);
    return has ? child + kGap + kTrack : kTrack;
}

float stackWidth(WidgetNode const& node) {
    float width = 0;
    // numberOf leaves the variable untouched when it fails, so the maximum below still starts from
    // 0.
    if (numberOf(node, "அகலம்", width)) return width;
    for (auto const& child : node.children) {
        WidgetNode const* widget = widgetOf(child.get());
        float offset = widget ? numberOr(*widget, kShiftXKey, 0) : 0;
        // Stacked children overlap, so what counts is how far right each one reaches, not the sum.
        // Children of 100 unshifted and 80 shifted by 30 reach 100 and 110, giving 110.
        width = std::max(width, calculateWidgetWidth(child.get()) + offset);
    }
    return width;
}

float boxWidth(WidgetNode const& node) {
    for (auto const& child : node.children) {
        WidgetNode const* style = widgetOf(child.get());
        // A BoxStyle child is asked before the box's own settings, so its width wins when both are
        // written.
        if (!style || style->kind != WidgetKind::BoxStyle) continue;
        float width = 0;
        if (explicitSize(*style, {percentConditionalOrPixels("அகலம்")}, width)) return width;
    }
    float width = 0;
    if (explicitSize(node, {percentConditionalOrPixels("style_அகலம்"), percentConditionalOrPixels("அகலம்")}, width))
        return width;
    if (node.children.empty()) return 100;
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get()); widget && widget->kind != WidgetKind::BoxStyle)
            width = std::max(width, calculateWidgetWidth(widget));
    // The 32 goes on top of the widest child: 120 makes 152. A box holding just a BoxStyle child
    // finds no content here and falls back to 100, like an empty one.
    return width > 0 ? width + 32 : 100;
}

float rowWidth(WidgetNode const& node) {
    // Returning 0 lets the row take the room it is given when a flexible child is present. The
    // test for no children also protects the last line, where size() - 1 is unsigned and would
    // wrap to a huge number.
    if (holdsFlexibleChild(node) || node.children.empty()) return 0;
    float spacing = numberOr(node, "இடைவெளி", 0);
    float total = 0;
    for (auto const& child : node.children) total += calculateWidgetWidth(child.get());
    // Gaps lie between children, one fewer than there are children: 50, 70 and 30 with spacing 8
    // make 150 + 16 = 166.
    return total + spacing * static_cast<float>(node.children.size() - 1);
}

float gridWidth(WidgetNode const& node) {
    float width = 0;
    if (firstNumber(node, {"அகலம்", "style_அகலம்", "width"}, width)) return width;
    float columns = static_cast<float>(gridColumns(node));
    float gap = firstPresentNumber(node, {"குறுக்கு_இடைவெளி", "crossAxisSpacing", "h_gap", "இடைவெளி", "spacing"}, 12);
    float padding = firstPresentNumber(node, {"திண்டு", "உள்_இவெ", "padding"}, 0);
    float cell = firstPresentNumber(node, {"கட்டம்_அகலம்", "cellWidth"}, 0);
    // A cell width that is missing, zero or negative falls back to the widest child, and then to
    // 160.
    if (!(cell > 0)) {
        cell = largestChildWidth(node);
        if (!(cell > 0)) cell = 160;
    }
    // The gap occurs between columns and not at the edges. Three columns with the defaults and
    // nothing to measure give 3 * 160 + 2 * 12 = 504.
    return 2 * padding + columns * cell + (columns - 1) * gap;
}

float informationBarWidth(WidgetNode const& node) {
    float width = 0;
    if (firstNumber(node, {"அகலம்", "style_அகலம்"}, width)) return width;
    std::string message;
    // Presence of the first key decides, not whether it can be read: a computed text there leaves
    // the message empty, and the second key is not tried.
    if (hasProperty(node, "உரை"))
        stringOf(property(node, "உரை"), message);
    else
        stringOf(property(node, "செய்தி"), message);
    width = codePointsOf(message) * 9 + 28;
    if (hasProperty(node, "பாதை") || hasProperty(node, "சின்னம்")) width += 24;
    if (hasProperty(node, "நீக்கு") || hasProperty(node, "அழிக்கும்_சின்னம்")) width += 20;
    // An empty message without extras comes to 28, which is not above 60, so the bar is taken as
    // 80 wide.
    return width > 60 ? width : 80;
}

// Any direction text other than the vertical words lays the list out across.
bool listRunsAcross(WidgetNode const& node) {
    std::string direction;
    if (stringOf(property(node, "திசை"), direction)) return !isOneOf(direction, {"செங்குத்து", "vertical"});
    // Without a readable direction the kind decides: a ListView runs down, while the Carousel,
    // which shares the same rule, runs across.
    return node.kind != WidgetKind::ListView;
}

float listWidth(WidgetNode const& node) {
    float width = 0;
    if (firstNumber(node, {"அகலம்", "style_அகலம்"}, width)) return width;
    float padding = numberOr(node, "திண்டு", 0);
    if (!listRunsAcross(node)) {
        float widest = largestChildWidth(node);
        // Running down, the list is as wide as its widest child, and spacing has no influence on
        // the width.
        return 2 * padding + (widest > 0 ? widest : 300);
    }
    float spacing = numberOr(node, "இடைவெளி", 8);
    float total = 0;
    for (size_t i = 0; i < node.children.size(); ++i) {
        float child = calculateWidgetWidth(node.children[i].get());
        // A child without a width of its own counts as 120, so that it still takes up space in the
        // line. Three such children with the default spacing give 360 + 16 = 376.
        total += child > 0 ? child : 120;
        if (i + 1 < node.children.size()) total += spacing;
    }
    return 2 * padding + total;
}

// The wrap keeps to its own line width; a written width (0 included) is its width.
float wrapWidth(WidgetNode const& node) {
    float written = 0;
    return numberOf(node, "அகலம்", written) ? written : wrapLayout(node).lineWidth;
}

// The table is a function-local static, built on the first call and shared by later ones. Several
// kinds, among them Stack, Box, GridView, InfoBar, Wrap and the lists, have an empty settings list
// because their functions read the written width themselves. A new kind needs a row here, and its
// function must have the same signature as the others.
const RuleTable& widthRules() {
    auto P = percentOrPixels;
    static const RuleTable rules = buildRuleTable({
        {{WidgetKind::Spacer}, {}, fixed<0>},
        {{WidgetKind::Slider}, {P("style_அகலம்"), P("அகலம்")}, fixed<200>},
        {{WidgetKind::ExpandableList}, {P("அகலம்")}, fixed<200>},
        {{WidgetKind::Image}, {P("style_அகலம்"), P("அகலம்")}, fixed<100>},
        {{WidgetKind::Flexible, WidgetKind::Expanded}, {}, firstChildWidth},
        {{WidgetKind::SizedBox}, {P("அகலம்"), P("style_அகலம்")}, firstChildWidth},
        {{WidgetKind::SearchField}, {P("style_அகலம்"), P("அகலம்")}, fixed<350>},
        {{WidgetKind::Badge}, {{"style_அகலம்"}, {"அகலம்"}}, badgeWidth},
        {{WidgetKind::Column}, {{"style_அகலம்"}, {"அகலம்"}}, largestChildWidth},
        {{WidgetKind::ScrollView}, {{"அகலம்"}, {"style_அகலம்"}, {"width"}},
         scrollViewWidth},
        {{WidgetKind::Divider}, {{"அகலம்"}, {"style_அகலம்"}}, fixed<0>},
        {{WidgetKind::Card}, {{"அகலம்"}, {"style_அகலம்"}}, cardWidth},
        {{WidgetKind::Alert, WidgetKind::Dropdown}, {}, fixed<0>},
        {{WidgetKind::Spinner}, {{"அளவு"}, {"style_அளவு"}}, spinnerWidth},
        {{WidgetKind::ProgressBar}, {{"அகலம்"}, {"style_அகலம்"}, {"அளவு"}}, fixed<280>},
        {{WidgetKind::TextField, WidgetKind::PasswordField}, {{"style_அகலம்"}, {"அகலம்"}}, fixed<320>},
        {{WidgetKind::ListItem}, {{"அகலம்"}, {"style_அகலம்"}}, fixed<500>},
        {{WidgetKind::CircleAvatar}, {}, avatarDiameter},
        {{WidgetKind::BottomBar}, {{"அகலம்"}, {"style_அகலம்"}, {"width"}},
         fixed<1160>},
        {{WidgetKind::NavItem}, {}, fixed<80>},
        {{WidgetKind::TabBar}, {{"அகலம்"}, {"style_அகலம்"}, {"width"}}, fixed<1160>},
        {{WidgetKind::TabItem}, {}, tabItemWidth},
        {{WidgetKind::Page}, {{"அகலம்"}, {"style_அகலம்"}}, fixed<1160>},
        {{WidgetKind::Wrap}, {}, wrapWidth},
        {{WidgetKind::SnackBar}, {{"அகலம்"}, {"style_அகலம்"}}, snackBarWidth},
        {{WidgetKind::Padding}, {}, paddedWidth},
        {{WidgetKind::Text}, {}, textWidth},
        {{WidgetKind::TextButton}, {P("style_அகலம்"), P("அகலம்")}, textButtonWidth},
        {{WidgetKind::Button}, {P("style_அகலம்"), P("அகலம்")}, buttonWidth},
        {{WidgetKind::CheckBox}, {P("style_அகலம்"), P("அகலம்")}, choiceWidth<kCheckBoxSizeKey>},
        {{WidgetKind::Radio}, {P("style_அகலம்"), P("அகலம்")}, choiceWidth<kRadioSizeKey>},
        {{WidgetKind::Switch}, {P("style_அகலம்"), P("அகலம்")}, switchWidth},
        {{WidgetKind::Stack}, {}, stackWidth},
        {{WidgetKind::Box}, {}, boxWidth},
        {{WidgetKind::Row}, {}, rowWidth},
        {{WidgetKind::GridView}, {}, gridWidth},
        {{WidgetKind::InfoBar}, {}, informationBarWidth},
        {{WidgetKind::ListView, WidgetKind::Carousel}, {}, listWidth},
    });
    return rules;
}

}  // namespace

// Children are passed back in here as plain statements, so container functions need not know what
// kind of child they hold.
float calculateWidgetWidth(Statement const* s) { return measureByTable(s, widthRules()); }

}  // namespace irvam_ui
