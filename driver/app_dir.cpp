// Finding the install directory and handing its tools to the commands the tool starts.
#include "driver/app_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "driver/external_commands.h"

namespace {

std::string ownExecutablePath() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

// Everything before the last separator; a bare name is kept whole.
std::string folderOf(std::string const& path) {
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(0, separator);
}

// An install directory holds at least one of these.
const char* const kInstallMarkers[] = {"கருவிகள்", "உள்ளடக்கம்", "திரட்டு"};

bool holdsInstallMarker(std::string const& dir) {
    for (char separator : {'/', '\\'}) {
        for (const char* marker : kInstallMarkers) {
            if (pathExists(dir + separator + marker)) return true;
        }
    }
    return false;
}

// The folder as an absolute path when it is an existing folder; an empty or
// relative PATH entry would let whatever sits in the working folder run.
std::optional<std::string> usableSearchFolder(std::string const& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code failure;
    std::filesystem::path const absolute = std::filesystem::absolute(folder, failure);
    if (failure || !std::filesystem::is_directory(absolute, failure)) return std::nullopt;
    return absolute.string();
}

std::vector<std::string> splitSearchPath(std::string const& path) {
    std::vector<std::string> folders;
    size_t start = 0;
    while (true) {
        size_t const end = path.find(':', start);
        folders.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return folders;
        start = end + 1;
    }
}

// What the C library itself searches when PATH is unset.
std::string systemDefaultSearchPath() {
    size_t const length = confstr(_CS_PATH, nullptr, 0);
    if (length == 0) return "/bin:/usr/bin";
    std::string path(length, '\0');
    confstr(_CS_PATH, path.data(), length);
    path.resize(length - 1);
    return path;
}

std::string joinSearchPath(std::vector<std::string> const& folders) {
    std::string path;
    for (std::string const& folder : folders) path += (path.empty() ? "" : ":") + folder;
    return path;
}

}  // namespace

std::string toolSearchPath(std::vector<std::string> const& toolFolders, const char* oldPath) {
    std::vector<std::string> folders;
    for (std::string const& folder : toolFolders) {
        if (std::optional<std::string> usable = usableSearchFolder(folder)) folders.push_back(*usable);
    }
    bool keptOne = false;
    for (std::string const& folder : splitSearchPath(oldPath ? oldPath : "")) {
        // Relative entries are dropped, not made absolute: "." or "" in PATH means "wherever I happen to be".
        if (folder.empty() || folder.front() != '/') continue;
        if (std::optional<std::string> usable = usableSearchFolder(folder)) {
            folders.push_back(*usable);
            keptOne = true;
        }
    }
    // Nothing usable from outside: the system's own programs must still be found.
    if (!keptOne) {
        for (std::string const& folder : splitSearchPath(systemDefaultSearchPath())) {
            if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
        }
    }
    return joinSearchPath(folders);
}

std::string chooseAppDirectory(std::string const& exePath, const char* irvamHome,
                               const char* tamilHome) {
    std::string const exeDir = folderOf(exePath);
    if (!exeDir.empty() && holdsInstallMarker(exeDir)) return exeDir;
    // IRVAM_HOME wins whenever it is set, even when it names nothing.
    const char* named = irvamHome ? irvamHome : tamilHome;
    if (named && pathExists(named)) return named;
    return exeDir;
}

std::string getAppDirectory() {
    return chooseAppDirectory(ownExecutablePath(), std::getenv("IRVAM_HOME"),
                              std::getenv("ஞவ_அகம்"));
}

EnvironmentChanges toolEnvironment(std::string const& installDir, const char* oldPath) {
    std::string const emsdk = installDir + "/கருவிகள்/emscripten";
    std::string const bin = installDir + "/கருவிகள்/bin";

    EnvironmentChanges changes = {{"PATH", toolSearchPath({bin, emsdk}, oldPath)}};

    // The others change only when the install directory has the entry, so
    // values from outside survive otherwise.
    std::pair<const char*, std::string> const optional[] = {
        {"EM_CACHE", emsdk + "/cache"},
        {"EMSDK_PYTHON", bin + "/python3"},
        {"EMSDK_NODE", bin + "/node"},
    };
    for (auto const& [name, path] : optional) {
        if (pathExists(path)) changes.emplace_back(name, path);
    }
    return changes;
}

void injectEmscriptenEnvironment(std::string const& installDir) {
    for (auto const& [name, value] : toolEnvironment(installDir, std::getenv("PATH"))) {
        setenv(name.c_str(), value.c_str(), 1);
    }
}
