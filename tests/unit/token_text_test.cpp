// Token text: kept inside the token or on the heap by its length, it survives copies and moves either way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lexer/token.h"

namespace {

// Lengths on both sides of where the text leaves the token for the heap.
TEST(TokenText, EveryLengthSurvivesCopyMoveAndAssignment) {
    for (size_t length : {size_t{0}, size_t{1}, TokenText::kInlineBytes - 1, TokenText::kInlineBytes,
                          TokenText::kInlineBytes + 1, size_t{5000}}) {
        std::string expected;
        for (size_t i = 0; i < length; ++i) expected += static_cast<char>('a' + i % 26);
        SCOPED_TRACE(length);
        Token original{TokenType::STRING, expected, 7};
        Token copy = original;
        Token moved = std::move(copy);
        Token assigned{TokenType::IDENTIFIER, std::string(3 * TokenText::kInlineBytes, 'x'), 1};
        assigned = moved;
        Token moveAssigned{TokenType::IDENTIFIER, "y", 1};
        moveAssigned = std::move(assigned);
        moveAssigned = moveAssigned;  // self-assignment keeps the text
        for (Token const* token : {&original, &moved, &moveAssigned}) {
            EXPECT_EQ(std::string(token->text), expected);
            EXPECT_EQ(token->text.size(), length);
            EXPECT_EQ(token->text.c_str()[length], '\0');
        }
        EXPECT_TRUE(copy.text.empty());
        // A vector that grows moves every token it holds.
        std::vector<Token> tokens;
        for (int i = 0; i < 100; ++i) tokens.push_back(original);
        for (Token const& token : tokens) EXPECT_EQ(token.text, expected);
    }
}

TEST(TokenText, ReadsLikeAString) {
    const TokenText word("அச்சிடு");
    const std::string text = "அச்சிடு";
    EXPECT_TRUE(word == "அச்சிடு" && "அச்சிடு" == word && word == text && text == word);
    EXPECT_TRUE(word != "எனில்" && word != std::string("x") && !(word != text));
    EXPECT_EQ(word + "!", text + "!");
    EXPECT_EQ("[" + word, "[" + text);
    EXPECT_EQ(text + word, text + text);
    std::string joined = "a";
    joined += word;
    EXPECT_EQ(joined, "a" + text);
    // Plain strings still compare among themselves as before.
    EXPECT_TRUE(std::string_view("abc") == "abc");
}

}  // namespace
