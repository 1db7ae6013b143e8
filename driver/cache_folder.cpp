// The cache folder in the system's temporary directory, where object files are written.
#include "driver/cache_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

constexpr const char* kObjectFileStem = "நிரல்_இயந்திரம்-";
constexpr const char* kObjectFileSuffix = ".o";

// lstat, not stat: a link to a good folder is still a link someone planted.
bool isPrivateFolder(std::string const& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool makeOrAdoptPrivateFolder(std::string const& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return isPrivateFolder(path);
}

}  // namespace

std::string createCacheFolder(std::string const& tempDir) {
    std::error_code ignored;
    std::filesystem::create_directories(tempDir, ignored);
    std::string const shared = tempDir + "/" + kCacheFolderName;
    std::string const perUser = shared + "-" + std::to_string(geteuid());
    for (std::string const& candidate : {shared, perUser}) {
        if (makeOrAdoptPrivateFolder(candidate)) return candidate;
    }
    throw std::runtime_error("'" + shared + "', '" + perUser +
                             "' இரண்டும் இந்தப் பயனருக்கு மட்டுமேயான பாதுகாப்பான கோப்புறைகள் அல்ல");
}

std::string createCacheFolder() { return createCacheFolder(std::filesystem::temp_directory_path().string()); }

std::optional<BuildObjectFile> BuildObjectFile::create(std::string const& cacheFolder, std::string& reason) {
    return create(cacheFolder, kObjectFileStem, reason);
}

std::optional<BuildObjectFile> BuildObjectFile::create(std::string const& cacheFolder, std::string const& stem,
                                                       std::string& reason) {
    std::string name = cacheFolder + "/" + stem + "XXXXXX" + kObjectFileSuffix;
    // mkstemps makes the file with O_EXCL and mode 0600, trying other names while one is taken.
    int const descriptor = mkstemps(name.data(), static_cast<int>(std::strlen(kObjectFileSuffix)));
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    close(descriptor);  // the emitter opens it again by name
    return BuildObjectFile(std::move(name));
}

BuildObjectFile::BuildObjectFile(BuildObjectFile&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

BuildObjectFile::~BuildObjectFile() {
    if (!path_.empty()) unlink(path_.c_str());
}
