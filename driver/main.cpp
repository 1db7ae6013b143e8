// The entry point of ஞவ: from the command line to a lexed source file.
#include <exception>
#include <iostream>
#include <optional>
#include <vector>

#include <llvm-c/ExecutionEngine.h>

#include "driver/app_dir.h"
#include "driver/banners.h"
#include "driver/colours.h"
#include "driver/globals.h"
#include "driver/options.h"
#include "driver/source_file.h"
#include "driver/startup.h"
#include "lexer/lexer.h"

namespace {

// Errors in the source are reported by the lexer itself, which ends the
// process; an exception here means the lexer itself failed.
std::optional<std::vector<Token>> tokenizeSource(RunSettings const& settings) {
    try {
        Lexer lexer(settings.sourceText, settings.sourceFileName);
        return lexer.tokenize();
    } catch (std::exception const&) {
        std::cerr << colour::red
                  << "🚨 (சொல் பகுப்பாய்வு): உமது நிரலில் ஏதோ பிழை உள்ளது. சரிபார்க்கவும்!"
                  << colour::reset << "\n";
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps the MCJIT engine in the static link; it does nothing at run time.
    LLVMLinkInMCJIT();
    prepareProcess();

    RunSettings settings;
    settings.installDir = getAppDirectory();
    injectEmscriptenEnvironment(settings.installDir);
    settings.arguments.assign(argv, argv + argc);

    // Ends the run after the version banner, or when no source file can be read.
    if (std::optional<int> status = loadSourceFile(settings, std::cout, std::cerr)) return *status;
    g_appDir = settings.installDir;
    g_sourceDir = sourceDirectoryOf(settings.sourceFileName);

    // Web mode announces itself before the front end so that the user sees
    // progress while a large file is read.
    if (settings.web) printWebOpening();

    std::optional<std::vector<Token>> tokens = tokenizeSource(settings);
    if (!tokens) return 1;
    return 0;
}
