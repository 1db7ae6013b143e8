// The console watch loop: runs or builds the program again after every change of its source file.
#include "driver/watch_loop.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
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

void waitHalfASecond() {
    timespec remaining{0, 500'000'000};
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

// The child's end: a run never outlives the watch that started it (a
// stopped watch would otherwise leave an endless program behind).
void endWithParent(pid_t parent) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
}

// A round runs in a child process: a diagnostic, the program's own end or a
// run-time error (which end their process wherever they happen, inside the
// generated code too) end the child only, and every round starts from the
// same clean state. True when the round went through.
bool rebuildInChild(RunSettings const& settings) {
    flushEverything();
    pid_t const parent = getpid();
    pid_t const child = fork();
    // Without a second process the round runs here, as a single run would.
    if (child < 0) return rebuild(settings) == 0;
    if (child == 0) {
        endWithParent(parent);
        std::exit(rebuild(settings));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void runConsoleWatchLoop(RunSettings const& settings) {
    std::optional<ModificationTime> last = modificationTime(settings.sourceFileName);
    while (true) {
        std::optional<ModificationTime> now = modificationTime(settings.sourceFileName);
        // Any difference counts, an older time too; an unreadable time none.
        if (now && now != last) {
            std::cout << kChangeLine << std::endl;
            if (!rebuildInChild(settings)) std::cout << kWaitingLine << std::endl;
            last = now;
        }
        waitHalfASecond();
    }
}
