// Tamil digits (U+0BE6 to U+0BEF) read as ASCII digits, for every reader of numbers written in them.
#pragma once

#include <charconv>
#include <string>

// ASCII digits for Tamil ones, every other byte as it is.
std::string asciiDigits(std::string const& text);

// The number the written literal starts with (Tamil digits read as ASCII
// ones, the locale playing no part); false when it starts with none or the
// number is out of the type's range.
template <class Number>
bool leadingNumber(std::string const& written, Number& value) {
    std::string const digits = asciiDigits(written);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end != digits.data();
}
