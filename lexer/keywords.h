// The language's vocabulary as the lexer sees it: word classification and the typo list.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexer/token.h"

// The kind of a completed word: a reserved word, an operator word, a web or
// animation word, or an identifier when no rule takes it.
TokenType lookupKeywordKind(std::string_view word);

// The kind of a word, and whether the word is the start of a longer keyword
// (so that a blank after it may have split that keyword), in one lookup.
struct WordClass {
    TokenType kind;
    bool startsLongerKeyword;
};
WordClass classifyWord(std::string_view word);

// Every (word, kind) row of the literal words and the six tables, overridden
// rows included, so that checks can hold the tables against the kinds.
std::vector<std::pair<std::string, TokenType>> keywordRows();

// The reserved words that identifiers are compared with to catch typing errors.
const std::vector<std::string>& typoCheckKeywords();

// True when one insertion, deletion or replacement of a character (a code
// point) turns one word into the other.
bool wordsOneEditApart(std::string_view a, std::string_view b);

// Vocabulary words spelled with Grantha letters, which the letter check lets through.
bool isGranthaVocabularyWord(std::string_view word);
