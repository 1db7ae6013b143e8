// The cache folder in the system's temporary directory, and the folders where one build writes its objects.
#include "driver/cache_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kObjectFileSuffix = ".o";
// The random characters mkstemps and mkdtemp put in a name.
constexpr size_t kRandomCharacters = 6;
// Where a build's own folder goes when the temporary directory is missing.
constexpr const char* kFallbackTemporaryDirectory = "/tmp";

// The open folder's path through this process's descriptor table, which
// every process of this user can follow while this one runs; nothing where
// it does not lead to that very folder (no /proc).
std::optional<std::string> pathThrough(int folder) {
    std::string const path = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(folder);
    struct stat opened {}, reached {};
    if (fstat(folder, &opened) != 0 || stat(path.c_str(), &reached) != 0 || opened.st_dev != reached.st_dev ||
        opened.st_ino != reached.st_ino)
        return std::nullopt;
    return path;
}

bool makeOrAdoptPrivateFolder(std::string const& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return static_cast<bool>(openPrivateFolder(path));
}

bool startsWith(std::string const& text, std::string const& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// A made name: the stem, the random characters and the suffix, nothing else.
bool isMadeName(std::string const& name, std::string const& stem, std::string const& suffix) {
    return name.size() == stem.size() + kRandomCharacters + suffix.size() && startsWith(name, stem) &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A build folder left by a killed build, opened without following a link
// and checked as the cache folder is; an empty descriptor otherwise.
Descriptor openLeftoverBuildFolder(int tempDir, std::string const& name, long now) {
    Descriptor folder(openat(tempDir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!folder || fstat(folder.get(), &info) != 0 || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || now - info.st_mtime < kLeftoverSeconds)
        return Descriptor();
    return folder;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
}

bool writeAll(int descriptor, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t wrote = write(descriptor, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        // A write that takes nothing without an error: the disk is full.
        if (wrote == 0) errno = ENOSPC;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    // A listing of its own: the folder's descriptor keeps serving the *at calls.
    int const listed = dup(folder);
    if (listed < 0) return names;
    DIR* listing = fdopendir(listed);
    if (listing == nullptr) {
        close(listed);
        return names;
    }
    rewinddir(listing);
    while (dirent* item = readdir(listing)) {
        std::string name = item->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(listing);
    return names;
}

bool isBuildObjectName(std::string const& name) {
    for (const char* stem : {kProgramObjectStem, kRuntimeObjectStem, kWebObjectStem}) {
        if (isMadeName(name, stem, kObjectFileSuffix)) return true;
    }
    return false;
}

bool isLeftover(struct stat const& info, long now) {
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && now - info.st_mtime >= kLeftoverSeconds;
}

void removeLeftoverObjects(int folder) {
    long const now = time(nullptr);
    for (std::string const& name : namesIn(folder)) {
        struct stat info {};
        if (isBuildObjectName(name) && fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            isLeftover(info, now))
            unlinkat(folder, name.c_str(), 0);
    }
}

void removeLeftoverBuildFolders(std::string const& tempDir) {
    Descriptor temp(open(tempDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!temp) return;
    long const now = time(nullptr);
    for (std::string const& name : namesIn(temp.get())) {
        if (!isMadeName(name, kBuildFolderStem, "")) continue;
        Descriptor folder = openLeftoverBuildFolder(temp.get(), name, now);
        if (!folder) continue;
        removeLeftoverObjects(folder.get());
        // Only an emptied folder goes: whatever else is in it stays.
        unlinkat(temp.get(), name.c_str(), AT_REMOVEDIR);
    }
}

Descriptor openPrivateFolder(std::string const& path) {
    // O_NOFOLLOW: a link to a good folder is still a link someone planted.
    Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return folder;
    struct stat info {};
    if (fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Descriptor();
    return folder;
}

std::optional<std::string> temporaryDirectory() {
    std::error_code failure;
    std::filesystem::path directory = std::filesystem::temp_directory_path(failure);
    if (failure) return std::nullopt;
    return directory.string();
}

std::string createCacheFolder(std::string const& tempDir) {
    std::string const shared = tempDir + "/" + kCacheFolderName;
    std::string const perUser = shared + "-" + std::to_string(geteuid());
    for (std::string const& candidate : {shared, perUser}) {
        if (makeOrAdoptPrivateFolder(candidate)) return candidate;
    }
    return "";
}

std::string createCacheFolder() {
    std::optional<std::string> tempDir = temporaryDirectory();
    return tempDir ? createCacheFolder(*tempDir) : "";
}

std::optional<BuildWorkFolder> BuildWorkFolder::open(std::string const& cacheFolder, std::string& reason) {
    return open(cacheFolder, temporaryDirectory().value_or(kFallbackTemporaryDirectory), reason);
}

std::optional<BuildWorkFolder> BuildWorkFolder::open(std::string const& cacheFolder, std::string const& tempDir,
                                                     std::string& reason) {
    if (!cacheFolder.empty()) {
        Descriptor folder = openPrivateFolder(cacheFolder);
        // AT_EACCESS: the rights the files would be made with.
        if (folder && faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0) {
            removeLeftoverObjects(folder.get());
            removeLeftoverBuildFolders(tempDir);
            return BuildWorkFolder(std::move(folder), cacheFolder, false);
        }
    }
    removeLeftoverBuildFolders(tempDir);
    // mkdtemp makes a new folder of mode 0700, never one planted before.
    std::string made = tempDir + "/" + kBuildFolderStem + "XXXXXX";
    if (mkdtemp(made.data()) == nullptr) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    Descriptor folder = openPrivateFolder(made);
    if (!folder) {
        // Another user put something else in its place at once.
        rmdir(made.c_str());
        reason = std::strerror(EEXIST);
        return std::nullopt;
    }
    return BuildWorkFolder(std::move(folder), made, true);
}

BuildWorkFolder::BuildWorkFolder(Descriptor folder, std::string const& folderPath, bool made)
    : folder_(std::move(folder)), madePath_(made ? folderPath : ""), shownPath_(folderPath) {
    path_ = pathThrough(folder_.get()).value_or(folderPath);
}

BuildWorkFolder::BuildWorkFolder(BuildWorkFolder&& other) noexcept
    : folder_(std::move(other.folder_)),
      madePath_(std::move(other.madePath_)),
      path_(std::move(other.path_)),
      shownPath_(std::move(other.shownPath_)) {
    other.madePath_.clear();
}

BuildWorkFolder::~BuildWorkFolder() {
    // The build's files are removed by their own owners first; rmdir never
    // follows a link or empties a folder someone put in this one's place.
    if (!madePath_.empty()) rmdir(madePath_.c_str());
}

std::optional<BuildObjectFile> BuildObjectFile::create(std::string const& folder, std::string& reason) {
    return create(folder, kProgramObjectStem, reason);
}

std::optional<BuildObjectFile> BuildObjectFile::create(std::string const& folder, std::string const& stem,
                                                       std::string& reason) {
    std::string name = folder + "/" + stem + "XXXXXX" + kObjectFileSuffix;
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
