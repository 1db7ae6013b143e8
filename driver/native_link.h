// The native build's link: the executable's name and the linker command with its search.
#pragma once

#include <functional>
#include <string>

#include "driver/external_commands.h"

// What the choice of linker asks of the machine. systemToolProbes() asks the
// real one; tests hand in their own answers.
struct ToolProbes {
    std::function<bool(std::string const&)> exists;      // any entry, links followed
    std::function<bool(std::string const&)> isOnPath;    // like `which`
    std::function<bool(CommandLine const&)> succeeds;    // runs quietly and ends with 0
};
ToolProbes systemToolProbes();

// The output name when given, else the source file name without its
// extension (demo/app.இர்வம் gives demo/app).
std::string executableNameFor(std::string const& sourceFileName, std::string const& outputName);

// Why an executable name must not be used for a build of sourceFileName.
enum class ExecutableNameProblem {
    None,
    IsTheSource,       // the same file as the source, by any spelling or link
    IsStandardOutput,  // "-", which linkers take for standard output
};
ExecutableNameProblem checkExecutableName(std::string const& sourceFileName, std::string const& executableName);

// The link of the objects (the program's, then the run-time helpers') into
// executableName: ld.lld with the C start files when a linker and crt1.o are
// found, otherwise the first compiler driver that answers, preferring the
// install directory's tools to the system's.
CommandLine getNativeLinkerCommand(CommandLine const& objects, std::string const& executableName,
                                   std::string const& installDir,
                                   ToolProbes const& probes = systemToolProbes());

// The same ld.lld words for the linker inside the tool ("ld.lld" first), or
// none: when the install directory brings a linker of its own (that one is
// run, as getNativeLinkerCommand says) or no crt1.o is found.
CommandLine getInProcessLinkerCommand(CommandLine const& objects, std::string const& executableName,
                                      std::string const& installDir,
                                      ToolProbes const& probes = systemToolProbes());
