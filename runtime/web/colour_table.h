// What a colour text of a program names, from the one table of colour names (colour_names.def): the page assembly,
// the code generator and the browser script read the same answer.
#pragma once

#include <optional>
#include <string>

namespace irvam_colour {

// Each channel from 0 to 1.
struct Channels {
    float red, green, blue, alpha;
};

// The colour of #rgb, #rgba, #rrggbb, #rrggbbaa, rgb() or rgba() of numbers (or percentages), a name of our own or a
// name the browser knows (in any letter case); nothing for any other text.
std::optional<Channels> colourOfText(std::string const& text);
// Whether the text names a colour at all.
inline bool isColourText(std::string const& text) { return colourOfText(text).has_value(); }
// The text a style sheet takes for the colour: a name of our own as rgba(); any other colour as written; "" for a text
// that names no colour.
std::string cssTextOf(std::string const& text);
// Whether dark text reads better than light text on the colour (a surface mostly transparent lets the one beneath
// decide, so the caller asks about that one).
bool isLight(Channels const& colour);

}  // namespace irvam_colour
