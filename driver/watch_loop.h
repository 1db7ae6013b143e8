// The console watch loop: runs or builds the program again after every change of its source file.
#pragma once

#include "driver/options.h"

// Runs nothing at first; every 500 ms it compares the source file's
// modification time, and at each change reads, checks and runs (or builds)
// the file again in a child process. A round that fails (a diagnostic, a
// run-time error, a failed build, a program ending with a status other
// than 0) is followed by a line saying that the loop waits for the next
// save. Ends only with the process.
[[noreturn]] void runConsoleWatchLoop(RunSettings const& settings);
