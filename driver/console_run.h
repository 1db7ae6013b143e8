// Console mode's back end: running the program in this process or building a native executable.
#pragma once

#include <string>

#include "driver/options.h"
#include "parser/parser.h"

// The object file of every native build, in the cache folder, overwritten each time.
inline constexpr const char* kObjectFileName = "நிரல்_இயந்திரம்.o";

// Turns the program into machine code and runs it in this process, or, with
// the build flag, writes the object file and links a native executable.
// Returns the tool's exit status for this pass: 0 after an in-process run
// (a program that ends itself ends the tool with its own status at once),
// 1 when a native build failed in any way, 0 when it succeeded.
int compileAndRun(Program const& program, Parser const& parser, std::string const& sourceText,
                  RunSettings const& settings);
