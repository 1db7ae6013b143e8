// The development loop of web mode.
#include "driver/server/dev_loop.h"

#include "diagnostics/hostdiag.h"
#include "driver/external_commands.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "driver/server/site_state.h"
#include "driver/server/terminal.h"
#include "driver/source_file.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

constexpr char kInterruptByte = 3;

struct KeyRow {
    char key;
    LoopKey action;
};

// Byte 3 arrives as a key when the interrupt key does not raise a signal
// (standard input not a terminal).
constexpr std::array<KeyRow, 9> kKeys{{
    {'c', LoopKey::Clear},
    {'C', LoopKey::Clear},
    {'o', LoopKey::OpenBrowser},
    {'O', LoopKey::OpenBrowser},
    {'r', LoopKey::Rebuild},
    {'R', LoopKey::Rebuild},
    {'q', LoopKey::Quit},
    {'Q', LoopKey::Quit},
    {kInterruptByte, LoopKey::Quit},
}};

struct RebuildTarget {
    std::string sourceFileName;
    WebBuild build;
};
RebuildTarget g_rebuildTarget;

// What the loop compares to see a save: the time and the length, as a save
// that empties the file and writes it again may keep the time.
struct SourceState {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(SourceState const& other) const { return time == other.time && size == other.size; }
    bool operator!=(SourceState const& other) const { return !(*this == other); }
};

// None while the file is being replaced or is gone: that pass counts as unchanged.
std::optional<SourceState> sourceState(std::string const& path) {
    std::error_code failure;
    SourceState state;
    state.time = std::filesystem::last_write_time(path, failure);
    if (failure) return std::nullopt;
    state.size = std::filesystem::file_size(path, failure);
    if (failure) return std::nullopt;
    return state;
}

std::string logPrefix() { return "  \033[90m[" + getLogTimestamp() + "]\033[0m "; }

void writeLines(std::string const& text) {
    std::lock_guard<std::mutex> lock(g_coutMutex);
    std::cout << text;
    std::cout.flush();
}

std::string failureLine() {
    return logPrefix() + "❌ \033[1;31m[தோல்வி]\033[0m பிழைகளைச் சரிசெய்து மீண்டும் சேமிக்கவும்.\n";
}

std::string elapsedMilliseconds(std::chrono::steady_clock::time_point start) {
    std::chrono::duration<double, std::milli> const elapsed = std::chrono::steady_clock::now() - start;
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << elapsed.count();
    return text.str();
}

// The failing step's own line comes first; the caller adds the failure line.
bool buildFromSourceOnce(std::string const& fileName, WebBuild const& build) {
    std::optional<std::string> const source = readRegularFile(fileName);
    if (!source) {
        writeLines("  \033[1;31m🚨 மூலக் கோப்பைப் படிக்க முடியவில்லை: " + fileName + "\033[0m\n");
        return false;
    }
    std::vector<Token> tokens;
    try {
        tokens = Lexer(*source, fileName).tokenize();
    } catch (DiagnosticReported const&) {
        throw;  // reported already
    } catch (std::exception const& failure) {
        writeLines(std::string("  \033[1;31m🚨 டோக்கனாக்கத்தில் பிழை: ") + failure.what() + "\033[0m\n");
        return false;
    } catch (...) {
        writeLines("  \033[1;31m🚨 டோக்கனாக்கத்தில் பிழை ஏற்பட்டது!\033[0m\n");
        return false;
    }
    Parser parser(std::move(tokens), *source, fileName);
    Program program;
    try {
        program = parser.parse();
    } catch (DiagnosticReported const&) {
        throw;  // reported already
    } catch (std::exception const& failure) {
        writeLines(std::string("  \033[1;31m🚨 நிரல் பகுப்பாய்வில் பிழை: ") + failure.what() + "\033[0m\n");
        return false;
    } catch (...) {
        writeLines("  \033[1;31m🚨 நிரல் பகுப்பாய்வில் பிழை ஏற்பட்டது!\033[0m\n");
        return false;
    }
    // An empty or console-only program would publish a blank page over the last good one.
    if (!hasTopLevelWebApp(program)) {
        writeLines("  \033[1;31m🚨 நிரலில் வலைச் செயலி இல்லை: " + fileName + "\033[0m\n");
        return false;
    }
    return build && build(program, parser, *source);
}

// A diagnostic in the edited source fails this rebuild only: its report is
// printed and the server goes on with the last good site.
bool buildFromSource(std::string const& fileName, WebBuild const& build) {
    RecoverableReports const recoverable;
    try {
        return buildFromSourceOnce(fileName, build);
    } catch (DiagnosticReported const&) {
        return false;
    }
}

// Whether the file now holds a whole web application, found without a word
// on the console: the console streams are lent to a buffer under the console
// lock, so that no server line goes into it.
bool holdsWholeWebApp(std::string const& fileName) {
    std::lock_guard<std::mutex> lock(g_coutMutex);
    std::ostringstream silenced;
    std::streambuf* const out = std::cout.rdbuf(silenced.rdbuf());
    std::streambuf* const errors = std::cerr.rdbuf(silenced.rdbuf());
    bool whole = false;
    try {
        RecoverableReports const recoverable;
        if (std::optional<std::string> const source = readRegularFile(fileName)) {
            Parser parser(Lexer(*source, fileName).tokenize(), *source, fileName);
            whole = hasTopLevelWebApp(parser.parse());
        }
    } catch (...) {
        whole = false;
    }
    std::cout.rdbuf(out);
    std::cerr.rdbuf(errors);
    return whole;
}

// Tells the loop when a save is to be rebuilt: at once when the file holds a
// whole web application, else only once it has stayed unchanged for the
// settling time, so that a file caught in the middle of a save is not
// reported as broken.
class SourceWatch {
public:
    SourceWatch(std::string fileName, std::chrono::milliseconds settle)
        : fileName_(std::move(fileName)), settle_(settle), built_(sourceState(fileName_)) {}

    bool saved() {
        std::optional<SourceState> const now = sourceState(fileName_);
        if (!now || now == built_) {
            waiting_.reset();
            return false;
        }
        auto const clock = std::chrono::steady_clock::now();
        if (now != waiting_) {
            // The file may have grown whole while it was read: what was read
            // is remembered as built, so the same save is not rebuilt twice.
            if (holdsWholeWebApp(fileName_)) return take(sourceState(fileName_).value_or(*now));
            waiting_ = now;
            since_ = clock;
            return false;
        }
        return clock - since_ >= settle_ && take(*now);
    }

private:
    bool take(SourceState const& state) {
        built_ = state;
        waiting_.reset();
        return true;
    }

    std::string fileName_;
    std::chrono::milliseconds settle_;
    std::optional<SourceState> built_;    // as the last rebuild (or the start) found it
    std::optional<SourceState> waiting_;  // changed, not yet whole, since since_
    std::chrono::steady_clock::time_point since_;
};

// Dashboard, then the browser; a server that did not start gets neither an
// address nor a browser.
bool startServerAndAnnounce(DevelopmentLoop const& loop) {
    LocalServer const server = launchLocalServer(loop.server);
    printDevServerDashboard(server.port(), loop.sourceFileName);
    if (!server.start().started()) return false;
    (loop.openBrowser ? loop.openBrowser : openBrowserAt)(devServerAddress(server.port()));
    return true;
}

void clearScreen(DevelopmentLoop const& loop, bool serverStarted) {
    writeLines("\033[2J\033[H");
    printDevServerDashboard(serverStarted ? g_serverPort.load() : 0, loop.sourceFileName);
}

void openBrowserByKey(DevelopmentLoop const& loop) {
    std::string const address = devServerAddress(g_serverPort);
    writeLines("\n" + logPrefix() + "🌐 \033[1;36mஉலாவி திறக்கப்படுகிறது...\033[0m (" + address + ")\n");
    (loop.openBrowser ? loop.openBrowser : openBrowserAt)(address);
}

}  // namespace

bool hasTopLevelWebApp(Program const& program) {
    for (auto const& statement : program.statements) {
        if (as<WebAppNode>(statement.get())) return true;
    }
    return false;
}


LoopKey loopKeyFor(char key) {
    for (KeyRow const& row : kKeys) {
        if (row.key == key) return row.action;
    }
    return LoopKey::None;
}

void setRebuildTarget(std::string sourceFileName, WebBuild build) {
    g_rebuildTarget = RebuildTarget{std::move(sourceFileName), std::move(build)};
}

bool rebuildWebApp(bool manual) {
    auto const start = std::chrono::steady_clock::now();
    std::string const& fileName = g_rebuildTarget.sourceFileName;
    writeLines("\n" + logPrefix() +
               (manual ? "⚡ \033[1;33m[கையேடு மறுதொகுப்பு]\033[0m " : "🔄 \033[1;36m[கோப்பு மாற்றம்]\033[0m ") +
               "\033[1;37m" + fileName + "\033[0m மறுதொகுக்கப்படுகிறது...\n");
    if (!buildFromSource(fileName, g_rebuildTarget.build)) {
        writeLines(failureLine());
        return false;
    }
    writeLines(logPrefix() + "✨ \033[1;32m[வெற்றி]\033[0m மறுதொகுப்பு முடிந்தது (" + elapsedMilliseconds(start) +
               " ms) -> உலாவி புதுப்பிக்கப்பட்டது!\n");
    return true;
}

void openBrowserAt(std::string const& address) {
    // xdg-open hands the address on and ends; waiting on a thread of its own
    // reaps it without holding up the loop.
    std::thread([address] { commandSucceedsQuietly({"xdg-open", address}); }).detach();
}

void runDevelopmentMode(DevelopmentLoop const& loop, bool firstBuildSucceeded) {
    setRebuildTarget(loop.sourceFileName, loop.build);
    bool serverStarted = firstBuildSucceeded && startServerAndAnnounce(loop);
    bool serverTried = firstBuildSucceeded;
    enableRawMode();
    installStopSignalHandlers();
    SourceWatch watch(loop.sourceFileName, loop.settle);
    // The server starts at the first good build, also when that is a rebuild.
    auto rebuild = [&](bool manual) {
        if (rebuildWebApp(manual) && !serverTried) {
            serverTried = true;
            serverStarted = startServerAndAnnounce(loop);
        }
    };
    while (true) {
        // Every key that arrived, in order: keys typed during a rebuild are not left waiting a turn each.
        for (char key; (key = readKeyNonBlocking()) != 0;) {
            switch (loopKeyFor(key)) {
            case LoopKey::Clear:
                clearScreen(loop, serverStarted);
                break;
            case LoopKey::OpenBrowser:
                if (serverStarted) openBrowserByKey(loop);
                break;
            case LoopKey::Rebuild:
                rebuild(true);
                break;
            case LoopKey::Quit:
                quitDevelopmentLoop();
            case LoopKey::None:
                break;
            }
        }
        if (watch.saved()) rebuild(false);
        waitForKey(loop.pause);
    }
}
