// The terminal colour sequences that the driver's texts use.
#pragma once

namespace colour {
inline constexpr const char* red = "\x1b[1;31m";
inline constexpr const char* green = "\x1b[1;32m";
inline constexpr const char* yellow = "\x1b[1;33m";
inline constexpr const char* magenta = "\x1b[1;35m";
inline constexpr const char* cyan = "\x1b[1;36m";
inline constexpr const char* white = "\x1b[1;37m";
inline constexpr const char* grey = "\x1b[90m";
inline constexpr const char* reset = "\x1b[0m";
}  // namespace colour
