// The colour under the widget being drawn, and the default text colour that reads on it.
#include "codegen/ui/surface.h"

#include <vector>

#include "parser/ast_expressions.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"
#include "parser/header_keys.h"
#include "runtime/web/colour_table.h"

namespace irvam_ui {
namespace {

const char* const kBackgroundKey = header_key::kBackground;
// The page template paints the page white when the header names no background.
const char* const kPageDefault = "#ffffff";
const char* const kDarkText = "#111111";
const char* const kLightText = "#ffffff";
// Below this alpha a surface lets the one beneath decide.
constexpr float kOpaqueEnough = 0.5F;

// Painted surfaces open while their children are emitted, innermost last.
struct Surfaces {
    std::vector<std::string> open;
};
std::vector<std::string>& surfaces(Emitter& g) { return g.roomState<Surfaces>().open; }

}  // namespace

// The page assembly paints the page by the same reading: the first header that writes a background decides, and a
// text that names no colour leaves the page its default.
std::string pageBackgroundText(Emitter& g) {
    for (auto const& top : g.program->statements) {
        auto const* app = as<WebAppNode>(top.get());
        auto const* header = app ? as<WidgetNode>(app->header.get()) : nullptr;
        if (!header) continue;
        auto found = header->properties.find(kBackgroundKey);
        if (found == header->properties.end() || !found->second) continue;
        std::string text = extractColorText(found->second.get());
        if (!as<StringLiteral>(found->second.get()) && !as<ColorExpression>(found->second.get())) continue;
        return irvam_colour::isColourText(text) ? text : kPageDefault;
    }
    return kPageDefault;
}

std::string currentSurfaceText(Emitter& g) {
    return surfaces(g).empty() ? pageBackgroundText(g) : surfaces(g).back();
}

std::string readableTextColourOn(std::string const& surface) {
    auto colour = irvam_colour::colourOfText(surface);
    return colour && !irvam_colour::isLight(*colour) ? kLightText : kDarkText;
}

std::string readableTextColour(Emitter& g) { return readableTextColourOn(currentSurfaceText(g)); }

SurfaceScope::SurfaceScope(Emitter& g, std::string const& colour) : g_(g) {
    auto parsed = irvam_colour::colourOfText(colour);
    if (!parsed || parsed->alpha < kOpaqueEnough) return;
    surfaces(g).push_back(colour);
    pushed_ = true;
}

SurfaceScope::~SurfaceScope() {
    if (pushed_) surfaces(g_).pop_back();
}

}  // namespace irvam_ui
