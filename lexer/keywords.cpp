// Keyword tables: the fixed chain of literal words, the six keyword tables and the lookup order.
#include "lexer/keywords.h"

#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace {

using WordKinds = std::initializer_list<std::pair<const char*, int>>;
using KeywordTable = std::unordered_map<std::string, TokenType>;

// Each table is filled from its list; a repeated word keeps its first kind.
KeywordTable makeTable(WordKinds pairs) {
    KeywordTable table;
    for (const auto& [word, kind] : pairs) table.emplace(word, tokenKind(kind));
    return table;
}

// Words decided before any table is consulted, in the order they are compared.
const WordKinds LITERAL_WORDS = {
    {"அச்சிடு", 0}, {"சுற்று", 0}, {"காத்திரு", 0}, {"இப்போதுநேரம்", 0}, {"தேர்வு", 0},
    {"நிலை", 0}, {"மற்றவை", 0}, {"ஒவ்வொன்றாக", 0}, {"இல்", 0}, {"வரம்பு", 0},
    {"நிறுத்து", 0}, {"தொடர்", 0}, {"வகை", 0}, {"விடு", 0},
    {"ரகசிய", 6}, {"ரகசியம்", 6},
    {"பொது", 0}, {"முயற்சி", 0}, {"பிடி", 0}, {"வடிவமைப்பு", 0}, {"கட்டமைப்பு", 0},
    {"செயல்", 0}, {"மாற்று", 0}, {"திரும்பு", 0}, {"வினை", 0}, {"நூஇறக்கி", 0},
    {"புதுப்பி", 80},
    {"சுட்டி_மேல்", 106},
    {"மூலம்", 0}, {"பிரி", 0}, {"தேடு", 0}, {"பகுதி", 0}, {"சரம்", 0}, {"தசமம்", 0},
    {"முழுமை", 0}, {"முழுமையாக்கு", 0}, {"மேல்முழுமை", 0}, {"கீழ்முழுமை", 0},
    {"குறைந்தபட்சம்", 0}, {"குறைந்தது", 0}, {"அதிகபட்சம்", 0}, {"கூடியது", 0},
    {"சீரற்ற_எண்", 0}, {"வாய்ப்பு_எண்", 0}, {"அதிர்ஷ்ட_எண்", 0}, {"உள்ளீடு", 0}, {"கேள்", 0},
    {"வெளியேறு", 0}, {"சூழ்நிலை", 0}, {"சுற்றுச்சூழல்", 0}, {"கட்டளை", 0}, {"இயக்கு", 0},
    {"தூங்கு", 0}, {"தூங்கு_மில்லி", 0}, {"கோப்பு_எழுது", 0}, {"கோப்பு_படி", 0},
    {"கோப்பு_சேர்", 0}, {"கோப்பு_அழி", 0}, {"கோப்பு_உள்ளதா", 0}, {"கோப்பு_அளவு", 0},
    {"கோப்பு_பெயர்மாற்று", 0}, {"கோப்பு_நகல்", 0}, {"கோப்பகம்_உருவாக்கு", 0},
    {"கோப்பகம்_நீக்கு", 0}, {"தற்போதைய_பாதை", 0}, {"தலைகீழ்", 0}, {"வரிசைப்படுத்து", 0},
    {"இணை", 0}, {"கடைசி_நீக்கு", 0},
    {"எதிர்இருமை", 133},
    {"மெய்", 5}, {"பொய்", 5},
    {"உரைசீரமைப்பு", 1}, {"அடையாளம்", 1},
    {"மிகை", 139},
    {"குறை", 140},
};

const KeywordTable OPERATOR_KEYWORDS = makeTable({
    {"கூட்டு", 8}, {"கழி", 8}, {"பெருக்கு", 8}, {"வகு", 8}, {"மீதி", 8}, {"சமம்", 8},
    {"சமமில்லை", 8}, {"பெரிது", 8}, {"சிறிது", 8}, {"பெரிதுசமம்", 8}, {"சிறிதுசமம்", 8},
    {"மற்றும்", 8}, {"அல்லது", 8}, {"இணை", 8}, {"பெருக்குஇருமை", 8}, {"கூட்டுஇருமை", 8},
    {"வேறுஇருமை", 8}, {"இடதுஇருமை", 8}, {"வலதுஇருமை", 8},
    {"ஒன்றுசேர்", 137}, {"ஒன்றுகழி", 137},
});

const KeywordTable ASSIGN_KEYWORDS = makeTable({
    {"கூட்டிசேர்", 137}, {"கழிசேர்", 137}, {"பெருக்குசேர்", 137}, {"வகுசேர்", 137},
    {"மீதிசேர்", 137}, {"பெஇசேர்", 137}, {"கூட்டுஇசேர்", 137}, {"வேஇசேர்", 137},
    {"இடதுஇசேர்", 137}, {"வலதுஇசேர்", 137},
});

const KeywordTable INC_DEC_KEYWORDS = makeTable({{"ஒன்றுசேர்", 135}, {"ஒன்றுகழி", 136}});

const KeywordTable IF_KEYWORDS = makeTable({{"எனில்", 0}, {"இல்லைஎனில்", 0}, {"இல்லை", 0}});

const KeywordTable WEB_KEYWORDS = makeTable({
    {"அடையாளம்", 1}, {"உருளும்பட்டை", 1}, {"கிஉருளும்பட்டை", 1}, {"கடவுமறை", 1},
    {"வலைதளம்", 19}, {"தரவுத்தளமேலாண்மை", 20}, {"பயர்பேசு_அமைப்பு", 21}, {"தலைமை", 22},
    {"குமரி", 23}, {"வரையறை", 24}, {"நெடுவரிசை", 25}, {"கிடைவரிசை", 26}, {"அடுக்கி", 27},
    {"பட்டியல்_காட்சி", 29}, {"கட்டம்_காட்சி", 30}, {"குறுக்கு_எண்ணிக்கை", 31}, {"பெட்டி", 32},
    {"உள்_இவெ", 33}, {"இவெ", 34}, {"உயரம்", 35}, {"அளவு", 35}, {"அகலம்", 36}, {"உரை", 37},
    {"பொத்தான்", 38}, {"பாணி", 39}, {"உரைபாணி", 39}, {"தடிமன்", 39}, {"உரைசீரமைப்பு", 39},
    {"அடிக்குறிப்பு", 39}, {"பொ_பாணி", 40}, {"பொபின்னணி", 41}, {"எழுத்து_நிறம்", 42},
    {"வளைவு", 43}, {"நிழல்", 44}, {"அழுத்தினால்", 45}, {"உரைபொத்தான்", 46},
    {"உரைபொ_பாணி", 47}, {"தேர்வுபெட்டி", 48}, {"மாற்றி", 49}, {"வட்டத்தேர்வு", 50},
    {"அளவி", 51}, {"கீழ்வரி", 52}, {"படம்", 53}, {"மூலம்", 54}, {"எழுத்துரு", 54},
    {"பெட்டி_பாணி", 55}, {"பெட்டிபின்னணி", 56}, {"பின்னணி", 57}, {"நிறம்", 57},
    {"விகிதம்", 58}, {"விரிவாக்கம்", 59}, {"நெகிழ்வு", 60}, {"வெற்றிடம்", 61}, {"பங்கு", 62},
    {"வட்டபடம்", 63}, {"கரை_நிறம்", 64}, {"கரை_அளவு", 65}, {"எச்சரிக்கை", 66},
    {"அடிப்பகுதி", 67}, {"அடி_உருப்படி", 68}, {"அடிப்பகுதிதேர்வு", 69}, {"தேர்வு_நிறம்", 70},
    {"தேர்வற்ற_நிறம்", 71}, {"தத்தல்", 72}, {"தத்தல்_உருப்படி", 73}, {"தத்தல்_தேர்வு", 74},
    {"பக்கம்", 75}, {"செல்க", 76}, {"தலைப்பு", 77}, {"உரைபெட்டி", 78}, {"குறிப்பு", 79},
    {"பின்னணிபடம்", 81}, {"பின்னணிகாணொளி", 82}, {"அறிவிப்பு_பட்டை", 83}, {"அட்டை", 84},
    {"அட்டை_பாணி", 85}, {"பட்டியல்_உருப்படி", 86}, {"எலிவேஷன்", 87}, {"தேடுபொறி", 88},
    {"தேடல்_பட்டை", 88}, {"தேடல்_குறிப்பு", 89}, {"தேடல்_படம்", 90}, {"தேடல்_சின்னம்", 90},
    {"அழி_படம்", 91}, {"அழிக்கும்_சின்னம்", 91}, {"தேடுபொறி_பாணி", 92}, {"தேடல்_பாணி", 92},
    {"வில்லை", 93}, {"பேட்ஜ்", 93}, {"வில்லை_பாணி", 94}, {"எச்சரிக்கை_பாணி", 95},
    {"களப்பின்னணி", 96}, {"எழுத்தளவு", 97}, {"விரிவாக்கம்", 59}, {"பங்கு", 62},
    {"நிகழ்நேர.தரவுசேர்", 98}, {"நிகழ்நேர.தரவுமாற்று", 99}, {"நிகழ்நேர.தரவுஅழி", 100},
    {"நிகழ்நேர.தரவுஅழி", 100}, {"நிகழ்நேர.தரவுபடி", 101},
});

const KeywordTable ANIMATION_KEYWORDS = makeTable({
    {"அசைவூட்டம்", 102}, {"காலம்", 103}, {"வகை", 104}, {"இலக்கு", 105}, {"நிலைமை", 106},
    {"சுட்டி_மேல்", 106}, {"தெளிவு", 107}, {"மறைவு", 108}, {"விரிவு", 109}, {"சுருக்கம்", 110},
    {"இடது_நழுவு", 111}, {"வலது_நழுவு", 112}, {"மேல்_நழுவு", 113}, {"கீழ்_நழுவு", 114},
    {"வலஞ்சுழி", 115}, {"இடஞ்சுழி", 116}, {"கி_நகர்வு", 117}, {"நெ_நகர்வு", 118},
    {"நிறம்", 119}, {"அகலம்", 120}, {"உயரம்", 121}, {"வளைவு", 122}, {"துள்ளல்", 123},
    {"மீட்சி", 124}, {"மங்குநழுவு", 125}, {"பறக்கும்", 126}, {"மெல்ல_மாறு", 127},
    {"தள்ளி_மாறு", 128}, {"விரிந்து_மாறு", 129},
});

// The lookup order folded into one table once: the first layer that holds a
// word decides it, exactly as comparing the literals and then each table in
// turn would, but with one hash probe per word. The same table marks every
// proper prefix of a word that is not an
// identifier, so the split-keyword check can skip most words without a
// second lookup.
struct WordEntry {
    TokenType kind = TokenType::IDENTIFIER;
    bool startsLongerKeyword = false;
};
using WordTable = std::unordered_map<std::string, WordEntry>;

void markPrefixes(WordTable& table, std::string const& word) {
    for (size_t end = 1; end < word.size(); ++end) table[word.substr(0, end)].startsLongerKeyword = true;
}

WordTable buildMergedLookup() {
    WordTable merged;
    // A repeated word keeps the kind of its first layer.
    auto enter = [&merged](std::string const& word, TokenType kind) { merged.try_emplace(word, WordEntry{kind}); };
    for (const auto& [word, kind] : LITERAL_WORDS) enter(word, tokenKind(kind));
    for (const KeywordTable* table : {&IF_KEYWORDS, &WEB_KEYWORDS, &ANIMATION_KEYWORDS,
                                      &OPERATOR_KEYWORDS, &ASSIGN_KEYWORDS, &INC_DEC_KEYWORDS}) {
        for (const auto& [word, kind] : *table) enter(word, kind);
    }
    std::vector<std::string> keywords;
    for (const auto& [word, entry] : merged) {
        if (entry.kind != TokenType::IDENTIFIER) keywords.push_back(word);
    }
    for (const std::string& word : keywords) markPrefixes(merged, word);
    return merged;
}

const WordTable& mergedLookup() {
    static const WordTable merged = buildMergedLookup();
    return merged;
}

}  // namespace

WordClass classifyWord(const std::string& word) {
    const WordTable& table = mergedLookup();
    auto found = table.find(word);
    if (found == table.end()) return {TokenType::IDENTIFIER, false};
    return {found->second.kind, found->second.startsLongerKeyword};
}

TokenType lookupKeywordKind(const std::string& word) { return classifyWord(word).kind; }

const std::vector<std::string>& typoCheckKeywords() {
    static const std::vector<std::string> all_keywords = {
        "அச்சிடு", "சுற்று", "எனில்", "இல்லைஎனில்", "இல்லை", "செயல்", "திரும்பு",
        "ஒவ்வொன்றாக", "தேர்வு", "நிலை", "மற்றவை", "கட்டமைப்பு", "வடிவமைப்பு",
        "முயற்சி", "பிடி", "வலைதளம்", "தலைமை", "குமரி", "வரையறை",
    };
    return all_keywords;
}

bool isGranthaVocabularyWord(std::string_view word) {
    // Keywords, built-in names and widget words that the language itself spells
    // with ஜ, ஷ, ஸ or ஹ: refusing them would make them impossible to write.
    static const std::string_view vocabulary[] = {
        "அதிர்ஷ்ட_எண்", "எலிவேஷன்", "பேட்ஜ்", "பேட்ஜ்_பாணி", "ஜேசன்_மதிப்பு",
        "காஸ்", "காத்திருப்பு_அனிமேஷன்", "ஸ்க்ரோல்",
    };
    for (std::string_view entry : vocabulary) {
        if (entry == word) return true;
    }
    return false;
}
