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

using ModificationTime = std::filesystem::file_time_type;

// None while the file is being replaced or is gone: that pass counts as unchanged.
std::optional<ModificationTime> modificationTime(std::string const& path) {
    std::error_code failure;
    ModificationTime time = std::filesystem::last_write_time(path, failure);
    if (failure) return std::nullopt;
    return time;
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
    std::optional<ModificationTime> last = modificationTime(loop.sourceFileName);
    // The server starts at the first good build, also when that is a rebuild.
    auto rebuild = [&](bool manual) {
        if (rebuildWebApp(manual) && !serverTried) {
            serverTried = true;
            serverStarted = startServerAndAnnounce(loop);
        }
    };
    while (true) {
        switch (loopKeyFor(readKeyNonBlocking())) {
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
        std::optional<ModificationTime> const now = modificationTime(loop.sourceFileName);
        if (now && now != last) {
            rebuild(false);
            last = now;
        }
        std::this_thread::sleep_for(loop.pause);
    }
}
