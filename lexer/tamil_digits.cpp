// Tamil digits read as ASCII digits: the number literals and the widget readers convert through this.
#include "lexer/tamil_digits.h"

namespace {
const char kTamilZero[] = "\xE0\xAF\xA6";  // U+0BE6; the Tamil digits run on to U+0BEF

// The Tamil digit that starts at `at`, as 0 to 9; -1 for anything else.
int tamilDigitAt(std::string const& text, size_t at) {
    if (at + 2 >= text.size() || text.compare(at, 2, kTamilZero, 2) != 0) return -1;
    int offset = static_cast<unsigned char>(text[at + 2]) - 0xA6;
    return offset >= 0 && offset <= 9 ? offset : -1;
}
}  // namespace

std::string asciiDigits(std::string const& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        int digit = tamilDigitAt(text, i);
        if (digit >= 0) {
            result += static_cast<char>('0' + digit);
            i += 3;
        } else {
            result += text[i++];
        }
    }
    return result;
}
