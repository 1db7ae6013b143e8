// The console watch loop: runs or builds the program again after every change of its source file.
#pragma once

#include "driver/options.h"

// Runs nothing at first; every 500 ms it compares the source file's
// modification time, and at each change reads, checks and runs (or builds)
// the file again. Ends only with the process.
[[noreturn]] void runConsoleWatchLoop(RunSettings const& settings);
