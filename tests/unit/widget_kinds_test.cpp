// The widget kind table: every word names exactly one kind, as the lexer reads it, and each kind its own word.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "lexer/lexer.h"
#include "parser/widget_kinds.h"

namespace {

Token lexedWord(std::string const& word) { return Lexer(word + "\n", "சோதனை.இர்வம்").tokenize().front(); }

TEST(WidgetKinds, EveryWordNamesOneKindAndEachKindItsOwnWord) {
    std::set<WidgetKind> kinds;
    std::map<std::string, WidgetKind> seen;
    for (WidgetKindRow const& row : widgetKindTable()) {
        ASSERT_NE(row.kind, WidgetKind::Unknown);
        EXPECT_TRUE(kinds.insert(row.kind).second) << "a second row for " << row.word.text;
        EXPECT_EQ(widgetKindRow(row.kind).word.text, std::string(row.word.text));
        std::vector<WidgetWord> words = row.aliases;
        words.insert(words.begin(), row.word);
        for (WidgetWord const& word : words) {
            auto [at, added] = seen.emplace(word.text, row.kind);
            EXPECT_TRUE(added) << word.text << " names two kinds";
            EXPECT_EQ(widgetKindOf(word.text), row.kind) << word.text;
            // As the lexer reads it, the word is that word of that kind, with its uses.
            WidgetWordInfo lexed = widgetWordOf(lexedWord(word.text));
            EXPECT_EQ(lexed.kind, row.kind) << word.text;
            EXPECT_EQ(lexed.use, word.use) << word.text;
        }
    }
    EXPECT_EQ(widgetKindOf("நட்சத்திரம்"), WidgetKind::Unknown);
    // A text holding a widget word names no widget.
    Token text = lexedWord("\"உரை\"");
    EXPECT_EQ(widgetWordOf(text).kind, WidgetKind::Unknown);
}

TEST(WidgetKinds, ATypingErrorFindsTheWordOneLetterAway) {
    EXPECT_STREQ(nearestWidgetWord("உரய"), "உரை");
    EXPECT_STREQ(nearestWidgetWord("Imag"), "Image");
    EXPECT_STREQ(nearestWidgetWord("பொத்தன்"), "பொத்தான்");
    EXPECT_EQ(nearestWidgetWord("நட்சத்திரம்"), nullptr);
    EXPECT_EQ(nearestWidgetWord("உரை"), nullptr);  // the word itself is no typing error
}

}  // namespace
