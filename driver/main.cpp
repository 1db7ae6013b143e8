// The entry point of ஞவ: from the command line through the front end to the chosen mode.
#include <exception>
#include <iostream>
#include <optional>
#include <vector>

#include <llvm-c/ExecutionEngine.h>

#include "driver/app_dir.h"
#include "driver/cache_folder.h"
#include "driver/banners.h"
#include "driver/colours.h"
#include "driver/console_run.h"
#include "driver/globals.h"
#include "driver/options.h"
#include "driver/source_file.h"
#include "driver/startup.h"
#include "driver/watch_loop.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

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

// Syntax errors end the process inside the parser; an exception here means
// the parser itself failed.
std::optional<Program> parseTokens(Parser& parser) {
    try {
        return parser.parse();
    } catch (std::exception const&) {
        std::cerr << colour::red << "🚨 (இலக்கணப் பகுப்பாய்வு): நிரலின் கட்டமைப்பில் பிழை உள்ளது!"
                  << colour::reset << "\n";
        return std::nullopt;
    }
}

bool hasTopLevelWebApp(Program const& program) {
    for (auto const& statement : program.statements) {
        if (dynamic_cast<WebAppNode const*>(statement.get())) return true;
    }
    return false;
}

// The web build comes later; until then web mode ends here, after its
// opening, which leaves its last line open for a progress word.
int refuseWebApplication() {
    std::cout << std::endl;
    std::cerr << colour::red << "🚨 வலைத்தளப் பயன்பாடுகள் இன்னும் ஆதரிக்கப்படவில்லை. கன்சோல் நிரல்களை மட்டுமே இயக்க முடியும்."
              << colour::reset << "\n";
    return 1;
}

// The banner, then one run or build, or the watch loop, which never returns.
int runConsoleMode(Program const& program, Parser const& parser, RunSettings& settings) {
    printVornakBanner(settings.sourceFileName, settings.build);
    settings.programArguments = programArgumentList(settings);
    if (settings.watch) runConsoleWatchLoop(settings);
    return compileAndRun(program, parser, settings.sourceText, settings);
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
    Parser parser(std::move(*tokens), settings.sourceText, settings.sourceFileName);
    tokens.reset();
    std::optional<Program> program = parseTokens(parser);
    if (!program) return 1;

    const bool webApp = hasTopLevelWebApp(*program);
    if (webApp && !settings.web) printWebOpening();
    settings.web = settings.web || webApp;
    if (settings.web) return refuseWebApplication();

    // Checked before anything is written, the cache folder included.
    if (settings.build && !executableNameIsUsable(settings, std::cerr)) return 1;
    try {
        settings.cacheFolder = createCacheFolder();
    } catch (std::exception const& failure) {
        std::cerr << colour::red << "பிழை: தற்காலிகக் கோப்புறையை உருவாக்க முடியவில்லை: " << failure.what()
                  << colour::reset << "\n";
        return 1;
    }
    return runConsoleMode(*program, parser, settings);
}
