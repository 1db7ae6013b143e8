// Keyword tables: the fixed chain of literal words, the six keyword tables and the lookup order.
#include "lexer/keywords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace {

using WordKinds = std::initializer_list<std::pair<const char*, TokenType>>;
using KeywordTable = std::unordered_map<std::string, TokenType>;

// Each table is filled from its list; a repeated word keeps its first kind.
KeywordTable makeTable(WordKinds pairs) {
    KeywordTable table;
    // emplace leaves an existing entry untouched, so the table can end up smaller than its list:
    // WEB_KEYWORDS names "பங்கு" twice and holds it once.
    for (const auto& [word, kind] : pairs) table.emplace(word, kind);
    return table;
}

// Words decided before any table is consulted, in the order they are compared.
const WordKinds LITERAL_WORDS = {
    {"அச்சிடு", TokenType::KEYWORD}, {"சுற்று", TokenType::KEYWORD}, {"காத்திரு", TokenType::KEYWORD},
    {"இப்போதுநேரம்", TokenType::KEYWORD}, {"தேர்வு", TokenType::KEYWORD}, {"நிலை", TokenType::KEYWORD},
    {"மற்றவை", TokenType::KEYWORD}, {"ஒவ்வொன்றாக", TokenType::KEYWORD}, {"இல்", TokenType::KEYWORD},
    {"வரம்பு", TokenType::KEYWORD}, {"நிறுத்து", TokenType::KEYWORD}, {"தொடர்", TokenType::KEYWORD},
    {"வகை", TokenType::KEYWORD}, {"விடு", TokenType::KEYWORD}, {"ரகசிய", TokenType::PRIVATE},
    {"ரகசியம்", TokenType::PRIVATE}, {"பொது", TokenType::KEYWORD}, {"முயற்சி", TokenType::KEYWORD},
    {"பிடி", TokenType::KEYWORD}, {"வடிவமைப்பு", TokenType::KEYWORD}, {"கட்டமைப்பு", TokenType::KEYWORD},
    {"செயல்", TokenType::KEYWORD}, {"மாற்று", TokenType::KEYWORD}, {"திரும்பு", TokenType::KEYWORD},
    {"வினை", TokenType::KEYWORD}, {"நூஇறக்கி", TokenType::KEYWORD}, {"புதுப்பி", TokenType::REFRESH},
    {"சுட்டி_மேல்", TokenType::ANIMATION_STATE}, {"மூலம்", TokenType::KEYWORD}, {"பிரி", TokenType::KEYWORD},
    {"தேடு", TokenType::KEYWORD}, {"பகுதி", TokenType::KEYWORD}, {"சரம்", TokenType::KEYWORD},
    {"தசமம்", TokenType::KEYWORD}, {"முழுமை", TokenType::KEYWORD}, {"முழுமையாக்கு", TokenType::KEYWORD},
    {"மேல்முழுமை", TokenType::KEYWORD}, {"கீழ்முழுமை", TokenType::KEYWORD}, {"குறைந்தபட்சம்", TokenType::KEYWORD},
    {"குறைந்தது", TokenType::KEYWORD}, {"அதிகபட்சம்", TokenType::KEYWORD}, {"கூடியது", TokenType::KEYWORD},
    {"சீரற்ற_எண்", TokenType::KEYWORD}, {"வாய்ப்பு_எண்", TokenType::KEYWORD}, {"அதிர்ஷ்ட_எண்", TokenType::KEYWORD},
    {"உள்ளீடு", TokenType::KEYWORD}, {"கேள்", TokenType::KEYWORD}, {"வெளியேறு", TokenType::KEYWORD},
    {"சூழ்நிலை", TokenType::KEYWORD}, {"சுற்றுச்சூழல்", TokenType::KEYWORD}, {"கட்டளை", TokenType::KEYWORD},
    {"இயக்கு", TokenType::KEYWORD}, {"தூங்கு", TokenType::KEYWORD}, {"தூங்கு_மில்லி", TokenType::KEYWORD},
    {"கோப்பு_எழுது", TokenType::KEYWORD}, {"கோப்பு_படி", TokenType::KEYWORD}, {"கோப்பு_சேர்", TokenType::KEYWORD},
    {"கோப்பு_அழி", TokenType::KEYWORD}, {"கோப்பு_உள்ளதா", TokenType::KEYWORD}, {"கோப்பு_அளவு", TokenType::KEYWORD},
    {"கோப்பு_பெயர்மாற்று", TokenType::KEYWORD}, {"கோப்பு_நகல்", TokenType::KEYWORD},
    {"கோப்பகம்_உருவாக்கு", TokenType::KEYWORD}, {"கோப்பகம்_நீக்கு", TokenType::KEYWORD},
    {"தற்போதைய_பாதை", TokenType::KEYWORD}, {"தலைகீழ்", TokenType::KEYWORD}, {"வரிசைப்படுத்து", TokenType::KEYWORD},
    {"இணை", TokenType::KEYWORD}, {"கடைசி_நீக்கு", TokenType::KEYWORD}, {"எதிர்இருமை", TokenType::BITWISE_NOT},
    {"மெய்", TokenType::BOOLEAN}, {"பொய்", TokenType::BOOLEAN}, {"உரைசீரமைப்பு", TokenType::IDENTIFIER},
    {"அடையாளம்", TokenType::IDENTIFIER}, {"மிகை", TokenType::POSITIVE_WORD}, {"குறை", TokenType::NEGATIVE_WORD},
};

// Two words here also stand in INC_DEC_KEYWORDS. This table is consulted first, so "ஒன்றுசேர்" and
// "ஒன்றுகழி" classify as COMPOUND_ASSIGN. "இணை" is decided even earlier, as a KEYWORD among the
// literal words. Moving a row or reordering the tables changes such results.
const KeywordTable OPERATOR_KEYWORDS = makeTable({
    {"கூட்டு", TokenType::OPERATOR}, {"கழி", TokenType::OPERATOR}, {"பெருக்கு", TokenType::OPERATOR},
    {"வகு", TokenType::OPERATOR}, {"மீதி", TokenType::OPERATOR}, {"சமம்", TokenType::OPERATOR},
    {"சமமில்லை", TokenType::OPERATOR}, {"பெரிது", TokenType::OPERATOR}, {"சிறிது", TokenType::OPERATOR},
    {"பெரிதுசமம்", TokenType::OPERATOR}, {"சிறிதுசமம்", TokenType::OPERATOR}, {"மற்றும்", TokenType::OPERATOR},
    {"அல்லது", TokenType::OPERATOR}, {"இணை", TokenType::OPERATOR}, {"பெருக்குஇருமை", TokenType::OPERATOR},
    {"கூட்டுஇருமை", TokenType::OPERATOR}, {"வேறுஇருமை", TokenType::OPERATOR}, {"இடதுஇருமை", TokenType::OPERATOR},
    {"வலதுஇருமை", TokenType::OPERATOR}, {"ஒன்றுசேர்", TokenType::COMPOUND_ASSIGN},
    {"ஒன்றுகழி", TokenType::COMPOUND_ASSIGN},
});

// Several of these words begin with an operator word: "வகு" is an OPERATOR and also the start of
// "வகுசேர்", so classifying "வகு" gives OPERATOR together with startsLongerKeyword set.
const KeywordTable ASSIGN_KEYWORDS = makeTable({
    {"கூட்டிசேர்", TokenType::COMPOUND_ASSIGN}, {"கழிசேர்", TokenType::COMPOUND_ASSIGN},
    {"பெருக்குசேர்", TokenType::COMPOUND_ASSIGN}, {"வகுசேர்", TokenType::COMPOUND_ASSIGN},
    {"மீதிசேர்", TokenType::COMPOUND_ASSIGN}, {"பெஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"கூட்டுஇசேர்", TokenType::COMPOUND_ASSIGN}, {"வேஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"இடதுஇசேர்", TokenType::COMPOUND_ASSIGN}, {"வலதுஇசேர்", TokenType::COMPOUND_ASSIGN},
});

const KeywordTable INC_DEC_KEYWORDS = makeTable({
    {"ஒன்றுசேர்", TokenType::INCREMENT_WORD}, {"ஒன்றுகழி", TokenType::DECREMENT_WORD},
});

// "இல்லை" is a keyword of its own and the start of "இல்லைஎனில்", so it classifies as KEYWORD with
// startsLongerKeyword set; that flag is what lets a blank inside the longer word be noticed.
const KeywordTable IF_KEYWORDS = makeTable({
    {"எனில்", TokenType::KEYWORD}, {"இல்லைஎனில்", TokenType::KEYWORD}, {"இல்லை", TokenType::KEYWORD},
});

// Rows here lose to the literal words: "மூலம்" stays KEYWORD, not FONT, and "உரைசீரமைப்பு" stays
// IDENTIFIER, not STYLE. They win over the animation table, so "நிறம்" is BACKGROUND. A row of
// kind IDENTIFIER gives the same kind as a miss, but it still blocks rows for that word in later
// tables.
const KeywordTable WEB_KEYWORDS = makeTable({
    {"அடையாளம்", TokenType::IDENTIFIER}, {"உருளும்பட்டை", TokenType::IDENTIFIER},
    {"கிஉருளும்பட்டை", TokenType::IDENTIFIER}, {"கடவுமறை", TokenType::IDENTIFIER}, {"வலைதளம்", TokenType::WEB_APP},
    {"தரவுத்தளமேலாண்மை", TokenType::DATABASE_MANAGER}, {"பயர்பேசு_அமைப்பு", TokenType::FIREBASE_SETUP},
    {"தலைமை", TokenType::WEB_HEADER}, {"குமரி", TokenType::WEB_BODY}, {"வரையறை", TokenType::WEB_DEFINITIONS},
    {"நெடுவரிசை", TokenType::COLUMN}, {"கிடைவரிசை", TokenType::ROW}, {"அடுக்கி", TokenType::STACK},
    {"பட்டியல்_காட்சி", TokenType::LIST_VIEW}, {"கட்டம்_காட்சி", TokenType::GRID_VIEW},
    {"குறுக்கு_எண்ணிக்கை", TokenType::CROSS_AXIS_COUNT}, {"பெட்டி", TokenType::BOX},
    {"உள்_இவெ", TokenType::PADDING}, {"இவெ", TokenType::SIZED_BOX}, {"உயரம்", TokenType::HEIGHT},
    {"அளவு", TokenType::HEIGHT}, {"அகலம்", TokenType::WIDTH}, {"உரை", TokenType::TEXT},
    {"பொத்தான்", TokenType::BUTTON}, {"பாணி", TokenType::STYLE}, {"உரைபாணி", TokenType::STYLE},
    {"தடிமன்", TokenType::STYLE}, {"உரைசீரமைப்பு", TokenType::STYLE}, {"அடிக்குறிப்பு", TokenType::STYLE},
    {"பொ_பாணி", TokenType::BUTTON_STYLE}, {"பொபின்னணி", TokenType::BUTTON_BACKGROUND},
    {"எழுத்து_நிறம்", TokenType::TEXT_COLOUR}, {"வளைவு", TokenType::CORNER_RADIUS}, {"நிழல்", TokenType::SHADOW},
    {"அழுத்தினால்", TokenType::ON_PRESS}, {"உரைபொத்தான்", TokenType::TEXT_BUTTON},
    {"உரைபொ_பாணி", TokenType::TEXT_BUTTON_STYLE}, {"தேர்வுபெட்டி", TokenType::CHECKBOX},
    {"மாற்றி", TokenType::TOGGLE}, {"வட்டத்தேர்வு", TokenType::RADIO_BUTTON}, {"அளவி", TokenType::SLIDER},
    {"கீழ்வரி", TokenType::LOWER_LINE}, {"படம்", TokenType::IMAGE}, {"மூலம்", TokenType::FONT},
    {"எழுத்துரு", TokenType::FONT}, {"பெட்டி_பாணி", TokenType::BOX_STYLE},
    {"பெட்டிபின்னணி", TokenType::BOX_BACKGROUND}, {"பின்னணி", TokenType::BACKGROUND},
    {"நிறம்", TokenType::BACKGROUND}, {"விகிதம்", TokenType::ASPECT_RATIO}, {"விரிவாக்கம்", TokenType::EXPANDED},
    {"நெகிழ்வு", TokenType::FLEXIBLE}, {"வெற்றிடம்", TokenType::SPACER}, {"பங்கு", TokenType::FLEX_SHARE},
    {"வட்டபடம்", TokenType::CIRCLE_IMAGE}, {"கரை_நிறம்", TokenType::BORDER_COLOUR},
    {"கரை_அளவு", TokenType::BORDER_WIDTH}, {"எச்சரிக்கை", TokenType::ALERT}, {"அடிப்பகுதி", TokenType::BOTTOM_BAR},
    {"அடி_உருப்படி", TokenType::BOTTOM_BAR_ITEM}, {"அடிப்பகுதிதேர்வு", TokenType::BOTTOM_BAR_SELECTION},
    {"தேர்வு_நிறம்", TokenType::SELECTED_COLOUR}, {"தேர்வற்ற_நிறம்", TokenType::UNSELECTED_COLOUR},
    {"தத்தல்", TokenType::TAB_BAR}, {"தத்தல்_உருப்படி", TokenType::TAB_ITEM},
    {"தத்தல்_தேர்வு", TokenType::TAB_SELECTION}, {"பக்கம்", TokenType::PAGE}, {"செல்க", TokenType::GO_TO},
    {"தலைப்பு", TokenType::TITLE}, {"உரைபெட்டி", TokenType::TEXT_FIELD}, {"குறிப்பு", TokenType::HINT},
    {"பின்னணிபடம்", TokenType::BACKGROUND_IMAGE}, {"பின்னணிகாணொளி", TokenType::BACKGROUND_VIDEO},
    {"அறிவிப்பு_பட்டை", TokenType::NOTICE_BAR}, {"அட்டை", TokenType::CARD}, {"அட்டை_பாணி", TokenType::CARD_STYLE},
    {"பட்டியல்_உருப்படி", TokenType::LIST_ITEM}, {"எலிவேஷன்", TokenType::ELEVATION},
    {"தேடுபொறி", TokenType::SEARCH_BAR}, {"தேடல்_பட்டை", TokenType::SEARCH_BAR},
    {"தேடல்_குறிப்பு", TokenType::SEARCH_HINT}, {"தேடல்_படம்", TokenType::SEARCH_ICON},
    {"தேடல்_சின்னம்", TokenType::SEARCH_ICON}, {"அழி_படம்", TokenType::CLEAR_ICON},
    {"அழிக்கும்_சின்னம்", TokenType::CLEAR_ICON}, {"தேடுபொறி_பாணி", TokenType::SEARCH_STYLE},
    {"தேடல்_பாணி", TokenType::SEARCH_STYLE}, {"வில்லை", TokenType::BADGE}, {"பேட்ஜ்", TokenType::BADGE},
    {"வில்லை_பாணி", TokenType::BADGE_STYLE}, {"எச்சரிக்கை_பாணி", TokenType::ALERT_STYLE},
    {"களப்பின்னணி", TokenType::FIELD_BACKGROUND}, {"எழுத்தளவு", TokenType::FONT_SIZE},
    {"விரிவாக்கம்", TokenType::EXPANDED}, {"பங்கு", TokenType::FLEX_SHARE},
    {"நிகழ்நேர.தரவுசேர்", TokenType::REALTIME_INSERT}, {"நிகழ்நேர.தரவுமாற்று", TokenType::REALTIME_UPDATE},
    {"நிகழ்நேர.தரவுஅழி", TokenType::REALTIME_DELETE}, {"நிகழ்நேர.தரவுஅழி", TokenType::REALTIME_DELETE},
    {"நிகழ்நேர.தரவுபடி", TokenType::REALTIME_READ},
});

// Words shared with an earlier layer do not get their animation kind from the lookup: "வகை" comes
// back as KEYWORD, and "நிறம்", "அகலம்", "உயரம்" and "வளைவு" come back with their web kinds. Code
// that needs the animation meaning has to work it out from context.
const KeywordTable ANIMATION_KEYWORDS = makeTable({
    {"அசைவூட்டம்", TokenType::ANIMATION}, {"காலம்", TokenType::DURATION}, {"வகை", TokenType::ANIMATION_KIND},
    {"இலக்கு", TokenType::ANIMATION_TARGET}, {"நிலைமை", TokenType::ANIMATION_STATE},
    {"சுட்டி_மேல்", TokenType::ANIMATION_STATE}, {"தெளிவு", TokenType::FADE_IN}, {"மறைவு", TokenType::FADE_OUT},
    {"விரிவு", TokenType::GROW}, {"சுருக்கம்", TokenType::SHRINK}, {"இடது_நழுவு", TokenType::SLIDE_LEFT},
    {"வலது_நழுவு", TokenType::SLIDE_RIGHT}, {"மேல்_நழுவு", TokenType::SLIDE_UP},
    {"கீழ்_நழுவு", TokenType::SLIDE_DOWN}, {"வலஞ்சுழி", TokenType::TURN_CLOCKWISE},
    {"இடஞ்சுழி", TokenType::TURN_ANTICLOCKWISE}, {"கி_நகர்வு", TokenType::MOVE_ACROSS},
    {"நெ_நகர்வு", TokenType::MOVE_UPRIGHT}, {"நிறம்", TokenType::ANIMATED_COLOUR},
    {"அகலம்", TokenType::ANIMATED_WIDTH}, {"உயரம்", TokenType::ANIMATED_HEIGHT},
    {"வளைவு", TokenType::ANIMATED_RADIUS}, {"துள்ளல்", TokenType::BOUNCE}, {"மீட்சி", TokenType::SPRING_BACK},
    {"மங்குநழுவு", TokenType::FADE_SLIDE}, {"பறக்கும்", TokenType::FLY}, {"மெல்ல_மாறு", TokenType::EASE},
    {"தள்ளி_மாறு", TokenType::PUSH_ASIDE}, {"விரிந்து_மாறு", TokenType::OPEN_OUT},
});

// After the literal words the tables are consulted in this order.
const KeywordTable* const kTablesInLookupOrder[] = {
    &IF_KEYWORDS, &WEB_KEYWORDS, &ANIMATION_KEYWORDS, &OPERATOR_KEYWORDS, &ASSIGN_KEYWORDS, &INC_DEC_KEYWORDS,
};

// The lookup order folded into one table once: the first layer that holds a
// word decides it, exactly as comparing the literals and then each table in
// turn would. The table is a perfect hash: a seed is chosen at start-up so
// that no two words share a slot, and a lookup is one hash of the word and
// at most one comparison. A bit set over the same hashes marks every proper
// prefix of a keyword, so that the split-keyword check can skip most words;
// a prefix bit that is set by chance only costs that check one more lookup.
class KeywordHash {
public:
    // The steps depend on each other: words are merged first, then a seed is searched for, and
    // only then are prefixes marked, because their hashes use the final seed. The stored views
    // point into the string literals and the keys of the tables above, so those tables must
    // already be built and must outlive this object.
    KeywordHash() {
        std::unordered_map<std::string_view, TokenType> merged;
        auto enter = [&](std::string_view word, TokenType kind) {
            // Besides letting the first layer win, this keeps words_ free of repeats. The seed
            // search relies on that: the same text hashes alike under every seed, so a repeated
            // word would clash with itself forever and the loop would not end.
            if (merged.emplace(word, kind).second) words_.push_back({word, kind});
        };
        for (const auto& [word, kind] : LITERAL_WORDS) enter(word, kind);
        for (const KeywordTable* table : kTablesInLookupOrder) {
            // The order within one unordered_map is unspecified, but it does not matter here: its
            // keys are unique, and whether a seed fits depends on the set of words, not on their
            // order.
            for (const auto& [word, kind] : *table) enter(word, kind);
        }
        while (!placeEveryWord()) ++seed_;
        for (Word const& word : words_) {
            // Tested on the merged kind: a word that ends up as IDENTIFIER sets no prefix bits,
            // since splitting it loses no keyword.
            if (word.kind == TokenType::IDENTIFIER) continue;
            // Prefixes are cut by bytes, so a nine-byte word marks eight, including cuts inside a
            // three-byte letter. The full word is left out, which keeps the flag to strictly
            // longer keywords.
            for (size_t end = 1; end < word.text.size(); ++end) markPrefix(hash(word.text.substr(0, end)));
        }
    }

    // Takes both answers from one hash: the high bits pick the slot, the low bits the prefix bit.
    // The prefix flag can be true by chance, but it is never false for a real proper prefix of a
    // keyword whose kind is not IDENTIFIER.
    WordClass classify(std::string_view word) const {
        const uint64_t h = hash(word);
        const uint16_t slot = slots_[slotOf(h)];
        const bool prefix = (prefixBits_[bitOf(h) / 64] >> (bitOf(h) % 64)) & 1;
        // The text must be compared because a word outside the table can land on an occupied slot;
        // only the keywords are known not to clash among themselves.
        if (slot != 0 && words_[slot - 1].text == word) return {words_[slot - 1].kind, prefix};
        // The flag matters on a miss too: "கோப்பு" is no keyword, but it starts "கோப்பு_படி", so
        // it returns IDENTIFIER with the flag set.
        return {TokenType::IDENTIFIER, prefix};
    }

private:
    // With 300 words there are about 44,850 pairs, each clashing with a chance of 1 in 32768, or
    // about 1.4 clashes per seed; roughly one seed in four then has none. With 14 bits it would be
    // nearer one in fifteen.
    static constexpr unsigned kSlotBits = 15;  // 32768 slots for some 300 words: a seed is found in a few tries
    // 65536 bits take 8 KB. Fewer bits would raise the number of chance hits but could not hide a
    // real prefix.
    static constexpr unsigned kPrefixBits = 16;
    struct Word {
        // A view that owns nothing; the text lives in a literal or in a table's key.
        std::string_view text;
        TokenType kind;
    };
    // Fixed once the constructor ends, as slots_ refers to words by position. Positions are stored
    // plus one in 16 bits, so the list must stay below 65536 words, and the seed search needs far
    // fewer words than slots.
    std::vector<Word> words_;
    std::vector<uint16_t> slots_ = std::vector<uint16_t>(size_t(1) << kSlotBits);  // word index + 1; 0 free
    std::array<uint64_t, (size_t(1) << kPrefixBits) / 64> prefixBits_{};
    // Slots and prefix bits are valid only for the seed they were built with, so it must not
    // change after construction.
    uint64_t seed_ = 1;

    // Eight bytes at a time: a word of Tamil letters is two or three steps.
    uint64_t hash(std::string_view word) const {
        // Mixing in the length keeps words apart whose zero-padded tails would look the same. A
        // word of 21 bytes runs the loop twice and leaves a tail of 5.
        uint64_t h = seed_ * 0x9E3779B97F4A7C15ULL ^ word.size();
        size_t at = 0;
        for (; at + 8 <= word.size(); at += 8) {
            uint64_t block;
            // memcpy reads the block without requiring the text to be aligned.
            std::memcpy(&block, word.data() + at, 8);
            h = (h ^ block) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 31;
        }
        uint64_t tail = 0;
        // At most seven bytes remain here, and none when the length is a multiple of eight; the
        // rest of tail stays zero.
        std::memcpy(&tail, word.data() + at, word.size() - at);
        h = (h ^ tail) * 0x94D049BB133111EBULL;
        // Multiplication carries changes only upwards, so the high half is folded down to make the
        // low bits, which bitOf uses, depend on it as well.
        return h ^ (h >> 29);
    }
    // Keeps the top 15 bits, while bitOf keeps the lowest 16; the two ranges do not overlap.
    static size_t slotOf(uint64_t h) { return h >> (64 - kSlotBits); }
    static size_t bitOf(uint64_t h) { return h & ((size_t(1) << kPrefixBits) - 1); }
    // The array holds 64 bits per element: bit 130 is bit 2 of element 2. classify reads it with
    // the same arithmetic, so the two must change together.
    void markPrefix(uint64_t h) { prefixBits_[bitOf(h) / 64] |= uint64_t(1) << (bitOf(h) % 64); }

    // Tries the current seed and stops at the first clash, leaving the slots partly filled; the
    // caller then raises the seed and tries again.
    bool placeEveryWord() {
        // Clears what a failed attempt left behind, which would otherwise look like clashes.
        std::fill(slots_.begin(), slots_.end(), 0);
        for (size_t index = 0; index < words_.size(); ++index) {
            uint16_t& slot = slots_[slotOf(hash(words_[index].text))];
            if (slot != 0) return false;
            // The shift by one keeps 0 free to mean an empty slot, so word 0 is stored as 1.
            slot = static_cast<uint16_t>(index + 1);
        }
        return true;
    }
};

// Built on the first call, and C++ makes that initialisation safe between threads. That call must
// come after this file's tables are initialised, so it must not be made from another file's static
// initialiser.
const KeywordHash& keywordHash() {
    static const KeywordHash table;
    return table;
}

}  // namespace

// Works on the caller's bytes without copying them; the match is exact, so the word must be passed
// without surrounding blanks.
WordClass classifyWord(std::string_view word) { return keywordHash().classify(word); }

TokenType lookupKeywordKind(std::string_view word) { return classifyWord(word).kind; }

// Literal rows come first, then the tables in lookup order, so the first row of a word carries the
// kind that classifyWord returns: "மூலம்" appears as KEYWORD and later as FONT. Within one table
// the order is unspecified. The list is built anew on each call.
std::vector<std::pair<std::string, TokenType>> keywordRows() {
    std::vector<std::pair<std::string, TokenType>> rows(LITERAL_WORDS.begin(), LITERAL_WORDS.end());
    for (const KeywordTable* table : kTablesInLookupOrder) rows.insert(rows.end(), table->begin(), table->end());
    return rows;
}

// A list kept by hand and separate from the tables: a new keyword is not compared for typing
// errors until it is added here too. The returned reference stays valid because the list is
// static.
const std::vector<std::string>& typoCheckKeywords() {
    static const std::vector<std::string> all_keywords = {
        "அச்சிடு", "சுற்று", "எனில்", "இல்லைஎனில்", "இல்லை", "செயல்", "திரும்பு",
        "ஒவ்வொன்றாக", "தேர்வு", "நிலை", "மற்றவை", "கட்டமைப்பு", "வடிவமைப்பு",
        "முயற்சி", "பிடி", "வலைதளம்", "தலைமை", "குமரி", "வரையறை",
    };
    return all_keywords;
}

// This list is independent of the keyword tables, so a new keyword spelled with one of these
// letters needs an entry here as well.
bool isGranthaVocabularyWord(std::string_view word) {
    // Keywords, built-in names and widget words that the language itself spells
    // with ஜ, ஷ, ஸ or ஹ: refusing them would make them impossible to write.
    static const std::string_view vocabulary[] = {
        "அதிர்ஷ்ட_எண்", "எலிவேஷன்", "பேட்ஜ்", "பேட்ஜ்_பாணி", "ஜேசன்_மதிப்பு",
        "காஸ்", "காத்திருப்பு_அனிமேஷன்", "ஸ்க்ரோல்",
    };
    for (std::string_view entry : vocabulary) {
        // Whole words only, byte for byte: "அதிர்ஷ்ட_எண்" matches, "அதிர்ஷ்ட" alone does not.
        if (entry == word) return true;
    }
    return false;
}
