// The command line: the option table and the settings that one run keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Owned by main for the whole run; later stages only read it.
struct RunSettings {
    std::vector<std::string> arguments;  // every argument, the program's own name first
    std::string sourceFileName;          // exactly as the command line names it
    std::string outputName;              // of the native executable
    bool web = false;
    bool watch = false;
    bool build = false;
    std::string installDir;
    std::string sourceText;              // the file's bytes, unconverted
    std::string cacheFolder;             // where object code is kept; empty when there is no safe one
    // Console mode: what the program receives as its arguments.
    std::vector<std::string> programArguments;
};

// The only extension the command line takes for a source file; imports also
// accept ".irvam", the command line does not.
inline constexpr std::string_view kSourceExtension = ".இர்வம்";

enum class ArgumentVerdict { Continue, ShowVersion };

// Walks the arguments after the program's name, left to right, setting the
// flags, the output name and the source file name (the last one named wins).
// Stops at once at the version option.
ArgumentVerdict examineArguments(RunSettings& settings);

// The program's own argument list: the source file name, then every argument
// after the first one equal to it, options included. A default source file
// that the command line never named gets a list of itself alone.
std::vector<std::string> programArgumentList(RunSettings const& settings);
