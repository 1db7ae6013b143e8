// The category of a diagnostic and the shape of one catalogue entry.
#pragma once

#include <string>

// Selects the category word of a report; the stage that reports supplies it.
enum class பிழைவகை : int {
    சொல் = 0,         // lexical
    இலக்கணம் = 1,     // syntax
    பொருள் = 2,       // semantic
    செயல்பாடு = 3,    // operation
    இயக்கநேரம் = 4,   // run time
};

struct பிழைதகவல் {
    std::string செய்தி;  // message
    std::string தீர்வு;   // fix
};
