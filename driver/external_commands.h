// Starting external tools (linkers, probes) with an argument vector, and looking for them.
#pragma once

#include <string>
#include <vector>

// A program and its arguments, each word passed to the program as it is: no
// shell ever reads them, so no character in a path needs quoting.
using CommandLine = std::vector<std::string>;

// Runs the command with the tool's own standard streams and waits for it. The
// result is its exit status; 127 when it could not be started at all and
// 128 + the signal number when a signal ended it. A first word without a
// slash is looked up in PATH.
int runCommand(CommandLine const& command);

// True when the command starts and ends with status 0; its input is empty
// and its output discarded.
bool commandSucceedsQuietly(CommandLine const& command);

// True when the command starts and ends with status 0, its standard output
// then in output; its input is empty and its error stream discarded.
bool commandSucceedsWithOutput(CommandLine const& command, std::string& output);

// Like `which NAME`: a folder of pathVariable (":"-separated, an empty entry
// being the working folder) holds an executable regular file of that name.
bool isOnPath(std::string const& name, std::string const& pathVariable);
// isOnPath with this process's PATH; false when PATH is unset.
bool isOnPath(std::string const& name);

// Any kind of entry counts, links followed; unreadable paths count as missing.
bool pathExists(std::string const& path);
