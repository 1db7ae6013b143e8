// The widget kinds of the UI language: each kind once, with its Tamil word and aliases, read by the widget
// readers and the UI code generator alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/token_text.h"

enum class WidgetKind : uint8_t {
    Unknown,  // no kind has the name (a node built by hand; the readers refuse invented names)
    Column, Row, Stack, Wrap, ListView, Carousel, GridView, Box, Padding, SizedBox, Expanded, Flexible, Spacer,
    Text, Button, TextButton, Image, CircleAvatar, Badge,
    CheckBox, Switch, Radio, Slider, ExpandableList, ProgressBar, Spinner, Divider,
    TextField, PasswordField, SearchField,
    Alert, Dropdown, SnackBar, Card, ListItem, InfoBar, ScrollView, Page, TabBar, TabItem, BottomBar, NavItem,
    BoxStyle, ButtonStyle, CardStyle, DialogStyle,  // style blocks their parent reads; drawn by nobody
};

// How the widget readers take one word of a kind.
enum WidgetWordUse : uint8_t {
    kGenericWord = 0,      // read by the generic widget reader, a child only where any name is
    kChildWord = 1 << 0,   // a child wherever widget words are asked for
    kOwnReader = 1 << 1,   // read by its kind's own reader
};

struct WidgetWord {
    const char* text;
    uint8_t use;                // WidgetWordUse bits
    bool startsHidden = false;  // shown by a named state, it stays hidden until the program sets that state
};

struct WidgetKindRow {
    WidgetKind kind;
    WidgetWord word;                  // the kind's Tamil word
    std::vector<WidgetWord> aliases;  // other Tamil spellings and the English names
};

// Every kind but Unknown, once.
std::vector<WidgetKindRow> const& widgetKindTable();

// The kind a word names; Unknown for any other word.
WidgetKind widgetKindOf(std::string_view word);
// Whether widgets written with the word, shown by a named state, start hidden (WidgetWord::startsHidden).
bool widgetWordStartsHidden(std::string_view word);
// The kind and use of the word the token is, as the lexer reads that word (a string holding the
// word is none); kind Unknown when the token is no widget word.
struct WidgetWordInfo {
    WidgetKind kind = WidgetKind::Unknown;
    uint8_t use = kGenericWord;
};
WidgetWordInfo widgetWordOf(Token const& token);
WidgetKindRow const& widgetKindRow(WidgetKind kind);  // kind must not be Unknown
// The kind's Tamil word: the type name of the nodes its own readers build.
inline const char* widgetKindWord(WidgetKind kind) { return widgetKindRow(kind).word.text; }
// A widget word one letter away from the word, for telling a typing error; null when none is.
const char* nearestWidgetWord(std::string_view word);
