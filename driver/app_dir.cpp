// Finding the install directory and handing its tools to the commands the tool starts.
#include "driver/app_dir.h"

#include <unistd.h>

#include <cstdlib>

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

}  // namespace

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

    // PATH always changes, even when the folders are missing.
    EnvironmentChanges changes = {{"PATH", bin + ":" + emsdk + ":" + (oldPath ? oldPath : "")}};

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
