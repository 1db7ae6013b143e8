// Choosing the source file from the command line and reading it whole.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "driver/options.h"

// Taken from the working directory when the command line names no source file.
inline constexpr const char* kDefaultSourceFile = "முதன்மை.இர்வம்";

// The whole content of a regular file (links followed), bytes unconverted;
// nothing when it does not open or is not a regular file (a folder, a
// device, a FIFO: those would give no text or never end).
std::optional<std::string> readRegularFile(std::string const& path);

// Reads the command line into settings, settles on a source file and reads it
// into settings.sourceText. Returns the exit status when the run ends here:
// after the version banner (0) or when no source file can be found or read (1).
std::optional<int> loadSourceFile(RunSettings& settings, std::ostream& out, std::ostream& err);

// The folder that holds the source file, for resolving paths the program
// names: "demo" for demo/app.இர்வம், "." for a bare name.
std::string sourceDirectoryOf(std::string const& sourceFileName);
