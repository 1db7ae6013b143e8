// Keyword tables: the fixed chain of literal words, the six keyword tables and the lookup order.
#include "lexer/keywords.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace {

using WordKinds = std::initializer_list<std::pair<const char*, TokenType>>;
using KeywordTable = std::unordered_map<std::string, TokenType>;

// Each table is filled from its list; a repeated word keeps its first kind.
KeywordTable makeTable(WordKinds pairs) {
    KeywordTable table;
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

const KeywordTable IF_KEYWORDS = makeTable({
    {"எனில்", TokenType::KEYWORD}, {"இல்லைஎனில்", TokenType::KEYWORD}, {"இல்லை", TokenType::KEYWORD},
});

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

// The lookup order folded into one byte trie once: the first layer that holds
// a word decides it, exactly as comparing the literals and then each table in
// turn would, but with one walk along the word that stops at the first byte
// no keyword continues with. The node where a word ends also tells whether a
// longer keyword goes on from it, for the split-keyword check.
class KeywordTrie {
public:
    void insert(std::string_view word, TokenType kind) {
        uint32_t node = 0;
        for (char byte : word) node = childOrNew(node, static_cast<unsigned char>(byte));
        if (!nodes_[node].isWord) {  // a repeated word keeps the kind of its first layer
            nodes_[node].isWord = true;
            nodes_[node].kind = kind;
        }
    }

    WordClass classify(std::string_view word) const {
        uint32_t node = 0;
        for (char byte : word) {
            node = child(node, static_cast<unsigned char>(byte));
            if (node == kNone) return {TokenType::IDENTIFIER, false};
        }
        Node const& end = nodes_[node];
        return {end.isWord ? end.kind : TokenType::IDENTIFIER, end.firstChild != kNone};
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // Children form a list in byte order; the root's 256 are a table.
    struct Node {
        uint32_t firstChild = kNone;
        uint32_t nextSibling = kNone;
        unsigned char byte = 0;
        bool isWord = false;
        TokenType kind = TokenType::IDENTIFIER;
    };
    std::vector<Node> nodes_{Node{}};
    std::array<uint32_t, 256> rootChildren_ = filledWithNone();

    static std::array<uint32_t, 256> filledWithNone() {
        std::array<uint32_t, 256> table;
        table.fill(kNone);
        return table;
    }

    uint32_t child(uint32_t node, unsigned char byte) const {
        if (node == 0) return rootChildren_[byte];
        for (uint32_t at = nodes_[node].firstChild; at != kNone; at = nodes_[at].nextSibling) {
            if (nodes_[at].byte == byte) return at;
            if (nodes_[at].byte > byte) break;
        }
        return kNone;
    }

    uint32_t childOrNew(uint32_t node, unsigned char byte) {
        uint32_t found = child(node, byte);
        if (found != kNone) return found;
        auto fresh = static_cast<uint32_t>(nodes_.size());
        Node made;
        made.byte = byte;
        if (node == 0) rootChildren_[byte] = fresh;
        // Kept in byte order, so that a search stops at the first larger byte.
        uint32_t* link = &nodes_[node].firstChild;
        while (*link != kNone && nodes_[*link].byte < byte) link = &nodes_[*link].nextSibling;
        made.nextSibling = *link;
        *link = fresh;
        nodes_.push_back(made);
        return fresh;
    }
};

KeywordTrie buildKeywordTrie() {
    KeywordTrie trie;
    for (const auto& [word, kind] : LITERAL_WORDS) trie.insert(word, kind);
    for (const KeywordTable* table : kTablesInLookupOrder) {
        for (const auto& [word, kind] : *table) trie.insert(word, kind);
    }
    return trie;
}

const KeywordTrie& keywordTrie() {
    static const KeywordTrie trie = buildKeywordTrie();
    return trie;
}

}  // namespace

WordClass classifyWord(std::string_view word) { return keywordTrie().classify(word); }

TokenType lookupKeywordKind(std::string_view word) { return classifyWord(word).kind; }

std::vector<std::pair<std::string, TokenType>> keywordRows() {
    std::vector<std::pair<std::string, TokenType>> rows(LITERAL_WORDS.begin(), LITERAL_WORDS.end());
    for (const KeywordTable* table : kTablesInLookupOrder) rows.insert(rows.end(), table->begin(), table->end());
    return rows;
}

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
