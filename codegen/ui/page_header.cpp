// The page header met as a statement: title, background, icon and responsiveness as effects on the running page.
#include "codegen/ui/page_header.h"

#include <cstdio>

#include <llvm/IR/Constants.h>

#include "codegen/ui/widget_frame.h"
#include "parser/ast_expressions.h"
#include "parser/ast_widgets.h"
#include "parser/header_keys.h"

namespace irvam_ui {

// Our own colour names, from the one table the page assembly and the browser script read too.
const std::map<std::string, IrvamColor> irvam_colors = {
#define IRVAM_OWN_COLOUR(name, red, green, blue, alpha) {name, {red, green, blue, alpha}},
#include "runtime/web/colour_names.def"
};

namespace {

using header_key::kTitle;
using header_key::kBackground;
using header_key::kIcon;
using header_key::kResponsive;
// Stands in for a background value that is neither a colour expression nor a string literal.
const char* const kDefaultBackground = "#F5F5F5";
const char* const kTrueWords[] = {"மெய்", "true"};

// The flag tells backgroundScript how to read the text: as hex digits, or as a name to look up in
// irvam_colors.
struct ColourText {
    std::string text;
    bool hex;
};

ColourText colourTextOf(Expression const* value) {
    if (auto const* colour = as<ColorExpression>(value))
        return {colour->isHex ? colour->hexValue : colour->colorName, colour->isHex};
    // A string counts as hex only with a leading '#'; without it, even "FF0000" is looked up as a
    // name.
    if (auto const* literal = as<StringLiteral>(value))
        return {literal->value, !literal->value.empty() && literal->value[0] == '#'};
    return {kDefaultBackground, true};
}

// Hex digits as the scan reads them: a pair that does not scan leaves its channel and the rest as they were.
IrvamColor colourOfHex(std::string hex) {
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // Starting from opaque black means that a text with fewer than six digits yields black, and
    // that six digits keep an alpha of 255. Eight digits carry their alpha in the last pair.
    unsigned channels[4] = {0, 0, 0, 255};
    if (hex.size() == 8)
        std::sscanf(hex.c_str(), "%02x%02x%02x%02x", &channels[0], &channels[1], &channels[2], &channels[3]);
    else if (hex.size() >= 6)
        std::sscanf(hex.c_str(), "%02x%02x%02x", &channels[0], &channels[1], &channels[2]);
    // For example, "#FF8000" gives red 1, green 128/255, blue 0 and alpha 1.
    return {channels[0] / 255.0F, channels[1] / 255.0F, channels[2] / 255.0F, channels[3] / 255.0F};
}

IrvamColor colourNamed(std::string const& name) {
    auto found = irvam_colors.find(name);
    // The lookup needs the exact name; an unknown one becomes opaque black rather than the default
    // background.
    return found == irvam_colors.end() ? IrvamColor{0, 0, 0, 1} : found->second;
}

// The cast drops the fraction instead of rounding: 0.5 gives 127.5 and so 127.
int byteOf(float channel) { return static_cast<int>(255.0F * channel); }

bool isTrueWord(Expression const* value) {
    std::string word;
    if (auto const* truth = as<BooleanLiteral>(value)) word = truth->value;
    // A true word may also arrive as a plain name, so a variable access is compared by its name
    // and not by any value it holds.
    if (auto const* name = as<VariableAccess>(value)) word = name->name;
    for (const char* yes : kTrueWords)
        if (word == yes) return true;
    return false;
}

// Emits a call at the builder's current position, so the script runs when the generated program
// gets there, not during compilation.
void runScript(Emitter& g, std::string const& script, std::string const& irName) {
    llvm::Function* run = webRuntimeFunction(g, "emscripten_run_script");
    g.builder.CreateCall(run, {constantText(g, script, irName)});
}

}  // namespace

std::string javaScriptString(std::string const& text) {
    std::string out = "'";
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast, UTF-8 bytes above 0x7F could be negative where char is
        // signed, and the test for control characters would then match them.
        auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The remaining control characters become \x and two hex digits, so byte 1 turns
                // into \x01. That is four characters and a terminator, well within the buffer.
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                    out += escaped;
                } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
                    // U+2028 and U+2029 end a line inside older scripts' strings.
                    out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                    // Skips the other two bytes of the three-byte sequence; the loop's own step
                    // moves past the first.
                    i += 2;
                } else {
                    // Other bytes are copied one at a time, which leaves multi-byte letters such
                    // as Tamil ones intact.
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "'";
}

std::string titleScript(std::string const& title) { return "document.title = " + javaScriptString(title) + ";"; }

std::string backgroundScript(Expression const* value) {
    ColourText colour = colourTextOf(value);
    IrvamColor rgba = colour.hex ? colourOfHex(colour.text) : colourNamed(colour.text);
    char alpha[32];
    // "%f" writes six decimals, so an unknown colour name ends up as 'rgba(0,0,0,1.000000)'.
    std::snprintf(alpha, sizeof alpha, "%f", static_cast<double>(rgba.alpha));
    return "document.body.style.backgroundColor = 'rgba(" + std::to_string(byteOf(rgba.red)) + "," +
           std::to_string(byteOf(rgba.green)) + "," + std::to_string(byteOf(rgba.blue)) + "," + alpha + ")';";
}

// Reuses the page's icon link if it has one and creates it otherwise. Appending an element that is
// already in the document moves it, so running the script again does not pile up links.
std::string iconScript(std::string const& path) {
    return "var link = document.querySelector(\"link[rel*='icon']\") || document.createElement('link'); "
           "link.type = 'image/x-icon'; link.rel = 'shortcut icon'; link.href = " +
           javaScriptString(path) + "; document.getElementsByTagName('head')[0].appendChild(link);";
}

}  // namespace irvam_ui

// Each setting is handled on its own, and one that is absent emits nothing. Title and icon must be
// string literals, because their scripts are built at compile time; a computed one is passed over.
void Emitter::visitHeaderNode(HeaderNode const* header) {
    using namespace irvam_ui;
    if (!header) return;
    if (auto const* title = as<StringLiteral>(property(*header, kTitle)))
        runScript(*this, titleScript(title->value), "hdr_title_js");
    // Presence is tested first because backgroundScript answers any value with some colour;
    // without the test, a header with no background would still repaint the page.
    if (hasProperty(*header, kBackground))
        runScript(*this, backgroundScript(property(*header, kBackground)), "hdr_bg_js");
    if (auto const* icon = as<StringLiteral>(property(*header, kIcon)))
        runScript(*this, iconScript(icon->value), "hdr_fav_js");
    // The call is emitted for a true word alone; for anything else there is no call with 0, and
    // the runtime's setting stays as it was.
    if (isTrueWord(property(*header, kResponsive))) {
        llvm::Function* responsive =
            webRuntimeFunction(*this, "irvam_web_set_responsive");
        builder.CreateCall(responsive, {builder.getInt32(1)});
    }
}
