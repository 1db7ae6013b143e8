// The development loop of web mode: rebuilds on a key or a save, starts the server at the first good build, keys.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "driver/server/local_server.h"

struct Program;
class Parser;

// The web build (buildWebApp bound to the run's install directory and cache
// folder): true when the site was built and its version raised.
using WebBuild = std::function<bool(Program& program, Parser const& parser, std::string const& sourceText)>;

// Starts the browser at an address: xdg-open with its output discarded.
using BrowserOpener = std::function<void(std::string const& address)>;

struct DevelopmentLoop {
    std::string sourceFileName;
    WebBuild build;
    ServerSettings server;
    BrowserOpener openBrowser;  // none: xdg-open
    // The longest wait between two looks at the source file; a key ends the wait at once.
    std::chrono::milliseconds pause{50};
    // A changed source that is not yet a whole web application may be in the
    // middle of a save: it is rebuilt (and its faults reported) only when it
    // has stayed unchanged this long. A whole one is rebuilt at once.
    std::chrono::milliseconds settle{500};
};

// What rebuildWebApp rebuilds; set once before the loop starts.
void setRebuildTarget(std::string sourceFileName, WebBuild build);

// One rebuild with its log lines; true when the site was rebuilt. A source
// that cannot be read, or one without a web application, is a failed rebuild
// that leaves the last good site in place.
bool rebuildWebApp(bool manual);

// Whether the program holds a web application at its top level (web mode).
bool hasTopLevelWebApp(Program const& program);

// xdg-open through posix_spawnp: no shell, output to /dev/null, reaped.
void openBrowserAt(std::string const& address);

// The driver fills `build` with the web build, `server.findAsset` with the
// asset search over g_sourceDir and g_appDir, and has the web build publish
// the assets it collected (publishCollectedAssets); then it calls this.
// Enters the development mode after the first web build and never returns:
// the server starts at the first successful build (this one or a later
// rebuild), then keys and saves are served until q, Ctrl-C or SIGTERM.
[[noreturn]] void runDevelopmentMode(DevelopmentLoop const& loop, bool firstBuildSucceeded);

enum class LoopKey { None, Clear, OpenBrowser, Rebuild, Quit };
LoopKey loopKeyFor(char key);
