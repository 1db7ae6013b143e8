// The cache folder in the system's temporary directory, where object files are written.
#pragma once

#include <optional>
#include <string>
#include <utility>

// The shared name in the temporary directory, and the per-user fallback
// beside it (the name followed by "-" and the user id).
inline constexpr const char* kCacheFolderName = "Irvam_Cache";

// Creates (mode 0700) or adopts the cache folder in tempDir and returns its
// path. Another user can plant anything under a shared, predictable name in
// the temporary directory, so a folder is used only when it is a real folder
// (not a link), owned by this user and writable by nobody else; the shared
// name is tried first, then the per-user one. Throws std::runtime_error with
// a Tamil message when neither will do.
std::string createCacheFolder(std::string const& tempDir);
// createCacheFolder in the system's temporary directory.
std::string createCacheFolder();

// The object file of one native build: a new, empty file with a name of its
// own in the cache folder ("நிரல்_இயந்திரம்-" six random characters ".o"),
// removed again when the build is over, whatever its outcome. Builds running
// at the same time thus never write, link or remove each other's objects, and
// a name made exclusively can never follow a planted link.
class BuildObjectFile {
public:
    // Nothing when the file cannot be made; reason then says why.
    static std::optional<BuildObjectFile> create(std::string const& cacheFolder, std::string& reason);
    // The same with another name stem ("வலை_இயந்திரம்-" for a web build).
    static std::optional<BuildObjectFile> create(std::string const& cacheFolder, std::string const& stem,
                                                 std::string& reason);

    BuildObjectFile(BuildObjectFile&& other) noexcept;
    BuildObjectFile& operator=(BuildObjectFile&&) = delete;
    BuildObjectFile(BuildObjectFile const&) = delete;
    ~BuildObjectFile();

    std::string const& path() const { return path_; }

private:
    explicit BuildObjectFile(std::string path) : path_(std::move(path)) {}
    std::string path_;  // empty once moved from
};
