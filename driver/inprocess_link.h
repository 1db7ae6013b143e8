// The ELF linker inside the tool: a link command of ld.lld's words run in this process.
#pragma once

#include "driver/external_commands.h"

// Whether this build of the tool carries the linker (a build without lld's
// libraries runs every link as an external command).
bool hasInProcessLinker();

// Runs the words of an ld.lld command (the first word names the linker in its
// messages) in this process. The linker reports its own errors on standard
// error, as the external ld.lld would. True when the executable was written.
bool linkInProcess(CommandLine const& command);
