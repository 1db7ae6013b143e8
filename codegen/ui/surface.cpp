// The colour under the widget being drawn, and the default text colour that reads on it.
#include "codegen/ui/surface.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "codegen/ui/page_header.h"

namespace irvam_ui {
namespace {

const char* const kBackgroundKey = "பின்னணி";
// The page template paints the page white when the header names no background.
const char* const kPageDefault = "#ffffff";
const char* const kDarkText = "#111111";
const char* const kLightText = "#ffffff";
// Below this alpha a surface lets the one beneath decide.
constexpr float kOpaqueEnough = 0.5F;
constexpr float kLightLuminance = 0.55F;

// Painted surfaces open while their children are emitted, innermost last.
std::vector<std::string>& surfaces() {
    static std::vector<std::string> open;
    return open;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// #RGB, #RRGGBB or #RRGGBBAA; a colour name of the header's table; nothing otherwise.
std::optional<IrvamColor> colourOf(std::string const& text) {
    if (!text.empty() && text[0] == '#') {
        std::string hex = text.substr(1);
        for (char c : hex)
            if (hexDigit(c) < 0) return std::nullopt;
        auto pair = [&](size_t at) { return (hexDigit(hex[at]) * 16 + hexDigit(hex[at + 1])) / 255.0F; };
        if (hex.size() == 3)
            return IrvamColor{hexDigit(hex[0]) / 15.0F, hexDigit(hex[1]) / 15.0F, hexDigit(hex[2]) / 15.0F, 1};
        if (hex.size() == 6) return IrvamColor{pair(0), pair(2), pair(4), 1};
        if (hex.size() == 8) return IrvamColor{pair(0), pair(2), pair(4), pair(6)};
        return std::nullopt;
    }
    auto found = irvam_colors.find(text);
    if (found != irvam_colors.end()) return found->second;
    return std::nullopt;
}

bool isLight(IrvamColor const& c) { return 0.299F * c.red + 0.587F * c.green + 0.114F * c.blue > kLightLuminance; }

}  // namespace

std::string pageBackgroundText(LLVMGenerator& g) {
    for (auto const& top : g.program->statements) {
        auto const* app = as<WebAppNode>(top.get());
        auto const* header = app ? as<HeaderNode>(app->header.get()) : nullptr;
        if (!header) continue;
        auto found = header->properties.find(kBackgroundKey);
        if (found == header->properties.end()) continue;
        std::string text = extractColorText(found->second.get());
        if (colourOf(text)) return text;
    }
    return kPageDefault;
}

std::string currentSurfaceText(LLVMGenerator& g) {
    return surfaces().empty() ? pageBackgroundText(g) : surfaces().back();
}

std::string readableTextColourOn(std::string const& surface) {
    auto colour = colourOf(surface);
    return colour && !isLight(*colour) ? kLightText : kDarkText;
}

std::string readableTextColour(LLVMGenerator& g) { return readableTextColourOn(currentSurfaceText(g)); }

SurfaceScope::SurfaceScope(std::string const& colour) {
    auto parsed = colourOf(colour);
    if (!parsed || parsed->alpha < kOpaqueEnough) return;
    surfaces().push_back(colour);
    pushed_ = true;
}

SurfaceScope::~SurfaceScope() {
    if (pushed_) surfaces().pop_back();
}

}  // namespace irvam_ui
