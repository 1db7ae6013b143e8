// The page header's effects as JavaScript texts, and the colour names the header's background knows.
#pragma once

#include <map>
#include <string>

#include "parser/ast_base.h"

namespace irvam_ui {

// One colour, each component from 0 to 1.
struct IrvamColor {
    float red, green, blue, alpha;
};
extern const std::map<std::string, IrvamColor> irvam_colors;

// The text as a JavaScript string literal in single quotes: whatever it
// holds, the script around it stays one assignment of exactly that text.
std::string javaScriptString(std::string const& text);
std::string titleScript(std::string const& title);
// The background written as a hex text, a colour name or anything else (the default).
std::string backgroundScript(Expression const* value);
std::string iconScript(std::string const& path);

}  // namespace irvam_ui
