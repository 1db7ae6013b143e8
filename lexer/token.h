// The unit the lexer hands to the parser: a kind, the lexeme and its source line.
#pragma once

#include <cstdint>
#include <string>

// The kind numbers are a contract with every parser: code tests them by value
// and by ranges (the web words 19-101, the animation words 102-129), so each
// named kind keeps its number. The web and animation kinds have no names; they
// are written as TokenType(number) next to their word.
enum class TokenType : int32_t {
    KEYWORD = 0,
    IDENTIFIER = 1,
    NUMBER = 2,
    STRING = 3,
    CHAR = 4,
    BOOLEAN = 5,
    PRIVATE = 6,
    PERCENTAGE = 7,
    OPERATOR = 8,
    LPAREN = 9,
    RPAREN = 10,
    COLON = 11,
    QUESTION = 12,
    MEMBER_ACCESS = 13,
    DOT = 14,
    LBRACKET = 15,
    RBRACKET = 16,
    LBRACE = 17,
    RBRACE = 18,
    // 19 to 101: web and user-interface words; 102 to 129: animation words.
    INDENT = 130,
    DEDENT = 131,
    // 132 is never produced.
    BITWISE_NOT = 133,
    ASSIGN_OP = 134,
    INCREMENT_WORD = 135,
    DECREMENT_WORD = 136,
    COMPOUND_ASSIGN = 137,
    POSTFIX_INCREMENT = 138,
    POSITIVE_WORD = 139,
    NEGATIVE_WORD = 140,
    NEWLINE = 141,
    COMMA = 142,
    ASSIGN = 143,
    ERROR = 144,
    STAR = 145,
    END_OF_FILE = 146,
};

// The kind with a given number, for the unnamed web and animation kinds.
constexpr TokenType tokenKind(int number) { return static_cast<TokenType>(number); }
constexpr int kindNumber(TokenType type) { return static_cast<int>(type); }

struct Token {
    TokenType type = TokenType::END_OF_FILE;
    std::string text;
    int32_t line = 1;
};
