// The source-line room: makes the user's text safe to print inside a report.
#pragma once

#include <string>

namespace diagnostics {

// The line with every terminal control byte (C0 except tab, and DEL) written as "\xNN",
// so a source file cannot move the cursor, recolour or clear the user's terminal.
// Everything else, UTF-8 text included, is kept byte for byte.
std::string visibleSourceLine(const std::string& line);

}  // namespace diagnostics
