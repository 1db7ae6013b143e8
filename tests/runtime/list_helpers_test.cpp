// The list, map and text helpers' edge cases: ordering, growth, removal, length, and the texts' empty patterns.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "runtime/runtime.h"
#include "tests/runtime/runtime_test_support.h"

namespace {
using namespace runtime_test;

// A registered list block holding the given dynamic values, with room for exactly `room` elements.
int64_t* list(std::vector<int64_t> const& elements, size_t room) {
    auto* raw = static_cast<int64_t*>(std::calloc(room + 2, sizeof(int64_t)));
    raw[0] = static_cast<int64_t>(TAMIL_LIST_TAG);
    raw[1] = static_cast<int64_t>(elements.size());
    for (size_t k = 0; k < elements.size(); ++k) raw[k + 2] = elements[k];
    __tamil_reg_put(word(raw + 1), static_cast<int64_t>(room) << TAMIL_KIND_BITS | TAMIL_LIST, 1);
    return raw + 1;
}
int64_t* list(std::vector<int64_t> const& elements) { return list(elements, elements.size() + 8); }

int64_t* map(int64_t room) {
    auto* raw = static_cast<int64_t*>(std::calloc(static_cast<size_t>(2 + 2 * room), sizeof(int64_t)));
    raw[0] = static_cast<int64_t>(TAMIL_MAP_TAG);
    __tamil_reg_put(word(raw + 1), room << TAMIL_KIND_BITS | TAMIL_MAP, 1);
    return raw + 1;
}

std::string rendered(int64_t const* block) { return __tamil_value_text(word(block)); }
}  // namespace

TEST(RuntimeSort, OrdersEachKindByItsValue) {
    // Texts made in the reverse of their letters' order, so that address order would be wrong.
    std::vector<int64_t> texts;
    for (const char* letters : {"வாழை", "மா", "பலா", "அன்னாசி", "மா"}) texts.push_back(word(text(letters)));
    struct Case {
        const char* what;
        std::vector<int64_t> elements;
        const char* sorted;
    };
    const Case cases[] = {
        {"signed numbers", {3, -1, 2, 0, -5, 5}, "[-5, -1, 0, 2, 3, 5]"},
        {"texts by their letters", texts, "[அன்னாசி, பலா, மா, மா, வாழை]"},
        {"decimals among integers", {__tamil_box_decimal(2.5), 3, -1, __tamil_box_decimal(-1.5)},
         "[-1.500000, -1, 2.500000, 3]"},
        {"numbers before texts", {word(text("அ")), 7, word(text("ஆ")), -2}, "[-2, 7, அ, ஆ]"},
        {"empty", {}, "[]"},
        {"one", {42}, "[42]"},
    };
    for (Case const& c : cases) {
        int64_t* l = list(c.elements);
        EXPECT_EQ(__tamil_list_sort(l), l) << c.what;
        EXPECT_EQ(rendered(l), c.sorted) << c.what;
    }
}

TEST(RuntimeSort, EqualTextsKeepTheirOrderAndLongListsSort) {
    char* first = text("மா");
    char* second = text("மா");
    int64_t* l = list({word(second), word(text("அ")), word(first)});
    __tamil_list_sort(l);
    EXPECT_EQ(l[2], word(second));
    EXPECT_EQ(l[3], word(first));

    std::vector<int64_t> descending;
    for (int64_t k = 5000; k > 0; --k) descending.push_back(k);
    int64_t* big = list(descending);
    __tamil_list_sort(big);
    for (int64_t k = 1; k <= 5000; ++k) ASSERT_EQ(big[k], k);
}

TEST(RuntimeLists, ValuesThatAreNoListsAreLeftAlone) {
    int64_t number = 12345;
    auto* notAList = reinterpret_cast<int64_t*>(static_cast<intptr_t>(number));
    EXPECT_EQ(__tamil_list_sort(notAList), notAList);
    EXPECT_EQ(__tamil_list_reverse(notAList), notAList);
    EXPECT_EQ(__tamil_list_pop(notAList), 0);
    EXPECT_EQ(__tamil_list_append(notAList, 1, 1), nullptr);
    __tamil_list_remove(notAList, 0);
    EXPECT_EQ(rendered(__tamil_list_concat(notAList, list({1}))), "[1]");
    EXPECT_EQ(__tamil_list_pop(list({})), 0);
}

TEST(RuntimeLists, AFullListMovesAndEveryHolderFollows) {
    int64_t* roomy = list({1}, 4);
    EXPECT_EQ(__tamil_list_append(roomy, 2, 0), roomy);
    EXPECT_EQ(rendered(roomy), "[1, 2]");

    int64_t* full = list({1, 2}, 2);
    __tamil_new_text(8);  // a block after it: the list cannot grow where it lies
    int64_t* moved = __tamil_list_append(full, 3, 0);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, full);
    EXPECT_EQ(rendered(moved), "[1, 2, 3]");
    EXPECT_EQ(rendered(full), "[1, 2, 3]");  // the old address leads to the new block
    EXPECT_EQ(__tamil_list_append(full, 4, 0), moved);
    EXPECT_EQ(rendered(moved), "[1, 2, 3, 4]");
    EXPECT_EQ(__tamil_reg_find(word(moved)) >> TAMIL_KIND_BITS, 4);
    EXPECT_EQ(static_cast<uint64_t>(moved[-1]), TAMIL_LIST_TAG);

    int64_t* grown = list({}, 1);
    for (int64_t k = 0; k < 3000; ++k) grown = __tamil_list_append(grown, k, 1);
    EXPECT_EQ(__tamil_length(word(grown), 1), 3000);
    EXPECT_EQ(grown[3000], 2999);
}

// Growth where the list lies, and a move that gives the old block's pages back
// (natively) while its header still leads every holder to the new block.
TEST(RuntimeLists, TheLastBlockGrowsWhereItLiesAndAMovedOneGivesItsPagesBack) {
    auto* alone = __tamil_new_value(2 * 8, 1 << TAMIL_KIND_BITS | TAMIL_LIST);
    alone[0] = 0;
    int64_t* grown = alone;
    for (int64_t k = 0; k < 5000; ++k) grown = __tamil_list_append(grown, k, 0);
    EXPECT_EQ(grown, alone);  // nothing was carved after it: no element moved
    EXPECT_EQ(grown[5000], 4999);

    __tamil_new_text(8);
    int64_t* moved = alone;
    int64_t count = 5000;
    while (moved == alone && count < 100000) moved = __tamil_list_append(alone, count++, 0);
    ASSERT_NE(moved, alone);
    EXPECT_EQ(__tamil_block_count(word(alone), TAMIL_LIST), count);
    EXPECT_EQ(__tamil_block_at(word(alone), TAMIL_LIST)[4001], 4000);
    EXPECT_EQ(rendered(alone), rendered(moved));
    long const page = sysconf(_SC_PAGESIZE);
    auto const from = (reinterpret_cast<uintptr_t>(alone) + 8 + page - 1) / page * page;
    unsigned char resident = 1;
    ASSERT_EQ(mincore(reinterpret_cast<void*>(from), static_cast<size_t>(page), &resident), 0);
    EXPECT_EQ(resident & 1, 0) << "the old block's pages are still held";
}

TEST(RuntimeLists, RemovalShiftsTheRestAndIgnoresIndexesOutside) {
    struct Case {
        int64_t index;
        const char* left;
    };
    const Case cases[] = {{0, "[2, 3]"}, {1, "[1, 3]"}, {2, "[1, 2]"}, {3, "[1, 2, 3]"}, {-1, "[1, 2, 3]"}};
    for (Case const& c : cases) {
        int64_t* l = list({1, 2, 3});
        __tamil_list_remove(l, c.index);
        EXPECT_EQ(rendered(l), c.left) << c.index;
    }
}

TEST(RuntimeLists, LengthByWhatTheValueIs) {
    int64_t* m = map(4);
    __tamil_map_put(word(m), "a", 1);
    char plain[] = "தமிழ்";  // never entered: a text the program made
    struct Case {
        const char* what;
        int64_t value;
        int64_t isPointer;
        int64_t length;
    };
    const Case cases[] = {
        {"list", word(list({1, 2, 3})), 0, 3},
        {"map", word(m), 0, 1},
        {"entered text", word(text("அ")), 0, 3},
        {"unentered pointer", word(plain), 1, 15},
        {"number", 5000000, 0, 0},
        {"decimal", __tamil_box_decimal(1.5), 0, 0},
    };
    for (Case const& c : cases) EXPECT_EQ(__tamil_length(c.value, c.isPointer), c.length) << c.what;
}

TEST(RuntimeMaps, ANewKeyOnAFullMapMovesAndEveryHolderFollows) {
    int64_t* m = map(1);
    EXPECT_EQ(__tamil_map_store(word(m), "a", 1, 0), word(m));
    EXPECT_EQ(__tamil_map_store(word(m), "a", 2, 0), word(m));  // an existing key needs no room
    int64_t moved = __tamil_map_store(word(m), "b", 3, 0);
    ASSERT_NE(moved, 0);
    EXPECT_NE(moved, word(m));
    EXPECT_EQ(__tamil_value_text(moved), std::string("{\"a\": 2, \"b\": 3}"));
    EXPECT_EQ(rendered(m), "{\"a\": 2, \"b\": 3}");
    EXPECT_EQ(__tamil_map_get(word(m), "b"), 3);
    EXPECT_EQ(__tamil_map_store(77, "x", 1, 1), 0);
}

TEST(RuntimeTexts, EmptyPatternsAndSeparatorsEnd) {
    struct Replace {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* result;
    };
    const Replace replaces[] = {
        {"abc", "", "z", "abc"},      // an empty pattern: an unchanged copy
        {"", "", "z", ""},
        {"abc", "x", "y", "abc"},     // nothing found: a copy
        {"aaa", "a", "ba", "bababa"}, // what a replacement brings in is not searched again
        {"தமிழ் தமிழ்", "மி", "", "தழ் தழ்"},
    };
    for (Replace const& r : replaces) {
        char* result = __tamil_str_replace(r.text, r.pattern, r.replacement);
        EXPECT_STREQ(result, r.result) << r.text << " / " << r.pattern;
        EXPECT_NE(result, r.text);
    }
    struct Split {
        const char* text;
        const char* separator;
        const char* pieces;
    };
    const Split splits[] = {
        {"a,b", "", "[a,b]"},  // an empty separator: the whole text as one piece
        {"", "", "[]"},
        {"அ, ஆ, இ", ", ", "[அ, ஆ, இ]"},
        {"அஆஅ", "அ", "[, ஆ, ]"},
        {"a,,b", ",", "[a, , b]"},
    };
    for (Split const& s : splits) {
        int64_t* pieces = __tamil_str_split(s.text, s.separator);
        EXPECT_EQ(__tamil_value_text(word(pieces)), std::string(s.pieces)) << s.text << " / " << s.separator;
    }
    EXPECT_EQ(__tamil_str_split("", "")[0], 1);
}

TEST(RuntimeTexts, SubstringsCountTamilCodePoints) {
    struct Case {
        const char* text;
        int64_t start;
        int64_t count;
        const char* result;
    };
    const Case cases[] = {
        {"தமிழ்", 0, 1, "த"}, {"தமிழ்", 2, 1, "ி"}, {"தமிழ்", 3, 9, "ழ்"},
        {"தமிழ்", 0, 0, ""},  {"தமிழ்", 1, -2, ""}, {"தமிழ்", 9, 1, ""},
    };
    for (Case const& c : cases) EXPECT_STREQ(__tamil_utf8_substr(c.text, c.start, c.count), c.result) << c.start;
}

// Past a few pairs a map is searched through its key index; it must answer as the pairs in order would.
TEST(RuntimeMaps, LargeMapsFindTheFirstEqualKeyAsThePairsDo) {
    int64_t* m = map(4096);
    std::vector<std::string> keys;
    for (int k = 0; k < 3000; ++k) keys.push_back("சொல்" + std::to_string(k));
    for (int k = 0; k < 3000; ++k) ASSERT_EQ(__tamil_map_put(word(m), keys[k].c_str(), k), 0);
    for (int k = 0; k < 3000; k += 7) ASSERT_EQ(__tamil_map_get(word(m), keys[k].c_str()), k);
    EXPECT_EQ(__tamil_map_get(word(m), "இல்லை"), 0);
    // Pairs written behind the index's back (as a literal writes them) are found too; a later equal key never wins.
    m[2 * m[0] + 1] = word("duplicate");
    m[2 * m[0] + 2] = 1;
    m[2 * m[0] + 3] = word("duplicate");
    m[2 * m[0] + 4] = 2;
    m[0] += 2;
    EXPECT_EQ(__tamil_map_get(word(m), "duplicate"), 1);
    EXPECT_EQ(__tamil_map_store(word(m), "duplicate", 5, 0), word(m));
    EXPECT_EQ(m[2 * 3000 + 2], 5);
    EXPECT_EQ(m[2 * 3001 + 2], 2);
    EXPECT_EQ(__tamil_map_get(word(m), keys[2999].c_str()), 2999);
}
