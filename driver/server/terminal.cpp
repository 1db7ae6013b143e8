// The development loop's terminal services.
#include "driver/server/terminal.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "driver/server/site_state.h"

// The signal handler reads and clears the flag: only a lock-free atomic is safe there.
static_assert(std::atomic<bool>::is_always_lock_free);
// Whoever flips this from true to false does the restoring, so one entry into raw mode is undone
// at most once. While it is false, g_orig_termios may hold nothing usable.
std::atomic<bool> g_raw_mode_enabled{false};
struct termios g_orig_termios;

namespace {

// An array rather than a pointer, so that sizeof gives signal_handler the length without a call.
constexpr char kSignalStopLine[] = "\n\n🛑 \033[1;33mஇர்வம் உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.\033[0m\n\n";
// Begins with the bracket that closes the one quitDevelopmentLoop prints before the time stamp.
constexpr const char* kQuitStopLineEnd = "]\033[0m 🛑 \033[1;33mஇர்வம் உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.\033[0m\n\n";
constexpr const char* kLoopbackHostName = "localhost";

// The exit hook is registered once however often raw mode is entered.
std::once_flag g_exitHookRegistered;

// Standard input was readable with nothing in it: it has ended, and waiting
// on it would return at once for ever. Main thread only.
bool g_keyInputEnded = false;

void restoreTerminal() {
    // exchange reads and clears in one step: a second call, such as the exit hook after an
    // explicit disableRawMode, finds false and leaves the terminal alone.
    if (g_raw_mode_enabled.exchange(false)) tcsetattr(STDIN_FILENO, TCSANOW, &g_orig_termios);
}

}  // namespace

std::string getLogTimestamp() {
    std::time_t const now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own struct; localtime would share one static buffer between
    // threads.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string devServerAddress(int port) { return std::string("http://") + kLoopbackHostName + ":" + std::to_string(port) + "/"; }

void printDevServerDashboard(std::ostream& out, int port, std::string const& fileName) {
    // Held for the whole panel, whichever stream it goes to, so that no other holder's output
    // lands in the middle. The mutex is not recursive: a caller must not already hold it.
    std::lock_guard<std::mutex> lock(g_coutMutex);
    out << "\n"
        << "\033[1;36m  ┌────────────────────────────────────────────────────────┐\033[0m\n"
        << "\033[1;36m  │\033[0m          \033[1;33mஇர்வம் நேரடி இயங்குதளம் (பதிப்பு: 0.3)\033[0m        \033[1;36m│\033[0m\n"
        << "\033[1;36m  └────────────────────────────────────────────────────────┘\033[0m\n\n";
    if (port > 0) {
        out << "  \033[1;32m➜\033[0m  \033[1;37mஉள்ளூர் முகவரி\033[0m :  \033[1;36m" << devServerAddress(port) << "\033[0m\n";
    } else {
        out << "  \033[1;31m➜\033[0m  \033[1;37mஉள்ளூர் முகவரி\033[0m :  \033[1;31m🚨 சேவையகம் தொடங்கவில்லை (காரணம் மேலே)\033[0m\n";
    }
    out << "  \033[1;32m➜\033[0m  \033[1;37mமூலக் கோப்பு\033[0m   :  \033[1;35m" << fileName << "\033[0m\n"
        << "  \033[1;32m➜\033[0m  \033[1;37mகண்காணிப்பு    \033[0m :  \033[1;32m🟢 நேரடிக் கண்காணிப்பு செயலில் உள்ளது (Live Reload)\033[0m\n"
        << "  \033[1;32m➜\033[0m  \033[1;37mதொகுப்புப் பொறி\033[0m :  \033[1;33m⚡ இர்வம் வலைப் பொறி (Wasm Engine)\033[0m\n\n"
        << "  \033[1;37m[ஊடாடும் குறுக்குவழிகள்]:\033[0m\n"
        << "    \033[1;32m[r]\033[0m  மறுதொகுப்பு செய் (Hot Reload)\n"
        << "    \033[1;36m[o]\033[0m  உலாவியில் திற (Open in Browser)\n"
        << "    \033[1;33m[c]\033[0m  திரையைச் சுத்தப்படுத்து (Clear Screen)\n"
        << "    \033[1;31m[q]\033[0m  சேவையகத்தை நிறுத்து (Quit)\n\n"
        << "\033[90m  --------------------------------------------------------\033[0m\n"
        << "\033[90m  நிகழ்நேரப் பதிவுகள்:\033[0m\n";
    out.flush();
}

void printDevServerDashboard(int port, std::string const& fileName) { printDevServerDashboard(std::cout, port, fileName); }

void enableRawMode() {
    // Cleared before the early returns, so that each call gives standard input a fresh chance,
    // even when it is no terminal.
    g_keyInputEnded = false;
    // A second entry must stop here: it would save the raw settings as the original ones.
    if (!isatty(STDIN_FILENO) || g_raw_mode_enabled) return;
    struct termios original;
    if (tcgetattr(STDIN_FILENO, &original) != 0) return;
    struct termios raw = original;
    // ISIG stays on: the interrupt key must still reach signal_handler.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both at 0, read returns at once, with no bytes when no key is waiting.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // Stored before the flag goes up, because the signal handler uses these settings as soon as it
    // sees true.
    g_orig_termios = original;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    g_raw_mode_enabled = true;
    std::call_once(g_exitHookRegistered, [] { std::atexit(disableRawMode); });
}

void disableRawMode() { restoreTerminal(); }

char readKeyNonBlocking() {
    struct pollfd input{STDIN_FILENO, POLLIN, 0};
    // The poll matters for more than speed: in raw mode an empty read also returns 0, and only
    // after poll has reported input does a count of 0 mean the end.
    if (g_keyInputEnded || poll(&input, 1, 0) <= 0) return 0;
    char key = 0;
    ssize_t const count = read(STDIN_FILENO, &key, 1);
    if (count == 0) g_keyInputEnded = true;
    // A failed read gives 0 like an absent key, and so does a NUL byte that was really read.
    return count == 1 ? key : 0;
}

void waitForKey(std::chrono::milliseconds longest) {
    if (g_keyInputEnded) {
        // Sleeping keeps the caller's pace; polling ended input would return at once and turn its
        // loop into a busy one.
        std::this_thread::sleep_for(longest);
        return;
    }
    struct pollfd input{STDIN_FILENO, POLLIN, 0};
    // A positive result without POLLIN reports only a hang-up, an error or a bad descriptor. A
    // timeout or an interrupted poll simply returns.
    if (poll(&input, 1, static_cast<int>(longest.count())) > 0 && !(input.revents & POLLIN)) {
        g_keyInputEnded = true;  // closed or failed: nothing will ever be read
        std::this_thread::sleep_for(longest);
    }
}

void signal_handler(int) {
    // Done here because _exit skips the atexit hook. The stream and its mutex stay untouched: the
    // interrupted code may be holding them.
    if (g_raw_mode_enabled.exchange(false)) tcsetattr(STDIN_FILENO, TCSANOW, &g_orig_termios);
    ssize_t const written = write(STDOUT_FILENO, kSignalStopLine, sizeof kSignalStopLine - 1);
    (void)written;
    _exit(0);
}

void installStopSignalHandlers() {
    // Zeroed flags make the system use sa_handler, the one-argument form.
    struct sigaction action{};
    action.sa_handler = signal_handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void quitDevelopmentLoop() {
    // Comes before the lock, so the terminal is already back to normal if another thread keeps the
    // console busy.
    restoreTerminal();
    {
        std::lock_guard<std::mutex> lock(g_coutMutex);
        std::cout << "\n  \033[90m[" << getLogTimestamp() << kQuitStopLineEnd;
        std::cout.flush();
    }
    // _exit flushes no stdio buffers, so pending C output has to leave now.
    std::fflush(nullptr);
    _exit(0);
}
