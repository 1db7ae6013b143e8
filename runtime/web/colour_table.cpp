// The colour names of colour_names.def and the colour texts a program may write, read into channels.
#include "runtime/web/colour_table.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace irvam_colour {
namespace {

// A row whose channels are stored ready for use. Its name must match byte for byte, while CssName
// rows are compared in lower case.
struct OwnName {
    const char* name;
    Channels channels;
};
const OwnName kOwnNames[] = {
#define IRVAM_OWN_COLOUR(name, red, green, blue, alpha) {name, {red, green, blue, alpha}},
#include "runtime/web/colour_names.def"
};

struct CssName {
    const char* name;
    // Packed as 0xRRGGBB, eight bits a channel; the alpha is kept apart, already from 0 to 1.
    uint32_t rgb;
    float alpha;
};
const CssName kCssNames[] = {
#define IRVAM_CSS_COLOUR(name, rgb, alpha) {name, rgb, alpha},
#include "runtime/web/colour_names.def"
};

// The digit's value, or -1 for any other character. The cast to unsigned char matters: tolower is
// undefined for negative values, which the bytes of non-ASCII text can be.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Takes the digits without their '#'. Every character is checked first, so the two readers below
// never compute with a -1.
std::optional<Channels> hexColour(std::string const& digits) {
    for (char c : digits)
        if (hexDigit(c) < 0) return std::nullopt;
    // Dividing by 15 equals writing the digit twice: 8 gives 8/15, the same as 0x88, 136/255.
    auto single = [&](size_t at) { return static_cast<float>(hexDigit(digits[at])) / 15.0F; };
    auto pair = [&](size_t at) { return static_cast<float>(hexDigit(digits[at]) * 16 + hexDigit(digits[at + 1])) / 255.0F; };
    switch (digits.size()) {
        case 3: return Channels{single(0), single(1), single(2), 1};
        case 4: return Channels{single(0), single(1), single(2), single(3)};
        case 6: return Channels{pair(0), pair(2), pair(4), 1};
        case 8: return Channels{pair(0), pair(2), pair(4), pair(6)};
        default: return std::nullopt;
    }
}

// rgb(r, g, b) or rgba(r, g, b, a): numbers or percentages parted by commas, blanks or a slash before the alpha.
std::optional<Channels> functionColour(std::string const& text) {
    size_t open = text.find('(');
    if (open == std::string::npos || text.back() != ')') return std::nullopt;
    std::string name = text.substr(0, open);
    if (name != "rgb" && name != "rgba") return std::nullopt;
    std::vector<float> values;
    // The last character is ')' and lies after the '(', so the length cannot drop below zero;
    // "rgb()" gives an empty text and fails the count below.
    std::string inside = text.substr(open + 1, text.size() - open - 2);
    size_t at = 0;
    while (at < inside.size()) {
        char c = inside[at];
        if (c == ',' || c == ' ' || c == '/') {
            ++at;
            continue;
        }
        // A minus sign ends here too, so no value is negative and only the upper bound needs
        // clamping later.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
        size_t end = at;
        while (end < inside.size() && (std::isdigit(static_cast<unsigned char>(inside[end])) || inside[end] == '.')) ++end;
        float value = std::strtof(inside.substr(at, end - at).c_str(), nullptr);
        bool percent = end < inside.size() && inside[end] == '%';
        // Three values already read make this one the alpha, which is not on the 255 scale:
        // rgba(255, 0, 0, 0.5) gives 1, 0, 0, 0.5.
        bool isAlpha = values.size() == 3;
        values.push_back(percent ? value / 100.0F : (isAlpha ? value : value / 255.0F));
        at = end + (percent ? 1 : 0);
    }
    if (values.size() != 3 && values.size() != 4) return std::nullopt;
    for (float& v : values) v = v > 1 ? 1 : v;
    return Channels{values[0], values[1], values[2], values.size() == 4 ? values[3] : 1};
}

std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

OwnName const* ownName(std::string const& text) {
    for (OwnName const& row : kOwnNames)
        if (text == row.name) return &row;
    return nullptr;
}

}  // namespace

std::optional<Channels> colourOfText(std::string const& text) {
    if (text.empty()) return std::nullopt;
    if (text[0] == '#') return hexColour(text.substr(1));
    // Own names come before the browser's, so an own name wins over a browser name spelled alike;
    // cssTextOf relies on the same precedence.
    if (OwnName const* own = ownName(text)) return own->channels;
    // Tested before the text is lowered, so "RGB(1, 2, 3)" is not taken as a function.
    if (auto function = functionColour(text)) return function;
    std::string lower = lowerAscii(text);
    for (CssName const& row : kCssNames)
        if (lower == row.name)
            return Channels{static_cast<float>((row.rgb >> 16) & 0xFF) / 255.0F,
                            static_cast<float>((row.rgb >> 8) & 0xFF) / 255.0F,
                            static_cast<float>(row.rgb & 0xFF) / 255.0F, row.alpha};
    return std::nullopt;
}

std::string cssTextOf(std::string const& text) {
    if (!isColourText(text)) return "";
    OwnName const* own = ownName(text);
    if (!own) return text;
    // 255 x channel in single precision, truncated, as the browser script paints the name.
    auto byte = [](float channel) { return std::to_string(static_cast<int>(255.0F * channel)); };
    Channels const& c = own->channels;
    char alpha[16];
    std::snprintf(alpha, sizeof alpha, "%g", static_cast<double>(c.alpha));
    // Channels 1, 0.5, 0 with alpha 1 give "rgba(255,127,0,1)": 127.5 loses its fraction.
    return "rgba(" + byte(c.red) + "," + byte(c.green) + "," + byte(c.blue) + "," + alpha + ")";
}

// The weights add up to 1, so the sum stays from 0 to 1: pure green (0.587) is light, pure red
// (0.299) is not. Alpha plays no part.
bool isLight(Channels const& c) {
    constexpr float kLightLuminance = 0.55F;
    return 0.299F * c.red + 0.587F * c.green + 0.114F * c.blue > kLightLuminance;
}

}  // namespace irvam_colour
