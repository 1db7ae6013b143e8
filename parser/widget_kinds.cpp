// The table of widget kinds with their words, and the lookups the readers and the generator make in it.
#include "parser/widget_kinds.h"

#include <array>
#include <unordered_map>

#include "lexer/keywords.h"

namespace {
// Two independent bits. routeFor tests kOwnReader by itself, so a childOwn word and an own word of
// the same kind reach the same reader.
constexpr uint8_t kChildOwn = kChildWord | kOwnReader;

WidgetWord child(const char* text) { return {text, kChildWord}; }
WidgetWord childOwn(const char* text) { return {text, kChildOwn}; }
WidgetWord own(const char* text) { return {text, kOwnReader}; }
WidgetWord generic(const char* text) { return {text, kGenericWord}; }
// A word whose widgets, shown by a named state, stay hidden until the program sets it.
WidgetWord startsHidden(WidgetWord word) {
    word.startsHidden = true;
    return word;
}

// Each row gives a kind, its main word and its aliases, and each word carries its own use and
// hidden flag; an alias inherits nothing from the main word. Row order matters: nearestWidgetWord
// returns the first match, and a text listed twice keeps its first entry in the index. A kind
// should have one row only, since rowOfKind remembers the last.
std::vector<WidgetKindRow> buildTable() {
    using K = WidgetKind;
    return {
        {K::Column, childOwn("நெடுவரிசை"), {}},
        {K::Row, childOwn("கிடைவரிசை"), {}},
        {K::Stack, childOwn("அடுக்கி"), {generic("Stack")}},
        {K::Wrap, childOwn("மடிப்பு"), {}},
        {K::ListView, childOwn("பட்டியல்_காட்சி"), {}},
        {K::Carousel, own("சுழல்_காட்சி"), {childOwn("சுழலி"), own("கேரோசல்"), own("Carousel")}},
        {K::GridView, childOwn("கட்டம்_காட்சி"), {}},
        {K::Box, childOwn("பெட்டி"), {}},
        {K::Padding, childOwn("உள்_இவெ"), {}},
        {K::SizedBox, childOwn("இவெ"), {}},
        {K::Expanded, childOwn("விரிவாக்கம்"), {}},
        {K::Flexible, childOwn("நெகிழ்வு"), {own("பங்கு")}},
        {K::Spacer, childOwn("வெற்றிடம்"), {}},
        {K::Text, child("உரை"), {}},
        {K::Button, child("பொத்தான்"), {}},
        {K::TextButton, childOwn("உரைபொத்தான்"), {}},
        {K::Image, child("படம்"), {generic("Image")}},
        {K::CircleAvatar, child("வட்டபடம்"), {generic("CircleAvatar")}},
        {K::Badge, child("வில்லை"), {child("பேட்ஜ்")}},
        {K::CheckBox, childOwn("தேர்வுபெட்டி"), {}},
        {K::Switch, child("மாற்றி"), {}},
        {K::Radio, child("வட்டத்தேர்வு"), {}},
        {K::Slider, child("அளவி"), {}},
        {K::ExpandableList, child("கீழ்வரி"), {}},
        {K::ProgressBar, child("முன்னேற்றவரி"), {}},
        {K::Spinner, child("சுழல்_காட்டி"), {child("காத்திருப்பு_அனிமேஷன்")}},
        {K::Divider, childOwn("பிரிப்பான்"), {}},
        {K::TextField, childOwn("உரைபெட்டி"), {childOwn("உள்ளீட்டு_பெட்டி"), generic("TextField"), generic("TextBox")}},
        {K::PasswordField, childOwn("கடவுமறை"), {}},
        {K::SearchField, childOwn("தேடுபொறி"), {childOwn("தேடல்_பட்டை")}},
        // A dialog written with an English word starts hidden only when its name says so (modal, drop).
        {K::Alert, startsHidden(childOwn("எச்சரிக்கை")), {child("AlertDialog"), child("Dialog")}},
        {K::Dropdown, startsHidden(child("கீழிறங்கி")),
         {startsHidden(child("Dropdown")), startsHidden(child("MenuAnchor"))}},
        {K::SnackBar, childOwn("அறிவிப்பு_பட்டை"), {}},
        {K::Card, childOwn("அட்டை"), {}},
        {K::ListItem, childOwn("பட்டியல்_உருப்படி"), {}},
        {K::InfoBar, generic("தகவல்பட்டை"), {}},
        {K::ScrollView, childOwn("உருளும்பட்டை"), {childOwn("Scrollbar"), childOwn("SingleChildScrollView")}},
        {K::Page, own("பக்கம்"), {childOwn("PageView"), childOwn("Page")}},
        {K::TabBar, childOwn("தத்தல்"), {childOwn("TabBar"), childOwn("Tabs")}},
        {K::TabItem, childOwn("தத்தல்_உருப்படி"), {childOwn("TabItem"), childOwn("Tab")}},
        {K::BottomBar, childOwn("அடிப்பகுதி"), {childOwn("BottomNavigationBar"), childOwn("NavigationBar")}},
        {K::NavItem, childOwn("அடி_உருப்படி"),
         {childOwn("BottomNavigationBarItem"), childOwn("NavigationDestination")}},
        {K::BoxStyle, child("பெட்டி_பாணி"), {}},
        {K::ButtonStyle, generic("பொ_பாணி"), {}},
        {K::CardStyle, child("அட்டை_பாணி"), {}},
        {K::DialogStyle, generic("எச்சரிக்கை_பாணி"), {}},
    };
}

struct WordEntry {
    WidgetWordInfo info;
    TokenType lexedAs;  // the kind the lexer gives the word: IDENTIFIER or a word kind of its own
    bool startsHidden;
};

// The words by text, and which token kinds may be widget words at all (so that most tokens need no lookup).
struct WordIndex {
    // The keys are views, not copies. They point at the string literals of the table, which last
    // as long as the program.
    std::unordered_map<std::string_view, WordEntry> byText;
    // Indexed by the token kind's number without a bounds check, so TokenType values must stay
    // below 256; the same holds for WidgetKind in rowOfKind.
    std::array<bool, 256> mayBeWord{};
    // A kind without a row keeps 0, which is also the index of the first row, Column.
    std::array<size_t, 256> rowOfKind{};
};

// Built on the first call and only read afterwards. It draws on widgetKindTable(), which is
// therefore built first, whichever lookup comes first.
WordIndex const& wordIndex() {
    static const WordIndex index = [] {
        WordIndex built;
        auto const& table = widgetKindTable();
        for (size_t row = 0; row < table.size(); ++row) {
            built.rowOfKind[static_cast<size_t>(table[row].kind)] = row;
            auto add = [&](WidgetWord const& word) {
                // Asks the lexer's own keyword lookup, so the index follows when a word becomes a
                // keyword or stops being one.
                TokenType lexedAs = lookupKeywordKind(word.text);
                // emplace leaves an existing entry alone, so a repeated text stays with the
                // earlier row.
                built.byText.emplace(word.text, WordEntry{{table[row].kind, word.use}, lexedAs, word.startsHidden});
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

// A local static rather than a global, so it is ready even when called during another file's
// static initialisation. References to its rows stay valid, as the table never changes once built.
std::vector<WidgetKindRow> const& widgetKindTable() {
    static const std::vector<WidgetKindRow> table = buildTable();
    return table;
}

// Goes by the text alone; widgetWordOf also requires the token kind to fit. A text not in the
// table gives Unknown.
WidgetKind widgetKindOf(std::string_view word) {
    auto const& words = wordIndex().byText;
    auto found = words.find(word);
    return found == words.end() ? WidgetKind::Unknown : found->second.info.kind;
}

// Answers for the word as written, not for its kind: "எச்சரிக்கை" gives true and "Dialog" false,
// though both are K::Alert. An unknown word gives false.
bool widgetWordStartsHidden(std::string_view word) {
    auto const& words = wordIndex().byText;
    auto found = words.find(word);
    return found != words.end() && found->second.startsHidden;
}

// The array test comes first and spares most tokens the hash lookup.
WidgetWordInfo widgetWordOf(Token const& token) {
    WordIndex const& index = wordIndex();
    if (!index.mayBeWord[static_cast<size_t>(token.type)]) return {};
    auto found = index.byText.find(std::string_view(token.text));
    // The text alone is not enough: a token spelled like a widget word but of another kind than
    // the lexer gives that word is no widget word.
    if (found == index.byText.end() || found->second.lexedAs != token.type) return {};
    return found->second.info;
}

// Meant for kinds that have a row. Unknown has none and would get the Column row, so test for it
// before calling.
WidgetKindRow const& widgetKindRow(WidgetKind kind) {
    return widgetKindTable()[wordIndex().rowOfKind[static_cast<size_t>(kind)]];
}

// Returns the first match in table order, main word before aliases, not the best one. For a word
// that is one edit from both "Tabs" and "Tab", the answer is "Tabs", because the TabBar row stands
// before TabItem. The pointer refers to a literal and is not to be freed; null means no word is
// close enough.
const char* nearestWidgetWord(std::string_view word) {
    for (WidgetKindRow const& row : widgetKindTable()) {
        if (wordsOneEditApart(word, row.word.text)) return row.word.text;
        for (WidgetWord const& alias : row.aliases)
            if (wordsOneEditApart(word, alias.text)) return alias.text;
    }
    return nullptr;
}
