// One web build: from the parsed application to a published site in வெளியீடு/, through a staging folder.
#include "driver/web/web_build.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

#include "driver/cache_folder.h"
#include "driver/colours.h"
#include "driver/external_commands.h"
#include "driver/server/local_server.h"
#include "driver/server/site_state.h"
#include "driver/web/data_pack.h"
#include "driver/web/page_assembly.h"
#include "driver/web/wasm_link.h"
#include "runtime/web/runtime_script.h"

namespace fs = std::filesystem;

namespace {
// The development server serves these files besides the site folder.
void publishAssetsToServer(std::vector<FoundAsset> const& assets) {
    std::vector<std::string> files;
    for (FoundAsset const& asset : assets) files.push_back(asset.path);
    publishCollectedAssets(files);
}


constexpr char kEmissionFailed[] =
    "🚨 (தொகுப்பு வெளியீட்டுப் பிழை): வலைப்பொறி ஆப்ஜெக்ட் கோப்பு உருவாக்க முடியவில்லை!";
constexpr char kWebLinkFailureCode[] = "ஞவ-404";
constexpr char kSiteFileFailure[] = "🚨 (வலைத்தளக் கோப்பு): ";

// The outputs of one build, in the order they are moved into place: the
// page last, so that it never names a module that is not there yet.
const char* const kOutputNames[] = {"index.data", "index.wasm", "index.js", "index.html"};

std::atomic<int> g_lastPageNumber{0};

// Whole lines only, so that they never mix with the server's log.
void reportLine(std::ostream& stream, std::string const& text) {
    std::lock_guard<std::mutex> lock(g_coutMutex);
    stream << text;
    stream.flush();
}

void reportFailure(std::string const& text) {
    reportLine(std::cerr, std::string(colour::red) + text + colour::reset + "\n");
}

void reportWarnings(std::ostringstream const& warnings) {
    if (!warnings.str().empty()) reportLine(std::cerr, warnings.str());
}

std::string staged(const char* name) { return std::string(kStagingFolder) + "/" + name; }
std::string published(const char* name) { return std::string(kSiteFolder) + "/" + name; }

bool writeWholeFile(std::string const& path, std::string const& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    return static_cast<bool>(file);
}

bool readWholeFile(std::string const& path, std::string& content) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) return false;
    content = bytes.str();
    return true;
}

bool isFile(std::string const& path) {
    std::error_code failure;
    return fs::is_regular_file(path, failure);
}

// An empty staging folder inside the site folder, so that the outputs move
// into place by renaming on the same file system.
bool prepareStagingFolder() {
    std::error_code failure;
    fs::remove_all(kStagingFolder, failure);
    if (failure) return false;
    fs::create_directories(kStagingFolder, failure);
    return !failure;
}

bool stageFile(const char* name, std::string const& content) {
    if (writeWholeFile(staged(name), content)) return true;
    reportFailure(std::string(kSiteFileFailure) + "'" + published(name) + "' கோப்பை எழுத முடியவில்லை!");
    return false;
}

// The linker reads every path as one word; a bare name is looked up in PATH.
bool linkModule(CommandLine const& command) {
    if (commandSucceedsQuietly(command) && isFile(staged("index.wasm")) && isFile(staged("index.js"))) return true;
    reportLine(std::cout, std::string("\n") + colour::red + "🚨 (" + kWebLinkFailureCode +
                              "): வலைப்பொறி இறுதி இணைப்பில் சிக்கல்! விவரம்:" + colour::reset + "\n");
    std::string const& linker = command.front();
    if (linker.find('/') == std::string::npos && !isOnPath(linker)) {
        reportLine(std::cout, "'" + linker + "' இணைப்பி கிடைக்கவில்லை: அதை நிறுவவும் அல்லது PATH இல் சேர்க்கவும்.\n");
    }
    runCommand(command);  // the linker's own messages, straight to the terminal
    return false;
}

// Renames the staged outputs over the published ones; an index.data of an
// earlier build goes when this build packed nothing.
bool publishOutputs() {
    std::error_code failure;
    for (const char* name : kOutputNames) {
        if (isFile(staged(name))) {
            fs::rename(staged(name), published(name), failure);
        } else {
            fs::remove(published(name), failure);
        }
        if (failure) {
            reportFailure(std::string(kSiteFileFailure) + "'" + published(name) + "' ஐ வெளியிட முடியவில்லை: " +
                          failure.message());
            return false;
        }
    }
    return true;
}

// The staging folder goes at the end of every build, successful or not.
struct StagingCleanup {
    ~StagingCleanup() {
        std::error_code ignored;
        fs::remove_all(kStagingFolder, ignored);
    }
};

std::string absoluteStagedModule() {
    std::error_code failure;
    fs::path const here = fs::current_path(failure);
    if (failure) return "";
    return here.string() + "/" + staged("index.wasm");
}

}  // namespace

std::string chooseRuntimeScript(std::string const& installDir) {
    for (std::string const& candidate : {installDir + "/உள்ளடக்கம்/web_runtime.js",
                                         installDir + "/assets/web_runtime.js",
                                         std::string("உள்ளடக்கம்/web_runtime.js")}) {
        if (!pathExists(candidate)) continue;
        std::string script;
        if (readWholeFile(candidate, script) && !script.empty()) return script;
        break;  // only the first that exists is considered
    }
    return std::string(webRuntimeScript());
}

std::string withAssetLoader(std::string script, std::string const& loaderText) {
    std::string const marker = kAssetLoaderMarker;
    if (size_t const at = script.find(marker); at != std::string::npos) script.replace(at, marker.size(), loaderText);
    return script;
}

int nextPageNumber() {
    int const number = std::max(g_lastPageNumber.load(), g_appVersion.load()) + 1;
    g_lastPageNumber.store(number);
    return number;
}

bool buildWebApp(Program const& program, WebBuildContext const& context, WebObjectEmitter const& emitObject) {
    int const pageNumber = nextPageNumber();
    std::ostringstream warnings;
    PageValues const values = pageValuesFor(program, context.sourceDir, context.installDir, pageNumber, warnings);
    std::string const page = fillPage(chooseTemplate(context.installDir), values);

    std::vector<FoundAsset> const assets =
        findAssets(collectAssetNames(program), context.sourceDir, context.installDir, warnings);
    reportWarnings(warnings);
    copyAssets(assets, kSiteFolder);
    publishAssetsToServer(assets);

    StagingCleanup const cleanup;
    if (!prepareStagingFolder()) {
        reportFailure(std::string(kSiteFileFailure) + "'" + kStagingFolder + "' கோப்புறையை உருவாக்க முடியவில்லை!");
        return false;
    }
    std::string const linker = findWasmLinker(context.installDir, context.systemLinkers);
    std::string const libraryFolder = findWasmLibraryFolder(context.installDir);
    std::string const script = chooseRuntimeScript(context.installDir);
    if (!stageFile("index.html", page)) return false;

    std::string objectFailure;
    std::optional<BuildObjectFile> const object =
        BuildObjectFile::create(context.cacheFolder, kObjectFileStem, objectFailure);
    if (!object) {
        reportFailure(std::string(kEmissionFailed) + " (" + objectFailure + ")");
        return false;
    }
    std::string const& objectPath = object->path();
    switch (emitObject(objectPath)) {
        case ObjectEmission::Written:
            break;
        case ObjectEmission::Failed:
            reportFailure(kEmissionFailed);
            return false;
        case ObjectEmission::Aborted:
            return false;
    }

    PackResult const pack = packAssets(assets, staged("index.data"));
    if (!pack.ok) {
        reportFailure(std::string(kSiteFileFailure) + "ஊடகத் தொகுப்பு தோல்வி: " + pack.failure + "!");
        return false;
    }
    if (!stageFile("index.js", withAssetLoader(script, pack.loaderText))) return false;

    std::string const modulePath = absoluteStagedModule();
    if (modulePath.empty()) {
        reportFailure(std::string(kSiteFileFailure) + "தற்போதைய கோப்புறையை அறிய முடியவில்லை!");
        return false;
    }
    if (!linkModule(wasmLinkCommand(linker, modulePath, objectPath, context.installDir, libraryFolder))) return false;
    if (!publishOutputs()) return false;
    {
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        g_web_html = page;
    }
    g_appVersion.exchange(pageNumber);
    return true;
}
