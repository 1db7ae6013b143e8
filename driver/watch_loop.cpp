// The console watch loop: runs or builds the program again after every change of its source file.
#include "driver/watch_loop.h"

#include <cerrno>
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

// Errors in the source end the process inside the lexer, the parser or the
// generator; an exception means one of them failed, and the loop goes on.
void rebuild(RunSettings const& settings) {
    std::string const text = readWholeFile(settings.sourceFileName);
    std::vector<Token> tokens;
    try {
        tokens = Lexer(text, settings.sourceFileName).tokenize();
    } catch (std::exception const& failure) {
        std::cerr << "லெக்சர் பிழை: " << failure.what() << std::endl;
        return;
    }
    Parser parser(std::move(tokens), text, settings.sourceFileName);
    Program program;
    try {
        program = parser.parse();
    } catch (std::exception const& failure) {
        std::cerr << "பார்சர் பிழை: " << failure.what() << std::endl;
        return;
    }
    compileAndRun(program, parser, text, settings);
}

}  // namespace

void runConsoleWatchLoop(RunSettings const& settings) {
    std::optional<ModificationTime> last = modificationTime(settings.sourceFileName);
    while (true) {
        std::optional<ModificationTime> now = modificationTime(settings.sourceFileName);
        // Any difference counts, an older time too; an unreadable time none.
        if (now && now != last) {
            std::cout << "\n🔄 மாற்றம் கண்டறியப்பட்டது! மறுதொகுப்பு செய்யப்படுகிறது..." << std::endl;
            rebuild(settings);
            last = now;
        }
        waitHalfASecond();
    }
}
