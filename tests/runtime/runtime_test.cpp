// The run-time helpers of runtime/, linked natively: registry, texts, lists and maps by their own contracts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tests/runtime/runtime_test_support.h"

namespace {
using namespace runtime_test;

// A registered list block holding the given dynamic values, with room for 8 more.
int64_t* list(std::vector<int64_t> const& elements) {
    // The size counts 64-bit words: one for the tag, one for the count, the elements and 8 spare.
    // A list of {1, 2} takes 12 words.
    auto* raw = static_cast<int64_t*>(std::malloc((elements.size() + 10) * sizeof(int64_t)));
    raw[0] = static_cast<int64_t>(TAMIL_LIST_TAG);
    raw[1] = static_cast<int64_t>(elements.size());
    for (size_t k = 0; k < elements.size(); ++k) raw[k + 2] = elements[k];
    // The entry packs the element room above the kind bits; tag and count words are not part of
    // that room. The last argument 1 replaces an entry that this address may already have.
    __tamil_reg_put(word(raw + 1), static_cast<int64_t>(elements.size() + 8) << TAMIL_KIND_BITS | TAMIL_LIST, 1);
    // Callers hold the address of the count, one word past the tag, so [0] is the count and [1]
    // the first element.
    return raw + 1;
}

// A registered empty map block. Room counts pairs of two words each, so map(2) allocates 6 words:
// tag, count and two pairs. calloc leaves the count at zero.
int64_t* map(int64_t room) {
    auto* raw = static_cast<int64_t*>(std::calloc(static_cast<size_t>(2 + 2 * room), sizeof(int64_t)));
    raw[0] = static_cast<int64_t>(TAMIL_MAP_TAG);
    __tamil_reg_put(word(raw + 1), room << TAMIL_KIND_BITS | TAMIL_MAP, 1);
    return raw + 1;
}

// Copies the text into a std::string, so that EXPECT_EQ compares bytes and not pointers.
std::string rendered(int64_t value) { return __tamil_value_text(value); }
}  // namespace

TEST(RuntimeRegistry, GrowsAndKeepsEveryEntryAndReplacesOnlyWhenAsked) {
    std::vector<int64_t> addresses;
    // Made-up addresses, 16 apart from 0x10000010 on; they serve only as numbers here and nothing
    // reads through them.
    for (int k = 1; k <= 5000; ++k) addresses.push_back(k * 16 + 0x10000000);
    // Each value is derived from its own address, so a lookup that lands on a neighbour's entry
    // fails the comparison. The lookups start only after the last insertion, so entries put in
    // early are checked once the registry is full.
    for (int64_t address : addresses) __tamil_reg_put(address, address << 4 | TAMIL_OTHER, 1);
    for (int64_t address : addresses) EXPECT_EQ(__tamil_reg_find(address), address << 4 | TAMIL_OTHER);
    // With a last argument of 0 an existing entry wins; with 1, below, the new value replaces it.
    __tamil_reg_put(addresses[0], TAMIL_TEXT, 0);
    EXPECT_EQ(__tamil_kind_of(addresses[0]), TAMIL_OTHER);
    __tamil_reg_put(addresses[0], TAMIL_TEXT, 1);
    EXPECT_EQ(__tamil_kind_of(addresses[0]), TAMIL_TEXT);
    // This number lies between two registered ones and was never put in: 0 is the answer for "no
    // entry".
    EXPECT_EQ(__tamil_reg_find(0x10000008), 0);
    EXPECT_EQ(__tamil_block_count(12345, TAMIL_LIST), 0);
}

TEST(RuntimeTexts, EmptyAndTabTextsAreTexts) {
    for (const char* bytes : {"", "\tx", "\nx", "abc"}) {
        char* t = text(bytes);
        // What makes these texts is their entry in the registry, so neither an empty text nor a
        // leading control byte may change the answer.
        EXPECT_TRUE(__tamil_is_text(word(t))) << bytes;
        EXPECT_EQ(rendered(word(t)), bytes);
    }
    EXPECT_EQ(rendered(-42), "-42");
}

TEST(RuntimeTexts, LongDecimalsAreWhole) {
    std::string digits = __tamil_double_text(1e70);
    // 1e70 has 71 digits before the point; the point and six decimals add 7. The double nearest to
    // 1e70 is not exactly a power of ten, so only the first two digits and the fraction are
    // compared.
    EXPECT_EQ(digits.size(), 71u + 7u);
    EXPECT_EQ(digits.substr(0, 2), "10");
    EXPECT_EQ(digits.substr(digits.size() - 7), ".000000");
    EXPECT_STREQ(__tamil_double_text(-0.25), "-0.250000");
    EXPECT_STREQ(__tamil_double_text(std::copysign(std::nan(""), -1.0)), "nan") << "whatever its sign bit";
}

TEST(RuntimeTexts, ComparisonByKind) {
    char* a = text("அ");
    char* b = text("ஆ");
    char* a2 = text("அ");
    EXPECT_EQ(__tamil_compare(word(a), 0, word(a2), 0), 0);
    // The two letters differ only in their last UTF-8 byte, 0x85 against 0x86, which puts the
    // first before the second.
    EXPECT_LT(__tamil_compare(word(a), 0, word(b), 0), 0);
    int64_t* one = list({1});
    int64_t* two = list({1});
    // Lists compare by identity: equal contents in two blocks are still unequal, while a list
    // equals itself. Texts and boxed decimals compare by value.
    EXPECT_NE(__tamil_compare(word(one), 1, word(two), 1), 0);
    EXPECT_EQ(__tamil_compare(word(one), 1, word(one), 1), 0);
    EXPECT_EQ(__tamil_compare(__tamil_box_decimal(1.5), 0, __tamil_box_decimal(1.5), 0), 0);
    EXPECT_GT(__tamil_compare(__tamil_box_decimal(2.5), 0, 2, 0), 0);
    EXPECT_LT(__tamil_compare(-3, 0, 2, 0), 0);
    // An unregistered pointer is a text the program made.
    char plain[] = "அ";
    EXPECT_EQ(__tamil_compare(word(plain), 1, word(a), 0), 0);
}

TEST(RuntimeTexts, AdditionJoinsTextsAndKeepsDecimals) {
    // The third argument marks the operands that are dynamic values: 3 is both, 1 only the left
    // one, 0 neither.
    EXPECT_EQ(rendered(__tamil_add(word(text("அ")), word(text("ஆ")), 3)), "அஆ");
    EXPECT_EQ(rendered(__tamil_add(word(text("x")), 5, 1)), "x5");
    EXPECT_EQ(rendered(__tamil_add(__tamil_box_decimal(1.5), 1, 1)), "2.500000");
    // Two plain numbers wrap around on overflow instead of failing.
    EXPECT_EQ(__tamil_add(INT64_MAX, 1, 0), INT64_MIN);
}

// A truth value kept as a dynamic value is itself: பொய் is false, it counts
// as 0 or 1 in arithmetic and comparison, prints as itself and joins as its word.
TEST(RuntimeDynamicValues, TruthValuesStayThemselves) {
    int64_t yes = __tamil_truth_value(1);
    int64_t no = __tamil_truth_value(0);
    EXPECT_EQ(__tamil_dynamic_kind(no), TAMIL_TRUTH);
    // The value is a non-zero address, so testing the word itself against zero would call it true.
    EXPECT_EQ(__tamil_truth(no), 0);
    EXPECT_EQ(__tamil_truth(yes), 1);
    EXPECT_EQ(__tamil_truth(word(text("பொய்"))), 1);  // a text that reads பொய் is a text
    EXPECT_EQ(__tamil_compare(no, 0, __tamil_truth_value(0), 0), 0);
    EXPECT_LT(__tamil_compare(no, 0, yes, 0), 0);
    EXPECT_EQ(__tamil_compare(yes, 0, 1, 0), 0);
    EXPECT_EQ(__tamil_add(yes, 1, TAMIL_LEFT_DYNAMIC), 2);
    EXPECT_EQ(__tamil_arithmetic_fits(no, 1, TAMIL_SUBTRACT, TAMIL_LEFT_DYNAMIC), 1);
    EXPECT_EQ(rendered(__tamil_add(word(text("a")), yes, 3)), "aமெய்");  // joined as its word
    EXPECT_STREQ(__tamil_value_text(no), "பொய்");
    // The word points at its own spelling, so it can be written out without being converted first.
    EXPECT_STREQ(reinterpret_cast<char const*>(no), "பொய்");  // what printing writes
    EXPECT_EQ(__tamil_dynamic_number(yes), 1.0);
}

// A number the program computed may equal a block's address by chance (a sum
// growing through the heap's range): only operands marked dynamic are looked up.
TEST(RuntimeTexts, ComputedNumbersAreNeverTakenForBlocks) {
    int64_t block = word(list({1}));
    int64_t textAddress = word(text("அ"));
    int64_t decimal = __tamil_box_decimal(2.5);
    // The same block on the left gives two answers: unmarked it is a plain number and fits, marked
    // it is looked up, found to be a list and refused.
    EXPECT_EQ(__tamil_arithmetic_fits(block, 1, TAMIL_ADD, TAMIL_RIGHT_DYNAMIC), 1);
    EXPECT_EQ(__tamil_arithmetic_fits(block, 1, TAMIL_ADD, TAMIL_LEFT_DYNAMIC), 0);
    EXPECT_EQ(__tamil_add(textAddress, 1, TAMIL_RIGHT_DYNAMIC), textAddress + 1);
    // The unmarked left operand is reduced as a number, giving the address less one and not 1.5.
    EXPECT_EQ(__tamil_arithmetic(TAMIL_SUBTRACT, decimal, 1, TAMIL_RIGHT_DYNAMIC), decimal - 1);
}

// Negation, complement and the bit operations on dynamic values: numbers and
// truth values (as 0 or 1) are taken, a decimal only by negation, texts and
// blocks by none; a refused value is never computed on as its address.
TEST(RuntimeDynamicValues, PrefixAndBitOperationsTakeNumbersOnly) {
    int64_t decimal = __tamil_box_decimal(2.5);
    int64_t yes = __tamil_truth_value(1);
    int64_t textAddress = word(text("அ"));
    int64_t block = word(list({1}));
    struct Case {
        int64_t operation;
        int64_t value;
        bool fits;
    } cases[] = {
        {TAMIL_NEGATE, 7, true},           {TAMIL_NEGATE, decimal, true},     {TAMIL_NEGATE, yes, true},
        {TAMIL_NEGATE, textAddress, false}, {TAMIL_NEGATE, block, false},     {TAMIL_COMPLEMENT, 7, true},
        {TAMIL_COMPLEMENT, yes, true},      {TAMIL_COMPLEMENT, decimal, false}, {TAMIL_COMPLEMENT, textAddress, false},
        {TAMIL_BIT_AND, decimal, false},    {TAMIL_SHIFT_LEFT, yes, true},     {TAMIL_BIT_XOR, block, false},
    };
    // The tested value is always the right operand, the one the prefix operations work on; the 6
    // on the left is a plain number that fits everywhere.
    for (Case const& c : cases)
        EXPECT_EQ(__tamil_arithmetic_fits(6, c.value, c.operation, TAMIL_RIGHT_DYNAMIC), c.fits)
            << c.operation << " " << c.value;
    EXPECT_EQ(__tamil_arithmetic(TAMIL_NEGATE, 0, 7, TAMIL_RIGHT_DYNAMIC), -7);
    // Negating a decimal yields another dynamic value, which has to be turned back into a number
    // before it can be compared with -2.5.
    EXPECT_EQ(__tamil_dynamic_number(__tamil_arithmetic(TAMIL_NEGATE, 0, decimal, TAMIL_RIGHT_DYNAMIC)), -2.5);
    EXPECT_EQ(__tamil_arithmetic(TAMIL_NEGATE, 0, yes, TAMIL_RIGHT_DYNAMIC), -1);
    EXPECT_EQ(__tamil_arithmetic(TAMIL_COMPLEMENT, 0, 7, TAMIL_RIGHT_DYNAMIC), -8);
    EXPECT_EQ(__tamil_arithmetic(TAMIL_COMPLEMENT, 0, yes, TAMIL_RIGHT_DYNAMIC), -2);
    // 65 modulo 64 is 1, so 1 becomes 2.
    EXPECT_EQ(__tamil_arithmetic(TAMIL_SHIFT_LEFT, 1, 65, TAMIL_RIGHT_DYNAMIC), 2);  // counted modulo the width
    // The right shift keeps the sign.
    EXPECT_EQ(__tamil_arithmetic(TAMIL_SHIFT_RIGHT, -8, 1, TAMIL_LEFT_DYNAMIC), -4);
    EXPECT_EQ(__tamil_arithmetic(TAMIL_BIT_OR, 12, yes, TAMIL_RIGHT_DYNAMIC), 13);
}

TEST(RuntimeTexts, ReplaceSplitSubstring) {
    std::string many(2000, 'a');
    // The result is five times as long as the input, so its size must follow from the number of
    // matches.
    EXPECT_EQ(std::string(__tamil_str_replace(many.c_str(), "a", "bbbbb")), std::string(10000, 'b'));
    // The search goes on after the inserted text; otherwise the new "aa" would be matched again
    // without end.
    EXPECT_STREQ(__tamil_str_replace("aXa", "a", "aa"), "aaXaa");
    // An empty search text matches nowhere and leaves the input as it was.
    EXPECT_STREQ(__tamil_str_replace("abc", "", "z"), "abc");
    EXPECT_STREQ(__tamil_str_replace("abab", "ab", ""), "");

    // Separators at the ends and side by side yield empty pieces: four commas make five pieces.
    int64_t* pieces = __tamil_str_split(",அ,,ஆ,", ",");
    EXPECT_EQ(rendered(word(pieces)), "[, அ, , ஆ, ]");
    int64_t* emptyText = __tamil_str_split("", ",");
    // Splitting an empty text gives one empty piece, not an empty list.
    EXPECT_EQ(emptyText[0], 1);
    EXPECT_STREQ(reinterpret_cast<char const*>(emptyText[1]), "");
    std::string longText;
    for (int k = 0; k < 2000; ++k) longText += "x,";
    int64_t* big = __tamil_str_split(longText.c_str(), ",");
    // 2000 separators leave one more, empty piece after the last comma.
    EXPECT_EQ(big[0], 2001);
    EXPECT_EQ(__tamil_block_count(word(big), TAMIL_LIST), 2001);

    // Positions count code points, neither bytes nor visible letters: 1 and 2 are the consonant
    // and its vowel sign.
    EXPECT_STREQ(__tamil_utf8_substr("தமிழ்", 1, 2), "மி");
    // A negative start is moved to 0 and the length stays 2, so the result is not cut to "a".
    EXPECT_STREQ(__tamil_utf8_substr("abc", -1, 2), "ab");
    EXPECT_STREQ(__tamil_utf8_substr("abc", 5, 2), "");
    // The last byte announces a three-byte letter that never comes; the copy must stop at the
    // terminator.
    EXPECT_STREQ(__tamil_utf8_substr("ab\xE0", 0, 9), "ab\xE0");
}

TEST(RuntimeLists, ReverseSortConcatPop) {
    int64_t* numbers = list({3, -1, 2, 2});
    // Sorting works in place and returns the same block, whereas concatenation below must return a
    // new one.
    EXPECT_EQ(__tamil_list_sort(numbers), numbers);
    EXPECT_EQ(rendered(word(numbers)), "[-1, 2, 2, 3]");
    EXPECT_EQ(rendered(word(__tamil_list_reverse(list({1, 2, 3, 4, 5})))), "[5, 4, 3, 2, 1]");
    int64_t* first = list({1, 2});
    int64_t* joined = __tamil_list_concat(first, list({3}));
    EXPECT_NE(joined, first);
    EXPECT_EQ(rendered(word(joined)), "[1, 2, 3]");
    EXPECT_EQ(__tamil_list_pop(joined), 3);
    // Popping an empty list answers 0.
    EXPECT_EQ(__tamil_list_pop(list({})), 0);
}

TEST(RuntimeLists, CyclesPrintAMarker) {
    int64_t* outer = list({1, 0});
    // Index 2 is the second element, as index 0 holds the count; the 0 placed there above is
    // overwritten by the list's own address.
    outer[2] = word(outer);
    EXPECT_EQ(rendered(word(outer)), "[1, [...]]");
    int64_t* m = map(4);
    EXPECT_EQ(__tamil_map_put(word(m), "self", word(m)), 0);
    EXPECT_EQ(__tamil_map_put(word(m), "l", word(outer)), 0);
    // The marker stands only where a block is met inside itself. The list is not yet being printed
    // when the map reaches it, so it is written out once more.
    EXPECT_EQ(rendered(word(m)), "{\"self\": {...}, \"l\": [1, [...]]}");
}

TEST(RuntimeMaps, KeysAreTextsByLettersAndAFullMapGrows) {
    int64_t* m = map(2);
    // An array has its own address, apart from the literal's, so the second put finds the key only
    // by its letters.
    char key[] = "சொல்";
    EXPECT_EQ(__tamil_map_put(word(m), key, 1), 0);
    EXPECT_EQ(__tamil_map_put(word(m), "சொல்", 2), 0);
    EXPECT_EQ(__tamil_map_get(word(m), "சொல்"), 2);
    EXPECT_EQ(__tamil_map_put(word(m), "b", 3), 0);
    // The third distinct key exceeds the room of 2, since the repeated key replaced its value and
    // took no new pair.
    EXPECT_EQ(__tamil_map_put(word(m), "c", 4), 0);
    EXPECT_EQ(__tamil_map_get(word(m), "c"), 4);
    // 77 is no map: the put reports 1 for refusal and the get answers 0.
    EXPECT_EQ(__tamil_map_put(77, "x", 1), 1);
    EXPECT_EQ(__tamil_map_get(77, "x"), 0);
}

TEST(RuntimeTexts, AppendGrowsOnlyItsOwnBuffer) {
    // The record names the buffer the variable owns; a text at another address is copied before it
    // grows.
    tamil_text_growth growth{nullptr, 0, 0};
    char const* literal = "அ";
    char* s = __tamil_text_append(const_cast<char*>(literal), "ஆ", &growth);
    EXPECT_STREQ(literal, "அ");  // a text it was given is copied, never written
    EXPECT_STREQ(s, "அஆ");
    for (int k = 0; k < 1000; ++k) s = __tamil_text_append(s, "x", &growth);
    // Each Tamil letter takes 3 bytes. The room must also hold the terminator, hence at least 1007
    // for 1006 bytes.
    EXPECT_EQ(std::strlen(s), 6u + 1000u);
    EXPECT_EQ(growth.length, 1006);
    EXPECT_GE(growth.room, 1007);
    s = __tamil_text_append(s, s, &growth);  // itself, across a move of the buffer
    EXPECT_EQ(std::strlen(s), 2012u);
    EXPECT_EQ(std::string(s, 1006), std::string(s + 1006));
    char other[] = "புதிது";
    char* fresh = __tamil_text_append(other, "!", &growth);
    EXPECT_NE(fresh, other);
    EXPECT_STREQ(fresh, "புதிது!");
    EXPECT_STREQ(other, "புதிது");
}

TEST(RuntimeTexts, AdoptingGivesBackOnlyTheVariablesOwnBuffer) {
    tamil_text_growth growth{nullptr, 0, 0};
    // A null text is appended to as if it were empty.
    char* own = __tamil_text_append(nullptr, "அ", &growth);
    char* fresh = __tamil_join(",", own);
    char* kept = __tamil_text_adopt(own, fresh, &growth);
    EXPECT_EQ(kept, fresh);
    EXPECT_EQ(__tamil_kind_of(word(own)), TAMIL_NONE);  // given back: no longer a text
    EXPECT_EQ(growth.buffer, fresh);
    // One byte for the comma and three for the letter.
    EXPECT_EQ(growth.length, 4);
    char* other = __tamil_join("x", "y");  // a text the variable never owned stays
    __tamil_text_adopt(other, __tamil_join("z", ""), &growth);
    EXPECT_EQ(__tamil_kind_of(word(other)), TAMIL_TEXT);
    EXPECT_STREQ(other, "xy");
}

TEST(RuntimeBlocks, OnlyABlocksOwnAddressHasItsKind) {
    // Five words: the count and four elements. The entry's room names only the four.
    int64_t* block = __tamil_new_value(5 * 8, 4 << TAMIL_KIND_BITS | TAMIL_LIST);
    ASSERT_NE(block, nullptr);
    block[0] = 0;
    EXPECT_EQ(block[-1], static_cast<int64_t>(TAMIL_LIST_TAG));
    EXPECT_EQ(__tamil_kind_of(word(block)), TAMIL_LIST);
    EXPECT_EQ(__tamil_reg_find(word(block)) >> TAMIL_KIND_BITS, 4);
    // Inside the block, beside it, or a number that only looks near: no kind.
    for (int64_t near : {word(block) + 8, word(block) + 1, word(block) - 8, word(block) + 16, int64_t{1} << 40})
        EXPECT_EQ(__tamil_kind_of(near), TAMIL_NONE) << near;
    char* t = __tamil_new_text(10);
    EXPECT_EQ(__tamil_kind_of(word(t)), TAMIL_TEXT);
    __tamil_free_value(word(t));
    EXPECT_EQ(__tamil_kind_of(word(t)), TAMIL_NONE);
    EXPECT_EQ(__tamil_new_text(10), t);  // its size class gives it out again
}

TEST(RuntimeBlocks, ABlocksRoomEndsBeforeTheNextBlockOfAnySize) {
    // Large blocks start at an offset inside their slot; the room must count it.
    for (int64_t bytes : {int64_t{10}, int64_t{5000}, int64_t{9000}, int64_t{20000}, int64_t{49000}, int64_t{300000}}) {
        char* first = __tamil_new_text(bytes);
        char* second = __tamil_new_text(bytes);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        int64_t const room = __tamil_value_room(word(first));
        EXPECT_GE(room, bytes) << bytes;
        // Nothing promises that the second block lies higher, so the bound is checked only when it
        // does.
        if (second > first) {
            EXPECT_LE(first + room, second - 24) << bytes;  // the next block's header stays whole
        }
    }
}

TEST(RuntimeBlocks, AMovedListIsFollowedByEveryHolder) {
    int64_t* first = __tamil_new_value(3 * 8, 2 << TAMIL_KIND_BITS | TAMIL_LIST);
    first[0] = 0;
    __tamil_new_text(8);  // a block after it: the list cannot grow where it lies
    int64_t* now = first;
    // The append may move the list, so its result is kept in `now`, while `first` stays at the old
    // address on purpose for the checks below.
    for (int64_t k = 0; k < 100; ++k) now = __tamil_list_append(now, k, 0);
    EXPECT_NE(now, first);
    EXPECT_EQ(__tamil_current_address(word(first)), word(now));
    EXPECT_EQ(__tamil_block_count(word(first), TAMIL_LIST), 100);
    // Index 0 is the count, so index 100 is the hundredth element, whose value is 99.
    EXPECT_EQ(__tamil_block_at(word(first), TAMIL_LIST)[100], 99);
    EXPECT_EQ(__tamil_kind_of(word(first)), TAMIL_LIST);
    EXPECT_EQ(__tamil_compare(word(first), 0, word(now), 0), 0);
    __tamil_list_append(first, 100, 0);  // through the old address
    EXPECT_EQ(__tamil_length(word(now), 0), 101);
    EXPECT_EQ(*__tamil_block_at(word(first), TAMIL_MAP), 0);  // no map there: an empty list answers
    // A map with room for no pair, only its count. The 40 stores must make it grow while `map`
    // keeps the first address throughout.
    int64_t map = word(__tamil_new_value(8, 0 << TAMIL_KIND_BITS | TAMIL_MAP));
    reinterpret_cast<int64_t*>(map)[0] = 0;
    for (int k = 0; k < 40; ++k) __tamil_map_store(map, __tamil_integer_text(k), k, 0);
    EXPECT_EQ(__tamil_length(map, 0), 40);
    EXPECT_EQ(__tamil_map_get(map, "39"), 39);
}
