// The entry point of ஞவ: from the command line through the front end to the chosen mode.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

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
#include "driver/server/dev_loop.h"
#include "driver/web/asset_search.h"
#include "driver/web/web_build.h"
#include "driver/web/web_object.h"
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

// Web mode's progress lines up to the build; the first ends the web opening's open line.
void printWebBuildProgress() {
    std::cout << "முடிந்தது\n";
    std::cout << "🎨 பயனர் இடைமுகம் மற்றும் அசைவூட்டங்கள் வடிவமைக்கப்படுகிறது (இர்வம் வலைப் பொறி)... " << std::flush;
    std::cout << "முடிந்தது\n";
}

void printWebAssetProgress() {
    std::cout << "📦 ஊடகக் கோப்புகள் அனைத்தும் இணைக்கப்படுகிறது...        " << std::endl;
    std::cout << "🌍 நவீன வலைத்தளம் முழுமையாகத் தொகுக்கப்படுகிறது...      " << std::endl;
}

// Makes the site folder the web build writes into; false (reported) when it cannot.
bool makeSiteFolder() {
    std::error_code failure;
    // A link is the author's: the build publishes into the folder it leads to.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(kSiteFolder, failure))) return true;
    std::filesystem::create_directory(kSiteFolder, failure);
    if (!failure) return true;
    std::cerr << colour::red << "பிழை: '" << kSiteFolder << "' கோப்புறையை உருவாக்க முடியவில்லை: " << failure.message()
              << colour::reset << "\n";
    return false;
}

// The web build of this run's install directory and cache folder.
WebBuild webBuildFor(RunSettings const& settings) {
    WebBuildContext const context{settings.installDir, settings.cacheFolder, g_sourceDir};
    std::string const sourceFileName = settings.sourceFileName;
    return [context, sourceFileName](Program& program, Parser const& parser, std::string const& sourceText) {
        return buildWebApp(program, context, webObjectEmitter(program, parser, sourceText, sourceFileName));
    };
}

// The development mode: the server, the dashboard, keys and rebuilds on save.
[[noreturn]] void enterDevelopmentMode(RunSettings const& settings, bool firstBuildSucceeded) {
    DevelopmentLoop loop;
    loop.sourceFileName = settings.sourceFileName;
    loop.build = webBuildFor(settings);
    loop.server.findAsset = [](std::string const& requestPath) {
        return findExistingAsset(requestPath, g_sourceDir, g_appDir);
    };
    runDevelopmentMode(loop, firstBuildSucceeded);
}

// One web build; with the build option the run ends with its result, without
// it the development mode starts (also after a failed first build, so that
// the next save can mend it).
int runWebMode(Program& program, Parser const& parser, RunSettings const& settings) {
    // Without a web application the site would be a blank page.
    if (!hasTopLevelWebApp(program)) {
        std::cout << std::endl;
        std::cerr << colour::red << "🚨 நிரலில் வலைச் செயலி (வலைதளம்) இல்லை: " << settings.sourceFileName
                  << ". கன்சோல் நிரலை '--வலை' இல்லாமல் இயக்கவும்." << colour::reset << "\n";
        return 1;
    }
    printWebBuildProgress();
    if (!makeSiteFolder()) return 1;
    printWebAssetProgress();
    bool const built = webBuildFor(settings)(program, parser, settings.sourceText);
    if (built) {
        std::cout << "வெற்றி!" << std::endl;
    } else {
        std::cout << colour::red << "தோல்வி! குறியீட்டில் உள்ள பிழைகளைச் சரிசெய்யவும்." << colour::reset << std::endl;
    }
    if (!settings.build) enterDevelopmentMode(settings, built);
    return built ? 0 : 1;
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
    prepareProcess();

    RunSettings settings;
    settings.installDir = getAppDirectory();
    injectEmscriptenEnvironment(settings.installDir);
    settings.arguments.assign(argv, argv + argc);

    // Ends the run after the version banner, or when no source file can be read.
    if (std::optional<int> status = loadSourceFile(settings, std::cout, std::cerr)) return *status;
    g_appDir = settings.installDir;
    g_sourceDir = sourceDirectoryOf(settings.sourceFileName);

    // An unchanged program runs at once from its cached object code.
    if (runFromCache(settings)) return 0;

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

    // Checked before anything is written, the cache folder included.
    if (!settings.web && settings.build && !executableNameIsUsable(settings, parser.importResolutions, std::cerr))
        return 1;
    // Empty when no safe folder can be had: runs go uncached, builds use folders of their own.
    settings.cacheFolder = createCacheFolder();
    if (settings.web) return runWebMode(*program, parser, settings);
    return runConsoleMode(*program, parser, settings);
}
