// The estimated height of a widget, kind by kind; not a mirror of the width: several kinds read other keys.
#include <algorithm>

#include "codegen/ui/measure_terms.h"
#include "codegen/ui/own_room.h"

namespace irvam_ui {
using namespace measure;

namespace {

// `has` is dropped because a missing child and an unmeasurable one both come out as 0 here.
float firstChildHeight(WidgetNode const& node) {
    bool has = false;
    return firstChild(node, calculateWidgetHeight, has);
}

// Also the whole rule for a row, whose height is its tallest child without any spacing.
float largestChildHeight(WidgetNode const& node) { return largestChild(node, calculateWidgetHeight); }

// Only top and bottom add to the height; left and right are filled because the helper gives all
// four. A tallest child of 40 with 8 above and 8 below makes 56.
float paddedHeight(WidgetNode const& node) {
    float left = 0, top = 0, right = 0, bottom = 0;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    return largestChildHeight(node) + top + bottom;
}

// A spinner is as high as it is wide.
float spinnerHeight(WidgetNode const& node) { return calculateWidgetWidth(&node); }

// The lines and children the list item draws, never less than its row height.
float listItemHeight(WidgetNode const& node) {
    using namespace panel;
    bool hasTitle = !textSetting(node, {"தலைப்பு", "உரை"}).empty();
    bool hasSecondLine = !textSetting(node, {"துணைத்தலைப்பு", "துணைத்_தலைப்பு", "விளக்கம்"}).empty();
    float lines = (hasTitle ? kListItemTitleLine : 0) + (hasSecondLine ? kListItemSecondLine : 0);
    // The top inset counts only when there is a title or a second line, while the bottom inset is
    // added even to an empty item.
    float drawn = (lines > 0 ? kListItemTop + lines : 0) + childrenDownHeight(node) + kListItemBottom;
    // The second line alone decides the smallest height: 68 with it, 52 without, whether or not
    // there is a title.
    return std::max(hasSecondLine ? 68.0F : 52.0F, drawn);
}

// Panels: their children down a column inside their padding; the fallback when they have none.
float paddedChildrenHeight(WidgetNode const& node, float padding, float empty) {
    // Children that add up to 0 are treated like no children: `empty` is then the complete height
    // and gets no padding on top.
    float content = childrenDownHeight(node);
    return content > 0 ? content + 2 * padding : empty;
}
float cardHeight(WidgetNode const& node) { return paddedChildrenHeight(node, panel::kCardPadding, 200); }
float snackBarHeight(WidgetNode const& node) { return paddedChildrenHeight(node, panel::kSnackBarPadding, 54); }
float pageHeight(WidgetNode const& node) { return paddedChildrenHeight(node, panel::kPagePadding, 360); }

float badgeHeight(WidgetNode const& node) {
    float content = childrenDownHeight(node);
    return content > 0 ? content + 2 * panel::kBadgePadding : 32;
}

// The track is the lower bound: a first child of 20 leaves 28, one of 40 gives 40. Further
// children are not measured.
float switchHeight(WidgetNode const& node) {
    constexpr float kTrack = 28;
    bool has = false;
    float child = firstChild(node, calculateWidgetHeight, has);
    return has ? std::max(kTrack, child) : kTrack;
}


float buttonHeight(WidgetNode const& node) {
    for (auto const& child : node.children) {
        WidgetNode const* style = widgetOf(child.get());
        float height = 0;
        // A style child without a numeric height does not end the search, so a later style child
        // can still supply one. The first number found wins, before the default of 40.
        if (style && style->kind == WidgetKind::ButtonStyle && numberOf(*style, "உயரம்", height)) return height;
    }
    return 40;
}

float expandableListHeight(WidgetNode const& node) {
    using namespace expandable;
    // A written height replaces only the header's share. The items and children below are still
    // added to it, so it is not the height of the whole list.
    float height = numberSetting(node, {"உயரம்", "style_உயரம்"}, kHeader);
    size_t items = writtenItems(node).size();
    // One gap sets the items off from the header, and their padding is counted once for the group,
    // not per item.
    if (items > 0) height += kGap + (kItem * static_cast<float>(items) + kItemsPadding);
    float children = childrenDownHeight(node);
    if (children > 0) height += kGap + children;
    return height;
}

// The key is a template argument so that the check box and the radio share one body and each
// instance still fits the rule table as a plain function.
template <const char* BoxKey>
float choiceHeight(WidgetNode const& node) {
    constexpr float kSmallestBox = 24;
    // A written box size can enlarge the box but not shrink it below 24: 18 gives 24 and 30 gives
    // 30. A taller first child then sets the height.
    float box = std::max(kSmallestBox, numberOr(node, BoxKey, kSmallestBox));
    bool has = false;
    float child = firstChild(node, calculateWidgetHeight, has);
    return has && child > box ? child : box;
}
// Named arrays are needed here, since a string literal cannot be a template argument.
const char kCheckBoxSizeKey[] = "பெட்டி_அளவு";
const char kRadioSizeKey[] = "வட்ட_அளவு";

// Children overlap, so the lowest bottom edge counts, not the sum. A child of 50 shifted down by
// 20 needs 70, and a negative shift lowers its share. The start at 0 keeps the result from going
// negative.
float stackHeight(WidgetNode const& node) {
    float height = 0;
    if (numberOf(node, "உயரம்", height)) return height;
    for (auto const& child : node.children) {
        WidgetNode const* widget = widgetOf(child.get());
        float offset = widget ? numberOr(*widget, kShiftYKey, 0) : 0;
        height = std::max(height, calculateWidgetHeight(child.get()) + offset);
    }
    return height;
}

// Unlike the width, a conditional height does not stop the estimate.
float boxHeight(WidgetNode const& node) {
    // A style child's height comes before the box's own keys. In both places a percentage returns
    // 0 at once, so neither the children nor the default of 100 are consulted.
    for (auto const& child : node.children) {
        WidgetNode const* style = widgetOf(child.get());
        if (!style || style->kind != WidgetKind::BoxStyle) continue;
        float height = 0;
        if (explicitSize(*style, {percentOrPixels("உயரம்")}, height)) return height;
    }
    float height = 0;
    if (explicitSize(node, {percentOrPixels("style_உயரம்"), percentOrPixels("உயரம்")}, height)) return height;
    if (node.children.empty()) return 100;
    for (auto const& child : node.children)
        if (WidgetNode const* widget = widgetOf(child.get()); widget && widget->kind != WidgetKind::BoxStyle)
            height = std::max(height, calculateWidgetHeight(widget));
    // The 32 is added once to the tallest child that is not a style: 40 gives 72. With nothing
    // measurable the box falls back to 100 and the 32 is left out.
    return height > 0 ? height + 32 : 100;
}

// The wrap is as high as the lines it draws (50 when it draws none); a written height wins.
float wrapHeight(WidgetNode const& node) {
    float height = 0;
    if (numberOf(node, "உயரம்", height)) return height;
    float drawn = wrapLayout(node).height;
    return drawn > 0 ? drawn : 50;
}

float columnHeight(WidgetNode const& node) {
    // A child that shares out room makes the height depend on the space offered at run time, so
    // the estimate is 0 for unknown. The empty check also protects the unsigned `size() - 1` below
    // from wrapping round.
    if (holdsFlexibleChild(node) || node.children.empty()) return 0;
    float spacing = numberOr(node, "இடைவெளி", 0);
    float total = 0;
    for (auto const& child : node.children) total += calculateWidgetHeight(child.get());
    // Every child statement counts towards the gaps, even one that measures 0. Children of 40, 40
    // and 20 with a spacing of 10 make 100 + 20 = 120.
    return total + spacing * static_cast<float>(node.children.size() - 1);
}

// Order of precedence: a written cell height, the aspect ratio, the tallest child, then 120. Each
// must be above 0 to be used, which also keeps the ratio from dividing by zero.
float gridCellHeight(WidgetNode const& node) {
    float cell = firstPresentNumber(node, {"கட்டம்_உயரம்", "cellHeight"}, 0);
    if (cell > 0) return cell;
    float ratio = firstPresentNumber(node, {"விகிதம்", "விகிதாச்சாரம்", "aspectRatio"}, 0);
    // The ratio is width over height: the default cell width of 160 with a ratio of 2 gives a
    // height of 80.
    if (ratio > 0) return numberOr(node, "கட்டம்_அகலம்", 160) / ratio;
    float tallest = largestChildHeight(node);
    return tallest > 0 ? tallest : 120;
}

float gridHeight(WidgetNode const& node) {
    float height = 0;
    if (firstNumber(node, {"உயரம்", "style_உயரம்", "height"}, height)) return height;
    int columns = gridColumns(node);
    int entries = static_cast<int>(node.children.size());
    // Returning here keeps `rows - 1` below from being negative; an empty grid gets no padding
    // either.
    if (entries == 0) return 0;
    // Rounds up in integers before the cast: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows. It
    // needs at least one column.
    float rows = static_cast<float>((entries + columns - 1) / columns);
    float gap = firstPresentNumber(node,
                                   {"முதன்மை_இடைவெளி", "வரிசை_இடைவெளி", "செங்குத்து_இடைவெளி", "mainAxisSpacing",
                                    "v_gap", "இடைவெளி", "spacing"},
                                   12);
    float padding = firstPresentNumber(node, {"திண்டு", "உள்_இவெ", "padding"}, 0);
    // Gaps lie only between rows. Padding 10, three cells of 120 and a gap of 12 make 20 + 360 +
    // 24 = 404.
    return 2 * padding + rows * gridCellHeight(node) + (rows - 1) * gap;
}

float scrollViewHeight(WidgetNode const& node) {
    float height = 0;
    if (firstNumber(node, {"உயரம்", "style_உயரம்", "height"}, height)) return height;
    float padding = firstPresentNumber(node, {"திண்டு", "உள்_இவெ"}, 0);
    float content = largestChildHeight(node);
    // Padding is added to the fallback of 220 as well. The content is the largest child, not the
    // sum of them all.
    return 2 * padding + (content > 0 ? content : 220);
}

// Here an unknown direction text keeps the kind's own direction (the width
// estimate reads it as across).
bool listRunsDown(WidgetNode const& node) {
    std::string direction;
    // Only a string literal can change the direction; a value of another type leaves it to the
    // kind.
    if (stringOf(property(node, "திசை"), direction)) {
        if (isOneOf(direction, {"கிடைமட்டம்", "horizontal"})) return false;
        if (isOneOf(direction, {"செங்குத்து", "vertical"})) return true;
    }
    return node.kind == WidgetKind::ListView;
}

// Page dots show below a carousel unless switched off.
float pageDotsHeight(WidgetNode const& node) {
    constexpr float kDots = 42;
    // The kind's default holds only while the key is absent. Once it is present, anything that is
    // not a truth word gives 0, on a carousel too.
    if (!hasProperty(node, "புள்ளிகள்")) return node.kind == WidgetKind::ListView ? 0 : kDots;
    Expression const* shown = property(node, "புள்ளிகள்");
    std::string word;
    if (auto const* flag = as<BooleanLiteral>(shown)) word = flag->value;
    if (auto const* name = as<VariableAccess>(shown)) word = name->name;
    // A string literal leaves `word` empty, so "true" in quotes does not show the dots, while the
    // bare name or the truth literal does.
    return isOneOf(word, {"உண்மை", "மெய்", "true"}) ? kDots : 0;
}

float listHeight(WidgetNode const& node) {
    float height = 0;
    if (firstNumber(node, {"உயரம்", "style_உயரம்"}, height)) return height;
    float padding = numberOr(node, "திண்டு", 0);
    if (!listRunsDown(node)) {
        float tallest = largestChildHeight(node);
        // With padding 10, a tallest child of 100 and dots this is 20 + 100 + 42 = 162.
        return 2 * padding + (tallest > 0 ? tallest : 80) + pageDotsHeight(node);
    }
    float spacing = numberOr(node, "இடைவெளி", 8);
    float total = 0;
    for (size_t i = 0; i < node.children.size(); ++i) {
        float child = calculateWidgetHeight(node.children[i].get());
        // Each child that measures 0 takes 40, including statements that are no widgets. Children
        // of 40, 0 and 60 with the default spacing make 140 + 16 = 156.
        total += child > 0 ? child : 40;
        if (i + 1 < node.children.size()) total += spacing;
    }
    // As each child adds something, the 200 is in practice for a list without children.
    return 2 * padding + (total > 0 ? total : 200);
}

// The table is built on the first call and shared by all later ones. Key order differs between
// rows: some read the style_ key first, others the plain one, so swapping them changes which wins
// when both are written. Rows with no keys leave a written height to the rule itself, as
// stackHeight, wrapHeight and gridHeight do.
const RuleTable& heightRules() {
    auto P = percentOrPixels;
    static const RuleTable rules = buildRuleTable({
        {{WidgetKind::TextButton}, {P("style_உயரம்"), P("உயரம்")}, fixed<40>},
        {{WidgetKind::Slider}, {{"style_உயரம்"}, {"உயரம்"}}, fixed<32>},
        {{WidgetKind::TextField, WidgetKind::PasswordField}, {{"style_உயரம்"}, {"உயரம்"}}, fixed<44>},
        {{WidgetKind::Image}, {P("style_உயரம்"), P("உயரம்")}, fixed<100>},
        {{WidgetKind::Spinner}, {}, spinnerHeight},
        {{WidgetKind::ListItem}, {{"உயரம்"}, {"style_உயரம்"}}, listItemHeight},
        // A circle is as high as it is wide when only its width is written.
        {{WidgetKind::CircleAvatar}, {}, avatarDiameter},
        {{WidgetKind::ProgressBar}, {{"உயரம்"}, {"style_உயரம்"}, {"தடிமன்"}, {"கரை_அளவு"}}, fixed<8>},
        {{WidgetKind::InfoBar}, {}, fixed<40>},
        {{WidgetKind::Badge}, {{"style_உயரம்"}, {"உயரம்"}}, badgeHeight},
        {{WidgetKind::SearchField}, {{"style_உயரம்"}, {"உயரம்"}}, fixed<50>},
        {{WidgetKind::Divider}, {{"உயரம்"}, {"style_உயரம்"}}, fixed<20>},
        {{WidgetKind::Card}, {{"உயரம்"}, {"style_உயரம்"}}, cardHeight},
        {{WidgetKind::Alert, WidgetKind::Dropdown}, {}, fixed<0>},
        {{WidgetKind::Expanded, WidgetKind::Flexible}, {}, firstChildHeight},
        {{WidgetKind::Spacer}, {}, fixed<0>},
        {{WidgetKind::SizedBox}, {P("உயரம்"), P("style_உயரம்")}, childrenDownHeight},
        {{WidgetKind::Switch}, {{"style_உயரம்"}, {"உயரம்"}}, switchHeight},
        {{WidgetKind::Row}, {}, largestChildHeight},
        {{WidgetKind::TabBar}, {}, tabBarHeight},
        {{WidgetKind::TabItem}, {}, tabItemHeight},
        {{WidgetKind::BottomBar}, {{"உயரம்"}, {"style_உயரம்"}, {"height"}}, fixed<72>},
        {{WidgetKind::NavItem}, {}, fixed<60>},
        {{WidgetKind::Page}, {{"உயரம்"}, {"style_உயரம்"}}, pageHeight},
        {{WidgetKind::SnackBar}, {{"உயரம்"}, {"style_உயரம்"}}, snackBarHeight},
        {{WidgetKind::Padding}, {}, paddedHeight},
        {{WidgetKind::Button}, {P("style_உயரம்"), P("உயரம்")}, buttonHeight},
        {{WidgetKind::ExpandableList}, {}, expandableListHeight},
        {{WidgetKind::CheckBox}, {{"style_உயரம்"}, {"உயரம்"}}, choiceHeight<kCheckBoxSizeKey>},
        {{WidgetKind::Radio}, {{"style_உயரம்"}, {"உயரம்"}}, choiceHeight<kRadioSizeKey>},
        {{WidgetKind::Text}, {}, textHeight},
        {{WidgetKind::Stack}, {}, stackHeight},
        {{WidgetKind::Box}, {}, boxHeight},
        {{WidgetKind::Wrap}, {}, wrapHeight},
        {{WidgetKind::Column}, {}, columnHeight},
        {{WidgetKind::GridView}, {}, gridHeight},
        {{WidgetKind::ScrollView}, {}, scrollViewHeight},
        {{WidgetKind::ListView, WidgetKind::Carousel}, {}, listHeight},
    });
    return rules;
}

}  // namespace

// The rules above call this again for their children, so an estimate walks down the widget tree,
// and its cost grows with the depth and size of that tree.
float calculateWidgetHeight(Statement const* s) { return measureByTable(s, heightRules()); }

}  // namespace irvam_ui
