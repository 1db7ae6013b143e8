// The token kinds the lexer tells apart, and the ranges parsers test; the token itself is in lexer/token_text.h.
#pragma once

#include <cstdint>

#include "lexer/token_text.h"

// The kind numbers are a contract with every parser, which tests kinds and
// ranges of kinds (the web words, the animation words), so every kind keeps
// its number. Several words may share one kind; the comment gives them.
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

    // Web-application and user-interface words.
    WEB_APP = 19,               // வலைதளம்
    DATABASE_MANAGER = 20,      // தரவுத்தளமேலாண்மை
    FIREBASE_SETUP = 21,        // பயர்பேசு_அமைப்பு
    WEB_HEADER = 22,            // தலைமை
    WEB_BODY = 23,              // குமரி
    WEB_DEFINITIONS = 24,       // வரையறை
    COLUMN = 25,                // நெடுவரிசை
    ROW = 26,                   // கிடைவரிசை
    STACK = 27,                 // அடுக்கி
    // 28 has no word.
    LIST_VIEW = 29,             // பட்டியல்_காட்சி
    GRID_VIEW = 30,             // கட்டம்_காட்சி
    CROSS_AXIS_COUNT = 31,      // குறுக்கு_எண்ணிக்கை
    BOX = 32,                   // பெட்டி
    PADDING = 33,               // உள்_இவெ
    SIZED_BOX = 34,             // இவெ
    HEIGHT = 35,                // உயரம், அளவு
    WIDTH = 36,                 // அகலம்
    TEXT = 37,                  // உரை
    BUTTON = 38,                // பொத்தான்
    STYLE = 39,                 // பாணி, உரைபாணி, தடிமன், உரைசீரமைப்பு, அடிக்குறிப்பு
    BUTTON_STYLE = 40,          // பொ_பாணி
    BUTTON_BACKGROUND = 41,     // பொபின்னணி
    TEXT_COLOUR = 42,           // எழுத்து_நிறம்
    CORNER_RADIUS = 43,         // வளைவு
    SHADOW = 44,                // நிழல்
    ON_PRESS = 45,              // அழுத்தினால்
    TEXT_BUTTON = 46,           // உரைபொத்தான்
    TEXT_BUTTON_STYLE = 47,     // உரைபொ_பாணி
    CHECKBOX = 48,              // தேர்வுபெட்டி
    TOGGLE = 49,                // மாற்றி
    RADIO_BUTTON = 50,          // வட்டத்தேர்வு
    SLIDER = 51,                // அளவி
    LOWER_LINE = 52,            // கீழ்வரி
    IMAGE = 53,                 // படம்
    FONT = 54,                  // மூலம், எழுத்துரு
    BOX_STYLE = 55,             // பெட்டி_பாணி
    BOX_BACKGROUND = 56,        // பெட்டிபின்னணி
    BACKGROUND = 57,            // பின்னணி, நிறம்
    ASPECT_RATIO = 58,          // விகிதம்
    EXPANDED = 59,              // விரிவாக்கம்
    FLEXIBLE = 60,              // நெகிழ்வு
    SPACER = 61,                // வெற்றிடம்
    FLEX_SHARE = 62,            // பங்கு
    CIRCLE_IMAGE = 63,          // வட்டபடம்
    BORDER_COLOUR = 64,         // கரை_நிறம்
    BORDER_WIDTH = 65,          // கரை_அளவு
    ALERT = 66,                 // எச்சரிக்கை
    BOTTOM_BAR = 67,            // அடிப்பகுதி
    BOTTOM_BAR_ITEM = 68,       // அடி_உருப்படி
    BOTTOM_BAR_SELECTION = 69,  // அடிப்பகுதிதேர்வு
    SELECTED_COLOUR = 70,       // தேர்வு_நிறம்
    UNSELECTED_COLOUR = 71,     // தேர்வற்ற_நிறம்
    TAB_BAR = 72,               // தத்தல்
    TAB_ITEM = 73,              // தத்தல்_உருப்படி
    TAB_SELECTION = 74,         // தத்தல்_தேர்வு
    PAGE = 75,                  // பக்கம்
    GO_TO = 76,                 // செல்க
    TITLE = 77,                 // தலைப்பு
    TEXT_FIELD = 78,            // உரைபெட்டி
    HINT = 79,                  // குறிப்பு
    REFRESH = 80,               // புதுப்பி
    BACKGROUND_IMAGE = 81,      // பின்னணிபடம்
    BACKGROUND_VIDEO = 82,      // பின்னணிகாணொளி
    NOTICE_BAR = 83,            // அறிவிப்பு_பட்டை
    CARD = 84,                  // அட்டை
    CARD_STYLE = 85,            // அட்டை_பாணி
    LIST_ITEM = 86,             // பட்டியல்_உருப்படி
    ELEVATION = 87,             // எலிவேஷன் (its Grantha letter keeps it from the lexer)
    SEARCH_BAR = 88,            // தேடுபொறி, தேடல்_பட்டை
    SEARCH_HINT = 89,           // தேடல்_குறிப்பு
    SEARCH_ICON = 90,           // தேடல்_படம், தேடல்_சின்னம்
    CLEAR_ICON = 91,            // அழி_படம், அழிக்கும்_சின்னம்
    SEARCH_STYLE = 92,          // தேடுபொறி_பாணி, தேடல்_பாணி
    BADGE = 93,                 // வில்லை, பேட்ஜ்
    BADGE_STYLE = 94,           // வில்லை_பாணி
    ALERT_STYLE = 95,           // எச்சரிக்கை_பாணி
    FIELD_BACKGROUND = 96,      // களப்பின்னணி
    FONT_SIZE = 97,             // எழுத்தளவு
    REALTIME_INSERT = 98,       // நிகழ்நேர.தரவுசேர்
    REALTIME_UPDATE = 99,       // நிகழ்நேர.தரவுமாற்று
    REALTIME_DELETE = 100,      // நிகழ்நேர.தரவுஅழி
    REALTIME_READ = 101,        // நிகழ்நேர.தரவுபடி

    // Animation words. The words of 104 and 119 to 122 are decided by an
    // earlier layer of the lookup, so these kinds never come out of it.
    ANIMATION = 102,            // அசைவூட்டம்
    DURATION = 103,             // காலம்
    ANIMATION_KIND = 104,       // வகை
    ANIMATION_TARGET = 105,     // இலக்கு
    ANIMATION_STATE = 106,      // நிலைமை, சுட்டி_மேல்
    FADE_IN = 107,              // தெளிவு
    FADE_OUT = 108,             // மறைவு
    GROW = 109,                 // விரிவு
    SHRINK = 110,               // சுருக்கம்
    SLIDE_LEFT = 111,           // இடது_நழுவு
    SLIDE_RIGHT = 112,          // வலது_நழுவு
    SLIDE_UP = 113,             // மேல்_நழுவு
    SLIDE_DOWN = 114,           // கீழ்_நழுவு
    TURN_CLOCKWISE = 115,       // வலஞ்சுழி
    TURN_ANTICLOCKWISE = 116,   // இடஞ்சுழி
    MOVE_ACROSS = 117,          // கி_நகர்வு
    MOVE_UPRIGHT = 118,         // நெ_நகர்வு
    ANIMATED_COLOUR = 119,      // நிறம்
    ANIMATED_WIDTH = 120,       // அகலம்
    ANIMATED_HEIGHT = 121,      // உயரம்
    ANIMATED_RADIUS = 122,      // வளைவு
    BOUNCE = 123,               // துள்ளல்
    SPRING_BACK = 124,          // மீட்சி
    FADE_SLIDE = 125,           // மங்குநழுவு
    FLY = 126,                  // பறக்கும்
    EASE = 127,                 // மெல்ல_மாறு
    PUSH_ASIDE = 128,           // தள்ளி_மாறு
    OPEN_OUT = 129,             // விரிந்து_மாறு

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
    END_OF_FILE = kEndOfFileKindNumber,
};

// The ranges that parsers test.
constexpr TokenType kFirstWebWord = TokenType::WEB_APP;
constexpr TokenType kLastWebWord = TokenType::REALTIME_READ;
constexpr TokenType kFirstAnimationWord = TokenType::ANIMATION;
constexpr TokenType kLastAnimationWord = TokenType::OPEN_OUT;

constexpr int kindNumber(TokenType type) { return static_cast<int>(type); }

constexpr bool isWebWord(TokenType type) { return type >= kFirstWebWord && type <= kLastWebWord; }
constexpr bool isAnimationWord(TokenType type) {
    return type >= kFirstAnimationWord && type <= kLastAnimationWord;
}

// The enumerator's name ("WEB_APP"), or null for a number no kind has.
const char* tokenTypeName(TokenType type);
