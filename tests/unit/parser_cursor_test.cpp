// Parser: the token cursor, source lines for reports, and moving widgets between statement and expression slots.
#include "parser/ast_widgets.h"
#include "tests/unit/parser_test_support.h"

namespace {

using namespace parser_test;

// Builds tokens by hand, so the cursor tests choose kinds, texts and lines without running a
// lexer.
Token token(TokenType type, std::string text, int line) { return Token{type, std::move(text), line}; }

// The first advance moves the cursor from 0 to 1 and the second leaves it at 1. Since check
// answers false even for the end kind, is_at_end is the question to ask at the end.
TEST(ParserCursor, EndTokenHoldsTheCursor) {
    Parser parser({token(TokenType::IDENTIFIER, "அ", 1), token(TokenType::END_OF_FILE, "", 2)}, "", "");
    EXPECT_EQ(parser.advance().text, "அ");
    EXPECT_TRUE(parser.is_at_end());
    EXPECT_FALSE(parser.check(TokenType::END_OF_FILE));
    EXPECT_EQ(parser.advance().text, "அ");  // stays on the end token, returns the one before
    EXPECT_EQ(parser.current, 1);
}

// One call passes all three indentation tokens. The depth goes 0, 0, 0, 1; without the floor it
// would go 0, -1, -2, -1.
TEST(ParserCursor, HandleIndentationNeverGoesBelowZero) {
    Parser parser({token(TokenType::DEDENT, "0", 1), token(TokenType::DEDENT, "0", 1),
                   token(TokenType::INDENT, "4", 1), token(TokenType::IDENTIFIER, "அ", 1),
                   token(TokenType::END_OF_FILE, "", 2)},
                  "", "");
    int depth = 0;
    EXPECT_TRUE(parser.handleIndentation(depth));
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(parser.peek().text, "அ");
}

// The spelling matches but the token is an identifier, so the text alone must not make it a
// keyword.
TEST(ParserCursor, CheckKeywordNeedsTheKeywordKind) {
    Parser parser({token(TokenType::IDENTIFIER, "எனில்", 1), token(TokenType::END_OF_FILE, "", 1)}, "", "");
    EXPECT_FALSE(parser.checkKeyword("எனில்"));
}

TEST(ParserCursor, ConsumeAtTheEndReportsAtTheEndTokensLine) {
    std::string source = "அ\nஆ\nஇ";
    std::string report = reportOf([&] {
        Parser parser({token(TokenType::END_OF_FILE, "", 3)}, source, kFileName);
        parser.consume(TokenType::RPAREN, "ஞவ-204", -1);
    });
    expectReport(report, "ஞவ-204", 3, "இ");
}

TEST(ParserCursor, LineTextFollowsLineFeeds) {
    Parser withoutClosingBreak({token(TokenType::END_OF_FILE, "", 1)}, "முதல்\r\nஇரண்டு", "");
    EXPECT_EQ(withoutClosingBreak.getLineText(1), "முதல்\r");
    EXPECT_EQ(withoutClosingBreak.getLineText(2), "இரண்டு");
    EXPECT_EQ(withoutClosingBreak.getLineText(3), "");
    EXPECT_EQ(withoutClosingBreak.getLineText(0), "");
    Parser withClosingBreak({token(TokenType::END_OF_FILE, "", 1)}, "முதல்\nஇரண்டு\n", "");
    EXPECT_EQ(withClosingBreak.getLineText(3), "");
    Parser imported({token(TokenType::END_OF_FILE, "", 1)}, "", "");
    EXPECT_EQ(imported.getLineText(1), "(சோர்ஸ் கோடு கிடைக்கவில்லை)");
}

// Only the identifier is passed in; the second token is the end token that the constructor adds.
TEST(ParserCursor, TokenListWithoutEndTokenGetsOne) {
    Parser parser({token(TokenType::IDENTIFIER, "அ", 4)}, "", "");
    ASSERT_EQ(parser.tokens.size(), 2u);
    EXPECT_EQ(parser.tokens.back().type, TokenType::END_OF_FILE);
}

// A widget has two root parts at different addresses; the slot moves must
// find the right one through the dynamic type.
TEST(ParserWidgetSlots, WidgetStandsAsItselfWhenWrittenAsAStatement) {
    Parser parser({token(TokenType::END_OF_FILE, "", 1)}, "", "");
    auto column = std::make_unique<ColumnNode>(StatementList{}, சீரமைப்பு_வகை::மையம்);
    // The raw pointer is taken before the move empties the owner, so the later comparisons can
    // prove that the same node travelled through both slots.
    WidgetNode* widget = column.get();
    std::unique_ptr<Statement> statement = parser.parseExpressionStatement(std::move(column));
    EXPECT_EQ(dynamic_cast<WidgetNode*>(statement.get()), widget);
    EXPECT_EQ(statement.get(), static_cast<Statement*>(widget));

    // The source slot is passed by reference and becomes null once the widget has moved. The
    // alignment check shows that the node's data came along.
    std::unique_ptr<Expression> back = intoExpressionSlot(statement);
    EXPECT_EQ(statement, nullptr);
    EXPECT_EQ(back.get(), static_cast<Expression*>(widget));
    EXPECT_EQ(dynamic_cast<ColumnNode*>(back.get())->alignment, சீரமைப்பு_வகை::மையம்);
}

// A refused move returns null and leaves the owner in place, so the caller can go on using the
// node it still holds.
TEST(ParserWidgetSlots, NonWidgetsKeepTheirSlot) {
    std::unique_ptr<Statement> statement = std::make_unique<PassStatement>();
    EXPECT_EQ(intoExpressionSlot(statement), nullptr);
    EXPECT_NE(statement, nullptr);
    std::unique_ptr<Expression> expression = std::make_unique<NumberLiteral>("1");
    EXPECT_EQ(intoStatementSlot(expression), nullptr);
    EXPECT_NE(expression, nullptr);
}

}  // namespace
