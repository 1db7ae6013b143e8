// Tamil digits (U+0BE6 to U+0BEF) read as ASCII digits, for every reader of numbers written in them.
#pragma once

#include <string>

// ASCII digits for Tamil ones, every other byte as it is.
std::string asciiDigits(std::string const& text);
