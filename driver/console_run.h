// Console mode's back end: running the program in this process or building a native executable.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "driver/options.h"
#include "parser/parser.h"

// For a native build: false, after saying why on err, when the executable
// would be written over the source file or one of the files it imports (by
// any spelling or link), or to standard output ("-"). Checked before anything
// is written.
bool executableNameIsUsable(RunSettings const& settings, std::vector<ImportResolution> const& imports,
                            std::ostream& err);

// A plain in-process run (not a build, web or watch run) of a source whose
// object code the cache folder holds, made by this tool build from these
// very bytes and imports: prints the banner and runs it without lexing,
// parsing or compiling, and returns true. False, having printed nothing,
// when the usual way must run.
bool runFromCache(RunSettings& settings);

// Turns the program into machine code and runs it in this process (keeping
// the object code in the cache folder for the next run), or, with
// the build flag, writes the object file and links a native executable.
// Returns the tool's exit status for this pass: 0 after an in-process run
// (a program that ends itself ends the tool with its own status at once),
// 1 when a native build failed in any way, 0 when it succeeded.
int compileAndRun(Program const& program, Parser const& parser, std::string const& sourceText,
                  RunSettings const& settings);
