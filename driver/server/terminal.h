// The development loop's terminal services: log time stamps, the dashboard, raw keys and the stop signals.
#pragma once

#include <atomic>
#include <chrono>
#include <iosfwd>
#include <string>

#include <termios.h>

// True while standard input is in raw mode; g_orig_termios holds the settings
// to restore. Atomic because the signal handler reads it.
extern std::atomic<bool> g_raw_mode_enabled;
extern struct termios g_orig_termios;

// The local time as "%H:%M:%S"; safe on the server thread and the main thread.
std::string getLogTimestamp();

// The panel with the site's address and the keys. A port of 0 means the
// server could not start: the panel says so instead of giving an address.
void printDevServerDashboard(int port, std::string const& fileName);
void printDevServerDashboard(std::ostream& out, int port, std::string const& fileName);

// "http://localhost:<port>/".
std::string devServerAddress(int port);

// Single key presses readable at once, without echo; the interrupt key still
// raises SIGINT. Changes no settings when standard input is not a terminal.
void enableRawMode();
void disableRawMode();

// One byte from standard input, 0 when none is waiting.
char readKeyNonBlocking();

// Returns when a key is waiting on standard input, or after `longest`: the
// loop answers a key at once instead of at its next turn. Input that has
// ended (a file or pipe read to its end, a terminal hung up) is not waited
// on again until enableRawMode is called anew.
void waitForKey(std::chrono::milliseconds longest);

// For SIGINT and SIGTERM: restores the terminal, writes the stop line and
// ends the process with status 0, using async-signal-safe calls only.
void signal_handler(int signal);
void installStopSignalHandlers();

// The quit key: restores the terminal, writes the stop line under the console
// lock and ends with status 0 at once, without running static destructors
// while the server thread still uses the shared state.
[[noreturn]] void quitDevelopmentLoop();
