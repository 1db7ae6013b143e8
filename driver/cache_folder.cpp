// The cache folder in the system's temporary directory, where object files are written.
#include "driver/cache_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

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

void clearObjectPath(std::string const& path) {
    // Whatever cannot be removed (a folder) makes the emission fail, and it says so.
    unlink(path.c_str());
}
