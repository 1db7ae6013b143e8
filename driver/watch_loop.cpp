// The console watch loop: runs or builds the program again after every change of its source file.
#include "driver/watch_loop.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>

#include "driver/console_run.h"
#include "driver/source_file.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

using ModificationTime = std::filesystem::file_time_type;

// None while the file is being replaced or is gone.
std::optional<ModificationTime> modificationTime(std::string const& path) {
    std::error_code failure;
    ModificationTime time = std::filesystem::last_write_time(path, failure);
    if (failure) return std::nullopt;
    return time;
}

// A file that does not open, or that is no longer a regular file, gives an empty text.
std::string readWholeFile(std::string const& path) { return readRegularFile(path).value_or(""); }

constexpr long kPollNanoseconds = 500'000'000;

// The pause between two polls while no round runs.
void waitHalfASecond() {
    timespec remaining{0, kPollNanoseconds};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

const char* const kChangeLine = "\n🔄 மாற்றம் கண்டறியப்பட்டது! மறுதொகுப்பு செய்யப்படுகிறது...";
const char* const kWaitingLine = "\n⏳ பிழையைத் திருத்திச் சேமிக்கவும்: அடுத்த சேமிப்புக்காகக் காத்திருக்கிறது...";

// One round: reads, checks and runs or builds the file. Its status: 0 when
// it went through, 1 when the lexer or the parser failed (their own errors
// end the process inside them, as do the program's).
int rebuild(RunSettings const& settings) {
    std::string const text = readWholeFile(settings.sourceFileName);
    std::vector<Token> tokens;
    try {
        tokens = Lexer(text, settings.sourceFileName).tokenize();
    } catch (std::exception const& failure) {
        std::cerr << "லெக்சர் பிழை: " << failure.what() << std::endl;
        return 1;
    }
    Parser parser(std::move(tokens), text, settings.sourceFileName);
    Program program;
    try {
        program = parser.parse();
    } catch (std::exception const& failure) {
        std::cerr << "பார்சர் பிழை: " << failure.what() << std::endl;
        return 1;
    }
    return compileAndRun(program, parser, text, settings);
}

// Whatever is buffered goes out before a fork, or both processes would write it.
void flushEverything() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// ---- Signals: the watcher's end is its round's end ----

// The signals that end the watcher (a kill, the terminal's Ctrl-C, its
// Ctrl-\ (quit) and its hang-up): each first ends the round's whole process group.
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Read by the signal handler: the round's process group (0 when there is
// none), and the terminal the round was handed (-1 when it was not).
volatile sig_atomic_t g_roundGroup = 0;
volatile sig_atomic_t g_handedTerminal = -1;

sigset_t signalSet(std::initializer_list<int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : signals) sigaddset(&set, signal);
    return set;
}

// Makes group the terminal's foreground group. A process outside that group
// would be stopped by SIGTTOU for asking; it is held off meanwhile.
void giveTerminal(int terminal, pid_t group) {
    sigset_t const ttou = signalSet({SIGTTOU});
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ttou, &before);
    tcsetpgrp(terminal, group);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Ends the watcher as the signal would have, and with it its round's group.
// Only async-signal-safe calls: it runs as the handler too.
void endWatch(int signal) {
    pid_t const group = g_roundGroup;
    if (group > 0) {
        kill(-group, SIGKILL);
        // Reaped here: a first process left to the system might never be.
        while (waitpid(group, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (g_handedTerminal >= 0) giveTerminal(g_handedTerminal, getpgrp());
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, nullptr);
    sigset_t const only = signalSet({signal});
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

// Which ending signals the watcher took over: one ignored when it started
// (nohup, a background job without job control) stays ignored.
struct WatchSignals {
    bool handled[sizeof kEndingSignals / sizeof kEndingSignals[0]] = {};

    void install() {
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            struct sigaction before {};
            sigaction(kEndingSignals[i], nullptr, &before);
            if (before.sa_handler == SIG_IGN) continue;
            struct sigaction ending {};
            ending.sa_handler = endWatch;
            sigfillset(&ending.sa_mask);
            sigaction(kEndingSignals[i], &ending, nullptr);
            handled[i] = true;
        }
        // Kept pending for sigtimedwait, which wakes the watcher when its round ends or stops.
        sigset_t const child = signalSet({SIGCHLD});
        sigprocmask(SIG_BLOCK, &child, nullptr);
    }

    bool handles(int signal) const {
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            if (kEndingSignals[i] == signal) return handled[i];
        }
        return false;
    }

    // The round's process starts as a program run alone would.
    void restoreInChild() const {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            if (handled[i]) sigaction(kEndingSignals[i], &plain, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
    }
};

// The terminal whose foreground group the watcher is in, so that its round
// may read it and get its keys; -1 when the watcher has none in the foreground.
int foregroundTerminal() {
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isatty(descriptor) && tcgetpgrp(descriptor) == getpgrp()) return descriptor;
    }
    return -1;
}

// The child's end: a run never outlives the watch that started it (a
// watcher killed with SIGKILL would otherwise leave an endless program behind).
void endWithParent(pid_t parent) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
}

// What became of a round.
enum class RoundState { Running, Succeeded, Failed };

// One round in a child process and a process group of its own: a
// diagnostic, the program's own end or a run-time error (which end their
// process wherever they happen, inside the generated code too) end the child
// only, every round starts from the same clean state, and everything the
// round started (its commands and theirs) can be ended with it. A program
// that puts a job in a group or session of its own keeps it, as it would
// outside the watch.
//
// A round of a watcher in the terminal's foreground gets the terminal's
// foreground while it runs: it reads the keyboard and gets Ctrl-C, Ctrl-Z
// and Ctrl-\ (quit), as a program run alone would. When Ctrl-C or Ctrl-\ ends it,
// the watcher ends the same way; when Ctrl-Z stops it, the watcher stops too
// and, sent on again, hands the terminal back and lets the round go on.
//
// The round's first process is reaped only when the round is replaced or the
// watcher ends: until then its number cannot name another process group.
class Round {
public:
    explicit Round(WatchSignals const& signals) : signals_(signals) {}

    // Starts the round in a child; where no child can be made, the round
    // runs in this process, as a single run would, and is over on return.
    void start(RunSettings const& settings) {
        flushEverything();
        terminal_ = foregroundTerminal();
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : kEndingSignals) sigaddset(&ending, signal);
        sigset_t before;
        // A signal between the fork and the note of the group would miss the group.
        sigprocmask(SIG_BLOCK, &ending, &before);
        pid_t const parent = getpid();
        pid_t const child = fork();
        if (child == 0) {
            setpgid(0, 0);
            if (terminal_ >= 0) giveTerminal(terminal_, getpid());
            signals_.restoreInChild();
            endWithParent(parent);
            std::exit(rebuild(settings));
        }
        if (child > 0) {
            // Here too, so that the group exists whichever process runs first.
            setpgid(child, child);
            if (terminal_ >= 0) giveTerminal(terminal_, child);
            pid_ = child;
            state_ = RoundState::Running;
            g_roundGroup = child;
            g_handedTerminal = terminal_;
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (child < 0) state_ = rebuild(settings) == 0 ? RoundState::Succeeded : RoundState::Failed;
    }

    RoundState state() const { return state_; }

    // Waits up to one polling period for the round to end or stop; its state then.
    RoundState awaitChange() {
        sigset_t const child = signalSet({SIGCHLD});
        timespec const period{0, kPollNanoseconds};
        sigtimedwait(&child, nullptr, &period);
        siginfo_t info{};
        if (waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) {
            ended(info);
        } else {
            info = {};
            if (waitid(P_PID, pid_, &info, WSTOPPED | WNOHANG) == 0 && info.si_pid == pid_) stopped();
        }
        return state_;
    }

    // Ends the round's whole group and reaps its first process.
    void end() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGKILL);
        takeTerminalBack();
        g_roundGroup = 0;
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }

private:
    void takeTerminalBack() {
        if (terminal_ >= 0) giveTerminal(terminal_, getpgrp());
        terminal_ = -1;
        g_handedTerminal = -1;
    }

    void ended(siginfo_t const& info) {
        bool const heldTerminal = terminal_ >= 0;
        takeTerminalBack();
        bool const byKey = info.si_code != CLD_EXITED && (info.si_status == SIGINT || info.si_status == SIGQUIT);
        // Ctrl-C or Ctrl-\ at the terminal means the watch, as it did before rounds had a group of their own.
        if (byKey && heldTerminal && signals_.handles(info.si_status)) endWatch(info.si_status);
        state_ = info.si_code == CLD_EXITED && info.si_status == 0 ? RoundState::Succeeded : RoundState::Failed;
    }

    // Ctrl-Z stopped the round: the watcher stops with it, and both go on together.
    void stopped() {
        if (terminal_ < 0) return;  // a background round stopped for the terminal waits for the next save
        takeTerminalBack();
        raise(SIGTSTP);
        terminal_ = foregroundTerminal();
        if (terminal_ >= 0) giveTerminal(terminal_, pid_);
        g_handedTerminal = terminal_;
        kill(-pid_, SIGCONT);
    }

    WatchSignals const& signals_;
    pid_t pid_ = 0;
    int terminal_ = -1;
    RoundState state_ = RoundState::Succeeded;
};

}  // namespace

void runConsoleWatchLoop(RunSettings const& settings) {
    WatchSignals signals;
    signals.install();
    Round round(signals);
    std::optional<ModificationTime> last = modificationTime(settings.sourceFileName);
    while (true) {
        std::optional<ModificationTime> now = modificationTime(settings.sourceFileName);
        // Any difference counts, an older time too; an unreadable time none.
        if (now && now != last) {
            // A save replaces the round still running: a program that never
            // ends (a game loop, a server, one waiting for input) would
            // otherwise hold every later save.
            round.end();
            std::cout << kChangeLine << std::endl;
            round.start(settings);
            if (round.state() == RoundState::Failed) std::cout << kWaitingLine << std::endl;
            last = now;
        }
        if (round.state() == RoundState::Running) {
            if (round.awaitChange() == RoundState::Failed) std::cout << kWaitingLine << std::endl;
        } else {
            waitHalfASecond();
        }
    }
}
