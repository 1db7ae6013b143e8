// One web build: from the parsed application to a whole site in வெளியீடு/, switched in at once.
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

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagnostics/hostdiag.h"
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

// The outputs of one build; an earlier build's are never carried over.
const char* const kOutputNames[] = {"index.html", "index.js", "index.wasm", "index.data"};

// Where the linker is asked to put the module: its standard output, or
// nowhere when it runs again only for its messages.
constexpr char kLinkerStandardOutput[] = "-";
constexpr char kNoOutput[] = "/dev/null";
using LinkCommandMaker = std::function<CommandLine(std::string const& modulePath)>;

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

std::string published(const char* name) { return std::string(kSiteFolder) + "/" + name; }

// False, with errno saying why (a full disk, say), when the file cannot be written whole.
bool writeWholeFile(std::string const& path, std::string const& content) {
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    bool const written = file && writeAll(file.get(), content.data(), content.size());
    int const failure = errno;
    if (file && close(file.release()) != 0) return false;
    errno = failure;
    return written;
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

// Held for a whole build, so builds of one project (a save seen by the
// development server while the author builds by hand) take turns instead of
// writing over each other. The lock is on the working folder itself: it is
// never switched, and it leaves no file behind. The kernel lets go of it
// when a build is killed.
class ProjectLock {
public:
    ProjectLock() = default;
    ProjectLock(ProjectLock const&) = delete;
    ProjectLock& operator=(ProjectLock const&) = delete;
    ~ProjectLock() {
        if (fd_ >= 0) close(fd_);
    }

    bool acquire(std::string& failure) {
        fd_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            failure = std::strerror(errno);
            return false;
        }
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            failure = std::strerror(errno);
            return false;
        }
        return true;
    }

private:
    int fd_ = -1;
};

// Where the site is published: வெளியீடு itself, or the folder its link
// leads to (links followed to the end), so that an author's link into a
// web server's folder is kept and that folder gets the site.
struct SitePlace {
    std::string folder;  // the site folder
    std::string parent;  // the folder that holds it: stages are made there
    std::string name;    // its own name
    std::string stagePrefix() const { return "." + name + kStageMark; }
    std::string beside(std::string const& entry) const { return parent == "." ? entry : parent + "/" + entry; }
};

constexpr int kMostLinksFollowed = 40;

std::optional<SitePlace> findSitePlace(std::string& failure) {
    fs::path place = kSiteFolder;
    std::error_code error;
    for (int links = 0; fs::is_symlink(fs::symlink_status(place, error)); ++links) {
        if (links == kMostLinksFollowed) {
            failure = std::strerror(ELOOP);
            return std::nullopt;
        }
        fs::path const target = fs::read_symlink(place, error);
        if (error) break;
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        failure = "'" + place.string() + "': " + error.message();
        return std::nullopt;
    }
    if (place == kSiteFolder) return SitePlace{kSiteFolder, ".", kSiteFolder};
    // The folder that holds the target, with its own links and ".." resolved:
    // the stage must be its neighbour on the same file system.
    fs::path name = place.filename();
    fs::path parent = place.parent_path().empty() ? fs::path(".") : place.parent_path();
    if (name.empty() || name == "." || name == "..") {
        fs::path const whole = fs::canonical(place, error);
        name = whole.filename();
        parent = whole.parent_path();
    } else {
        parent = fs::canonical(parent, error);
    }
    if (error) {
        failure = "'" + place.string() + "': " + error.message();
        return std::nullopt;
    }
    return SitePlace{(parent / name).string(), parent.string(), name.string()};
}

// Sites left by builds that were killed: with the lock held no other build
// is using one.
void removeAbandonedStages(SitePlace const& place) {
    std::error_code failure;
    std::string const prefix = place.stagePrefix();
    for (fs::directory_iterator entry(place.parent, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        if (entry->path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        fs::remove_all(entry->path(), ignored);
    }
}

// A fresh folder of this build's own for the whole new site; it goes at the
// end of the build, holding either the failed build's files or, after the
// switch, the previous site.
class Stage {
public:
    Stage() = default;
    Stage(Stage const&) = delete;
    Stage& operator=(Stage const&) = delete;
    ~Stage() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }

    bool create(SitePlace const& place) {
        std::string pattern = place.beside(place.stagePrefix() + "XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) return false;
        path_ = pattern;
        // mkdtemp makes it private; the site keeps the permissions it had.
        std::error_code failure;
        fs::file_status const site = fs::status(place.folder, failure);
        fs::perms const wanted = fs::is_directory(site) ? site.permissions()
                                                         : fs::perms::owner_all | fs::perms::group_read |
                                                               fs::perms::group_exec | fs::perms::others_read |
                                                               fs::perms::others_exec;
        fs::permissions(path_, wanted, failure);
        return true;
    }
    std::string const& path() const { return path_; }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool isOutputName(fs::path const& relative) {
    for (const char* name : kOutputNames) {
        if (relative == name) return true;
    }
    return false;
}

// Files of a site that this build does not make (assets of earlier builds,
// files the author keeps there) go on into the other site as hard links, so
// switching the site never loses them. False when one could not be kept.
bool carryOverFiles(fs::path const& from, fs::path const& to, std::string& failure) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error))) return true;
    fs::recursive_directory_iterator entry(from, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        fs::path const relative = entry->path().lexically_relative(from);
        if (entry.depth() == 0 && isOutputName(relative)) continue;
        fs::path const target = to / relative;
        fs::file_status const there = fs::symlink_status(target, error);
        if (error && error != std::errc::no_such_file_or_directory) break;
        error.clear();
        fs::file_status const here = entry->symlink_status(error);
        if (error) break;
        if (fs::exists(there)) {
            // Replaced by this build: nothing below the old entry is kept.
            if (!(fs::is_directory(there) && fs::is_directory(here))) entry.disable_recursion_pending();
            continue;
        }
        if (fs::is_symlink(here)) {
            fs::copy_symlink(entry->path(), target, error);
        } else if (fs::is_directory(here)) {
            fs::create_directory(target, entry->path(), error);
        } else {
            fs::create_hard_link(entry->path(), target, error);
            if (error) {
                error.clear();
                fs::copy_file(entry->path(), target, error);
            }
        }
        if (error) {
            failure = "'" + entry->path().string() + "': " + error.message();
            return false;
        }
    }
    if (error) failure = "'" + from.string() + "': " + error.message();
    return !error;
}

// Puts the staged site in the place of the published one in one step; the
// stage folder then holds the previous site. Where the file system cannot
// exchange two names, two renames in a row are the fallback. The result is
// 0, or the error of the step that failed.
int switchSite(std::string const& stage, std::string const& site) {
    if (renameat2(AT_FDCWD, stage.c_str(), AT_FDCWD, site.c_str(), RENAME_EXCHANGE) == 0) return 0;
    int error = errno;
    if (error == ENOENT) {
        if (renameat2(AT_FDCWD, stage.c_str(), AT_FDCWD, site.c_str(), RENAME_NOREPLACE) == 0) return 0;
        error = errno;
    } else if (error == EINVAL || error == ENOSYS) {
        std::string const aside = stage + ".முந்தையது";
        if (std::rename(site.c_str(), aside.c_str()) == 0) {
            if (std::rename(stage.c_str(), site.c_str()) == 0 && std::rename(aside.c_str(), stage.c_str()) == 0) {
                return 0;
            }
            error = errno;
            std::rename(aside.c_str(), site.c_str());
        } else {
            error = errno;
        }
    }
    return error;
}

// A folder that is the root of a mount (a container's bind mount, say)
// cannot be renamed: its files are replaced one by one instead.
bool isMountPoint(std::string const& folder) {
    struct statx here {};
    if (statx(AT_FDCWD, folder.c_str(), 0, STATX_BASIC_STATS, &here) != 0) return false;
    if (here.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return (here.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    struct stat site {}, parent {};
    return stat(folder.c_str(), &site) == 0 && stat((folder + "/..").c_str(), &parent) == 0 &&
           site.st_dev != parent.st_dev;
}

// The errors of an exchange that no other name of the site would mend.
bool exchangeImpossible(int error) { return error == EBUSY || error == EXDEV; }

// The regular files of a folder, relative to it, index.html last: the order
// in which a site is replaced file by file, so that the page that asks for
// the other files comes when they are all there.
std::vector<fs::path> filesPageLast(fs::path const& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (fs::is_regular_file(entry->symlink_status(error))) files.push_back(entry->path().lexically_relative(folder));
    }
    std::stable_partition(files.begin(), files.end(), [](fs::path const& file) { return file != "index.html"; });
    return files;
}

// A copy of `from` beside `to`, under a hidden name of its own; "" when it
// could not be written whole.
std::string copyBeside(fs::path const& from, fs::path const& to, std::string& failure) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    std::string temporary = (to.parent_path() / ("." + to.filename().string() + kStageMark + "XXXXXX")).string();
    int const descriptor = error ? -1 : mkstemp(temporary.data());
    if (descriptor < 0) {
        failure = "'" + to.string() + "': " + (error ? error.message() : std::strerror(errno));
        return "";
    }
    close(descriptor);
    std::string bytes;
    if (!readWholeFile(from.string(), bytes) || !writeWholeFile(temporary, bytes)) {
        failure = "'" + to.string() + "': " + std::strerror(errno);
        unlink(temporary.c_str());
        return "";
    }
    fs::permissions(temporary, fs::status(from, error).permissions(), error);
    return temporary;
}

// The site replaced in place: every file of the build is first copied beside
// its place (nothing changes when one cannot be), then each is renamed over
// its place, index.html last; outputs of an earlier build that this one does
// not make go after that. Files of the site that the build does not make stay.
bool replaceFileByFile(std::string const& stage, std::string const& site, std::string& failure) {
    std::vector<fs::path> const files = filesPageLast(stage);
    std::vector<std::string> copies;
    for (fs::path const& file : files) {
        copies.push_back(copyBeside(fs::path(stage) / file, fs::path(site) / file, failure));
        if (copies.back().empty()) {
            for (std::string const& copy : copies) unlink(copy.c_str());
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        std::string const place = (fs::path(site) / files[i]).string();
        if (std::rename(copies[i].c_str(), place.c_str()) != 0) {
            failure = "'" + place + "': " + std::strerror(errno);
            for (size_t left = i; left < copies.size(); ++left) unlink(copies[left].c_str());
            return false;
        }
    }
    for (const char* output : kOutputNames) {
        if (std::find(files.begin(), files.end(), fs::path(output)) == files.end()) {
            unlink((fs::path(site) / output).c_str());
        }
    }
    return true;
}

// Copies left in a mounted site by builds that were killed mid-way.
void removeAbandonedCopies(std::string const& site) {
    std::vector<fs::path> abandoned;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(site, error), end; !error && entry != end; entry.increment(error)) {
        std::string const name = entry->path().filename().string();
        if (name.size() > 1 && name[0] == '.' && name.find(kStageMark) != std::string::npos &&
            fs::is_regular_file(entry->symlink_status(error))) {
            abandoned.push_back(entry->path());
        }
    }
    for (fs::path const& path : abandoned) unlink(path.c_str());
}

void sayFileByFileOnce(std::string const& site, int reason) {
    static std::once_flag said;
    std::call_once(said, [&] {
        reportLine(std::cout, std::string(colour::yellow) + "⚠️ '" + site + "' ஐ ஒரே அடியில் மாற்ற முடியாது (" +
                                  std::strerror(reason) +
                                  "): ஒவ்வொரு கோப்பும் அருகில் எழுதப்பட்டு இடத்தில் மாற்றப்படுகிறது, index.html கடைசியாக." +
                                  colour::reset + "\n");
    });
}

bool stageFile(Stage const& stage, const char* name, std::string const& content) {
    if (writeWholeFile(stage.file(name), content)) return true;
    reportFailure(std::string(kSiteFileFailure) + "'" + published(name) + "' கோப்பை எழுத முடியவில்லை: " +
                  std::strerror(errno));
    return false;
}

// The linker's module comes through a pipe ("-o -") and is written here, so
// that a full disk is reported like every other write of the build (the
// linker itself aborts on one). The linker reads every path as one word; a
// bare name is looked up in PATH. A failed link runs again for its messages.
bool linkModule(LinkCommandMaker const& commandFor, Stage const& stage) {
    std::string module;
    if (commandSucceedsWithOutput(commandFor(kLinkerStandardOutput), module) && !module.empty() &&
        isFile(stage.file("index.js")))
        return stageFile(stage, "index.wasm", module);
    CommandLine const command = commandFor(kNoOutput);
    reportLine(std::cout, std::string("\n") + colour::red + "🚨 (" + kWebLinkFailureCode +
                              "): வலைப்பொறி இறுதி இணைப்பில் சிக்கல்! விவரம்:" + colour::reset + "\n");
    std::string const& linker = command.front();
    if (linker.find('/') == std::string::npos && !isOnPath(linker)) {
        reportLine(std::cout, "'" + linker + "' இணைப்பி கிடைக்கவில்லை: அதை நிறுவவும் அல்லது PATH இல் சேர்க்கவும்.\n");
    }
    runCommand(command);  // the linker's own messages, straight to the terminal
    return false;
}

// The finished stage becomes the site; the author's files and earlier assets
// go with it, also any that arrived while this build ran. A site that cannot
// be switched in one step is replaced file by file instead.
bool publishSite(Stage const& stage, SitePlace const& place) {
    std::string failure;
    int reason = 0;
    if (isMountPoint(place.folder)) {
        reason = EBUSY;
    } else if (carryOverFiles(place.folder, stage.path(), failure)) {
        reason = switchSite(stage.path(), place.folder);
        if (reason == 0) {
            std::string lateFailure;
            carryOverFiles(stage.path(), place.folder, lateFailure);
            return true;
        }
        failure = std::strerror(reason);
    }
    if (exchangeImpossible(reason)) {
        sayFileByFileOnce(place.folder, reason);
        removeAbandonedCopies(place.folder);
        if (replaceFileByFile(stage.path(), place.folder, failure)) return true;
    }
    reportFailure(std::string(kSiteFileFailure) + "'" + place.folder + "' ஐ வெளியிட முடியவில்லை: " + failure);
    return false;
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

namespace {
bool buildStagedSite(Program const& program, WebBuildContext const& context, WebObjectEmitter const& emitObject) {
    int const pageNumber = nextPageNumber();
    std::ostringstream warnings;
    PageValues const values = pageValuesFor(program, context.sourceDir, context.installDir, pageNumber, warnings);
    std::string const page = fillPage(chooseTemplate(context.installDir), values);

    ImageLines imageLines;
    std::set<std::string> const names = collectAssetNames(program, &imageLines);
    std::vector<FoundAsset> const assets = findAssets(names, context.sourceDir, context.installDir, warnings, imageLines);
    reportWarnings(warnings);
    publishAssetsToServer(assets);

    ProjectLock lock;
    std::string lockFailure;
    if (!lock.acquire(lockFailure)) {
        reportFailure(std::string(kSiteFileFailure) + "'" + kSiteFolder + "' கட்டமைப்புப் பூட்டை எடுக்க முடியவில்லை: " +
                      lockFailure);
        return false;
    }
    std::string placeFailure;
    std::optional<SitePlace> const place = findSitePlace(placeFailure);
    if (!place) {
        reportFailure(std::string(kSiteFileFailure) + "'" + kSiteFolder + "' இணைப்பைப் பின்பற்ற முடியவில்லை: " +
                      placeFailure);
        return false;
    }
    removeAbandonedStages(*place);
    Stage stage;
    if (!stage.create(*place)) {
        reportFailure(std::string(kSiteFileFailure) + "'" + place->beside(place->stagePrefix()) +
                      "' கோப்புறையை உருவாக்க முடியவில்லை: " + std::strerror(errno));
        return false;
    }
    copyAssets(assets, stage.path());
    std::string const linker = findWasmLinker(context.installDir, context.systemLinkers);
    std::string const libraryFolder = findWasmLibraryFolder(context.installDir);
    std::string const script = chooseRuntimeScript(context.installDir);
    if (!stageFile(stage, "index.html", page)) return false;

    std::string objectFailure;
    // The object before its folder: removed in the reverse order.
    std::optional<BuildWorkFolder> const work = BuildWorkFolder::open(context.cacheFolder, objectFailure);
    // Each build makes its own object and removes it after the link, so two
    // builds at once never link each other's object.
    std::optional<BuildObjectFile> const object =
        work ? BuildObjectFile::create(work->path(), kWebObjectStem, objectFailure) : std::nullopt;
    if (!object) {
        if (work) objectFailure += " ('" + work->shownPath() + "')";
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

    PackResult const pack = packAssets(assets, stage.file("index.data"));
    if (!pack.ok) {
        reportFailure(std::string(kSiteFileFailure) + "ஊடகத் தொகுப்பு தோல்வி: " + pack.failure + "!");
        return false;
    }
    if (!stageFile(stage, "index.js", withAssetLoader(script, pack.loaderText))) return false;

    auto const commandFor = [&](std::string const& modulePath) {
        return wasmLinkCommand(linker, modulePath, objectPath, context.installDir, libraryFolder);
    };
    if (!linkModule(commandFor, stage)) return false;
    if (!publishSite(stage, *place)) return false;
    {
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        g_web_html = page;
    }
    g_appVersion.exchange(pageNumber);
    return true;
}
}  // namespace

// A diagnostic ends the process, which would leave this build's stage and
// object file behind: it is let through the build as an exception instead,
// so that they go on the way out, and only then ends the process as before.
bool buildWebApp(Program const& program, WebBuildContext const& context, WebObjectEmitter const& emitObject) {
    bool const reportsEndTheProcess = !RecoverableReports::active();
    try {
        RecoverableReports const recoverable;
        return buildStagedSite(program, context, emitObject);
    } catch (DiagnosticReported const&) {
        if (reportsEndTheProcess) std::exit(1);
        throw;
    }
}
