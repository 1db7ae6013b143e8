// The cache folder in the system's temporary directory, and the folders where one build writes its objects.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The shared name in the temporary directory, and the per-user fallback
// beside it (the name followed by "-" and the user id).
inline constexpr const char* kCacheFolderName = "Irvam_Cache";
// The start of a build's own work folder in the temporary directory
// (followed by six random characters), made when the build has no cache folder.
inline constexpr const char* kBuildFolderStem = "Irvam_Build-";
// The stems of the objects a build writes in its work folder, each followed
// by six random characters and ".o": the program's, the run-time helpers'
// and a web build's program.
inline constexpr const char* kProgramObjectStem = "நிரல்_இயந்திரம்-";
inline constexpr const char* kRuntimeObjectStem = "இயக்க_உதவிகள்-";
inline constexpr const char* kWebObjectStem = "வலை_இயந்திரம்-";
// A file of the tool's own this much older than now belongs to a run that was
// killed on its way (no build or store takes nearly as long), and goes.
inline constexpr long kLeftoverSeconds = 300;

// Writes all size bytes to descriptor; false, with errno saying why, when it cannot.
bool writeAll(int descriptor, const char* bytes, size_t size);
// The names in the open folder ("." and ".." left out); the descriptor keeps its own place.
std::vector<std::string> namesIn(int folder);
// True when name is one a build gives its objects (see the stems above).
bool isBuildObjectName(std::string const& name);
// True when info is a regular file of this user untouched for kLeftoverSeconds before now.
bool isLeftover(struct stat const& info, long now);
// Removes from the open folder the build objects that killed builds left
// (isBuildObjectName and isLeftover; never through a link).
void removeLeftoverObjects(int folder);
// Removes the build folders (kBuildFolderStem and six characters) that
// killed builds left in tempDir: only private folders of this user opened
// without following a link, only the leftover objects inside them, and the
// folder itself only when that leaves it empty.
void removeLeftoverBuildFolders(std::string const& tempDir);

// An open file descriptor, closed when dropped; -1 when there is none.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    ~Descriptor();

    int get() const { return descriptor_; }
    // Hands the descriptor over (to close it and see the result).
    int release() { return std::exchange(descriptor_, -1); }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

// Opens path as a folder of this user alone: not through a link in its last
// step, a folder, owned by this user and writable by nobody else. The checks
// are made on the opened descriptor, so what was checked is what is used
// afterwards, whatever another user renames in the meantime. An empty
// descriptor when the folder is not such a folder or does not open.
Descriptor openPrivateFolder(std::string const& path);

// The system's temporary directory (TMPDIR when it names a folder); nothing
// when it names none.
std::optional<std::string> temporaryDirectory();

// Creates (mode 0700) or adopts the cache folder in tempDir and returns its
// path: the shared name first, then the per-user one, each used only when
// openPrivateFolder takes it (another user can plant anything under a
// predictable name in a shared temporary directory). Empty when neither will
// do: the cache is a speed-up, and the run then goes on without it.
std::string createCacheFolder(std::string const& tempDir);
// createCacheFolder in the system's temporary directory; empty when it has none.
std::string createCacheFolder();

// Where one native or web build writes its objects: the cache folder when
// the run has one that this user can write, otherwise a new private folder
// of the build's own (mkdtemp, in the temporary directory or, when that is
// missing, in /tmp), removed again when the build is over. The folder is
// opened and checked once; its path leads through that open descriptor
// (/proc/<this process>/fd/<descriptor>), so the emitter, the linker and
// the commands they start reach the checked folder even when another user
// renames folders in a shared temporary directory meanwhile.
class BuildWorkFolder {
public:
    // Nothing when no folder can be had; reason then says why.
    static std::optional<BuildWorkFolder> open(std::string const& cacheFolder, std::string& reason);
    // The same with the temporary directory of the private folder given.
    static std::optional<BuildWorkFolder> open(std::string const& cacheFolder, std::string const& tempDir,
                                               std::string& reason);

    BuildWorkFolder(BuildWorkFolder&& other) noexcept;
    BuildWorkFolder& operator=(BuildWorkFolder&&) = delete;
    BuildWorkFolder(BuildWorkFolder const&) = delete;
    ~BuildWorkFolder();

    // Where the build's files go: through the open descriptor, or the folder's
    // own path where this system has no /proc.
    std::string const& path() const { return path_; }
    // Its own name, for messages.
    std::string const& shownPath() const { return shownPath_; }
    bool isPrivate() const { return !madePath_.empty(); }

private:
    BuildWorkFolder(Descriptor folder, std::string const& folderPath, bool made);
    Descriptor folder_;
    std::string madePath_;  // the private folder made for this build; empty for the cache folder or once moved from
    std::string path_;
    std::string shownPath_;
};

// The object file of one native build: a new, empty file with a name of its
// own in the build's work folder (kProgramObjectStem, six random characters,
// ".o"), removed again when the build is over, whatever its outcome. Builds
// running at the same time thus never write, link or remove each other's
// objects, and a name made exclusively can never follow a planted link.
class BuildObjectFile {
public:
    // Nothing when the file cannot be made; reason then says why.
    static std::optional<BuildObjectFile> create(std::string const& folder, std::string& reason);
    // The same with another name stem (kWebObjectStem for a web build).
    static std::optional<BuildObjectFile> create(std::string const& folder, std::string const& stem,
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
