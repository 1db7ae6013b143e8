// The table of widget kinds with their words, and the lookups the readers and the generator make in it.
#include "parser/widget_kinds.h"

#include <array>
#include <unordered_map>

#include "lexer/keywords.h"

namespace {
constexpr uint8_t kChildOwn = kChildWord | kOwnReader;

WidgetWord child(const char* text) { return {text, kChildWord}; }
WidgetWord childOwn(const char* text) { return {text, kChildOwn}; }
WidgetWord own(const char* text) { return {text, kOwnReader}; }
WidgetWord generic(const char* text) { return {text, kGenericWord}; }

std::vector<WidgetKindRow> buildTable() {
    using K = WidgetKind;
    return {
        {K::Column, childOwn("நெடுவரிசை"), {}, false},
        {K::Row, childOwn("கிடைவரிசை"), {}, false},
        {K::Stack, childOwn("அடுக்கி"), {generic("Stack")}, false},
        {K::Wrap, childOwn("மடிப்பு"), {}, false},
        {K::ListView, childOwn("பட்டியல்_காட்சி"), {}, false},
        {K::Carousel, own("சுழல்_காட்சி"), {childOwn("சுழலி"), own("கேரோசல்"), own("Carousel")}, false},
        {K::GridView, childOwn("கட்டம்_காட்சி"), {}, false},
        {K::Box, childOwn("பெட்டி"), {}, false},
        {K::Padding, childOwn("உள்_இவெ"), {}, false},
        {K::SizedBox, childOwn("இவெ"), {}, false},
        {K::Expanded, childOwn("விரிவாக்கம்"), {}, false},
        {K::Flexible, childOwn("நெகிழ்வு"), {own("பங்கு")}, false},
        {K::Spacer, childOwn("வெற்றிடம்"), {}, false},
        {K::Text, child("உரை"), {}, false},
        {K::Button, child("பொத்தான்"), {}, false},
        {K::TextButton, childOwn("உரைபொத்தான்"), {}, false},
        {K::Image, child("படம்"), {generic("Image")}, false},
        {K::CircleAvatar, child("வட்டபடம்"), {generic("CircleAvatar")}, false},
        {K::Badge, child("வில்லை"), {child("பேட்ஜ்")}, false},
        {K::CheckBox, childOwn("தேர்வுபெட்டி"), {}, false},
        {K::Switch, child("மாற்றி"), {}, false},
        {K::Radio, child("வட்டத்தேர்வு"), {}, false},
        {K::Slider, child("அளவி"), {}, false},
        {K::ExpandableList, child("கீழ்வரி"), {}, false},
        {K::ProgressBar, child("முன்னேற்றவரி"), {}, false},
        {K::Spinner, child("சுழல்_காட்டி"), {child("காத்திருப்பு_அனிமேஷன்")}, false},
        {K::Divider, childOwn("பிரிப்பான்"), {}, false},
        {K::TextField, childOwn("உரைபெட்டி"), {childOwn("உள்ளீட்டு_பெட்டி"), generic("TextField"), generic("TextBox")}, false},
        {K::PasswordField, childOwn("கடவுமறை"), {}, false},
        {K::SearchField, childOwn("தேடுபொறி"), {childOwn("தேடல்_பட்டை")}, false},
        {K::Alert, childOwn("எச்சரிக்கை"), {child("AlertDialog"), child("Dialog")}, true},
        {K::Dropdown, child("கீழிறங்கி"), {child("Dropdown"), child("MenuAnchor")}, true},
        {K::SnackBar, childOwn("அறிவிப்பு_பட்டை"), {}, false},
        {K::Card, childOwn("அட்டை"), {}, false},
        {K::ListItem, childOwn("பட்டியல்_உருப்படி"), {}, false},
        {K::InfoBar, generic("தகவல்பட்டை"), {}, false},
        {K::ScrollView, childOwn("உருளும்பட்டை"), {childOwn("Scrollbar"), childOwn("SingleChildScrollView")}, false},
        {K::Page, own("பக்கம்"), {childOwn("PageView"), childOwn("Page")}, false},
        {K::TabBar, childOwn("தத்தல்"), {childOwn("TabBar"), childOwn("Tabs")}, false},
        {K::TabItem, childOwn("தத்தல்_உருப்படி"), {childOwn("TabItem"), childOwn("Tab")}, false},
        {K::BottomBar, childOwn("அடிப்பகுதி"), {childOwn("BottomNavigationBar"), childOwn("NavigationBar")}, false},
        {K::NavItem, childOwn("அடி_உருப்படி"),
         {childOwn("BottomNavigationBarItem"), childOwn("NavigationDestination")}, false},
        {K::BoxStyle, child("பெட்டி_பாணி"), {}, false},
        {K::ButtonStyle, generic("பொ_பாணி"), {}, false},
        {K::CardStyle, child("அட்டை_பாணி"), {}, false},
        {K::DialogStyle, generic("எச்சரிக்கை_பாணி"), {}, false},
    };
}

struct WordEntry {
    WidgetWordInfo info;
    TokenType lexedAs;  // the kind the lexer gives the word: IDENTIFIER or a word kind of its own
};

// The words by text, and which token kinds may be widget words at all (so that most tokens need no lookup).
struct WordIndex {
    std::unordered_map<std::string_view, WordEntry> byText;
    std::array<bool, 256> mayBeWord{};
    std::array<size_t, 256> rowOfKind{};
};

WordIndex const& wordIndex() {
    static const WordIndex index = [] {
        WordIndex built;
        auto const& table = widgetKindTable();
        for (size_t row = 0; row < table.size(); ++row) {
            built.rowOfKind[static_cast<size_t>(table[row].kind)] = row;
            auto add = [&](WidgetWord const& word) {
                TokenType lexedAs = lookupKeywordKind(word.text);
                built.byText.emplace(word.text, WordEntry{{table[row].kind, word.use}, lexedAs});
                built.mayBeWord[static_cast<size_t>(lexedAs)] = true;
            };
            add(table[row].word);
            for (WidgetWord const& alias : table[row].aliases) add(alias);
        }
        return built;
    }();
    return index;
}
}  // namespace

std::vector<WidgetKindRow> const& widgetKindTable() {
    static const std::vector<WidgetKindRow> table = buildTable();
    return table;
}

WidgetKind widgetKindOf(std::string_view word) {
    auto const& words = wordIndex().byText;
    auto found = words.find(word);
    return found == words.end() ? WidgetKind::Unknown : found->second.info.kind;
}

WidgetWordInfo widgetWordOf(Token const& token) {
    WordIndex const& index = wordIndex();
    if (!index.mayBeWord[static_cast<size_t>(token.type)]) return {};
    auto found = index.byText.find(std::string_view(token.text));
    if (found == index.byText.end() || found->second.lexedAs != token.type) return {};
    return found->second.info;
}

WidgetKindRow const& widgetKindRow(WidgetKind kind) {
    return widgetKindTable()[wordIndex().rowOfKind[static_cast<size_t>(kind)]];
}

const char* nearestWidgetWord(std::string_view word) {
    for (WidgetKindRow const& row : widgetKindTable()) {
        if (wordsOneEditApart(word, row.word.text)) return row.word.text;
        for (WidgetWord const& alias : row.aliases)
            if (wordsOneEditApart(word, alias.text)) return alias.text;
    }
    return nullptr;
}
