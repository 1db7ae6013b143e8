// The object code of programs run in this process, kept in the cache folder so that an unchanged program is not compiled again.
#include "driver/program_cache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

#include <llvm/Support/Host.h>
#include <llvm/Support/SHA256.h>
#include <llvm/Support/xxhash.h>

#include "driver/source_file.h"

namespace {

constexpr char kMagic[8] = {'I', 'R', 'V', 'A', 'M', 'R', 'U', 'N'};
// Raised whenever the layout of an entry changes.
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kObjectAlignment = 16;
constexpr size_t kKeyBytes = 32;
const char* const kEntryPrefix = "சேமித்த_நிரல்-";
const char* const kPartialInfix = ".எழுதப்படுகிறது-";
// Room asked for beyond an entry's bytes when a full disk is cleared for it:
// the file system's own blocks for the file.
constexpr unsigned long long kSpareBytes = 64 << 10;
const char* const kInProcessOptions = "in-process";

std::string sha256(std::string const& bytes) {
    llvm::SHA256 hash;
    hash.update(bytes);
    return hash.final().str();
}

std::string hex(std::string const& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// ---- Writing and reading the entry's fields ----

void putWord(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putText(std::string& out, std::string const& text) {
    putWord(out, text.size());
    out += text;
}

void padTo(std::string& out, size_t alignment) {
    while (out.size() % alignment) out += '\0';
}

// Reads fields in order; once a read runs past the end, every later one fails too.
class FieldReader {
public:
    explicit FieldReader(std::string const& bytes, size_t end) : bytes_(bytes), end_(end) {}
    bool word(uint64_t& value) {
        if (!has(8)) return false;
        value = 0;
        for (int i = 0; i < 8; ++i) value |= uint64_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += 8;
        return true;
    }
    bool raw(size_t size, std::string& into) {
        if (!has(size)) return false;
        into.assign(bytes_, at_, size);
        at_ += size;
        return true;
    }
    bool text(std::string& into) {
        uint64_t size = 0;
        return word(size) && raw(size, into);
    }
    bool skipTo(size_t alignment) {
        size_t aligned = (at_ + alignment - 1) / alignment * alignment;
        if (aligned > end_) return false;
        at_ = aligned;
        return true;
    }
    bool span(size_t size, size_t& start) {
        if (!has(size)) return false;
        start = at_;
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == end_; }

private:
    bool has(uint64_t size) const { return size <= end_ - at_; }
    std::string const& bytes_;
    size_t end_;
    size_t at_ = 0;
};

// True when every import resolves as when the entry was written: the same
// file, known by the same key, with the same bytes where they were read.
bool importsResolveAsBefore(std::string const& mainFileKey, std::vector<ImportResolution> const& imports,
                            std::string const& sourceFileName) {
    if (imports.empty()) return true;
    // Whether an import is the compiled file itself depends on where that file is.
    if (importKey(sourceFileName) != mainFileKey) return false;
    for (ImportResolution const& recorded : imports) {
        std::optional<std::string> path = findImportedFile(recorded.name);
        if (!path || *path != recorded.path || importKey(*path) != recorded.key) return false;
        if (!recorded.read) continue;
        std::optional<std::string> text = readRegularFile(*path);
        if (!text || sha256(*text) != recorded.text) return false;
    }
    return true;
}

// The build ID note of the executable (the first object the loader lists).
int findBuildId(dl_phdr_info* info, size_t, void* found) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        ElfW(Phdr) const& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        auto const* notes = reinterpret_cast<char const*>(info->dlpi_addr + header.p_vaddr);
        size_t offset = 0;
        while (offset + sizeof(ElfW(Nhdr)) <= header.p_memsz) {
            auto const* note = reinterpret_cast<ElfW(Nhdr) const*>(notes + offset);
            size_t name = offset + sizeof(ElfW(Nhdr));
            size_t description = name + ((note->n_namesz + 3) & ~size_t(3));
            size_t next = description + ((note->n_descsz + 3) & ~size_t(3));
            if (next > header.p_memsz) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0) {
                static_cast<std::string*>(found)->assign(notes + description, note->n_descsz);
                return 1;
            }
            offset = next;
        }
    }
    return 1;
}

// The entry's descriptor when it is a regular file of this user. Never
// through a link, and without blocking, so that a FIFO in its place cannot
// hold the run.
Descriptor openEntry(int folder, std::string const& name) {
    Descriptor entry(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!entry) return entry;
    struct stat info {};
    if (fstat(entry.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) return Descriptor();
    return entry;
}

// The whole file behind descriptor; nothing when it cannot be read to the end.
std::optional<std::string> readWhole(int descriptor) {
    struct stat info {};
    if (fstat(descriptor, &info) != 0) return std::nullopt;
    std::string content(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < content.size()) {
        ssize_t got = read(descriptor, content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<size_t>(got);
    }
    return content;
}

// A new file of this user's alone (mode 0600) in the folder, named prefix and
// six random characters; never one that was there before, nor a link.
Descriptor createUniqueFile(int folder, std::string const& prefix, std::string& name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
        Descriptor file(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file || errno != EEXIST) return file;
    }
    return Descriptor();
}

bool startsWith(std::string const& text, std::string const& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The bytes the folder's file system can still take.
unsigned long long freeBytes(int folder) {
    struct statvfs info {};
    if (fstatvfs(folder, &info) != 0) return 0;
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

// Keeps the folder within the limit: every file in it counts, whoever made
// it. Leftovers of killed runs go (partial entries, build objects); then the
// least recently used entries, until what stays is well under the limit and
// room more bytes are free. Only the tool's own names are ever removed.
void tidyFolder(int folder, unsigned long long limitBytes, unsigned long long room = 0) {
    struct Entry {
        std::string name;
        time_t used;
        unsigned long long bytes;
    };
    std::vector<Entry> entries;
    unsigned long long total = 0;
    long const now = time(nullptr);
    for (std::string const& name : namesIn(folder)) {
        struct stat info {};
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        bool const partial = startsWith(name, kEntryPrefix) && name.find(kPartialInfix) != std::string::npos;
        if ((partial || isBuildObjectName(name)) && isLeftover(info, now) && unlinkat(folder, name.c_str(), 0) == 0)
            continue;
        total += static_cast<unsigned long long>(info.st_size);
        if (startsWith(name, kEntryPrefix) && !partial)
            entries.push_back({name, info.st_mtime, static_cast<unsigned long long>(info.st_size)});
    }
    unsigned long long const target = total > limitBytes ? limitBytes / 4 * 3 : total;
    std::sort(entries.begin(), entries.end(), [](Entry const& a, Entry const& b) { return a.used < b.used; });
    for (Entry const& entry : entries) {
        if (total <= target && (room == 0 || freeBytes(folder) >= room)) break;
        if (unlinkat(folder, entry.name.c_str(), 0) == 0) total -= entry.bytes;
    }
}

// Writes the entry under a name of its own and renames it into place. 0, or
// the error that stopped it.
int writeEntry(int folder, std::string const& name, std::string const& bytes) {
    std::string partial;
    Descriptor file = createUniqueFile(folder, name + kPartialInfix, partial);
    if (!file) return errno;
    bool written = writeAll(file.get(), bytes.data(), bytes.size());
    int failure = written ? 0 : errno;
    if (close(file.release()) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && renameat(folder, partial.c_str(), folder, name.c_str()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) unlinkat(folder, partial.c_str(), 0);
    return failure;
}

bool isOutOfSpace(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace

std::string thisToolBuild() {
    std::string buildId;
    dl_iterate_phdr(findBuildId, &buildId);
    return buildId.empty() ? "" : "build-id:" + buildId;
}

std::string programCacheKey(std::string const& toolBuild, std::string const& options, std::string const& target,
                            std::string const& sourceText) {
    if (toolBuild.empty()) return "";
    std::string fields;
    for (std::string const* field : {&toolBuild, &options, &target, &sourceText}) putText(fields, *field);
    return hex(sha256(fields));
}

std::string programCacheKey(std::string const& sourceText) {
    // The machine code is made for the generic CPU of the process's triple;
    // the host's own CPU is named too, so a shared folder never mixes machines.
    static std::string const build = thisToolBuild();
    static std::string const target = llvm::sys::getProcessTriple() + "/" + llvm::sys::getHostCPUName().str();
    return programCacheKey(build, kInProcessOptions, target, sourceText);
}

std::string encodeCacheEntry(std::string const& key, std::string const& mainFileKey,
                             std::vector<ImportResolution> const& imports,
                             std::vector<llvm::MemoryBufferRef> const& objects) {
    std::string out(kMagic, sizeof kMagic);
    putWord(out, kFormatVersion);
    putText(out, key);
    putText(out, mainFileKey);
    putWord(out, imports.size());
    for (ImportResolution const& import : imports) {
        putText(out, import.name);
        putText(out, import.path);
        putText(out, import.key);
        putWord(out, import.read ? 1 : 0);
        putText(out, import.read ? sha256(import.text) : "");
    }
    putWord(out, objects.size());
    for (llvm::MemoryBufferRef const& object : objects) {
        putWord(out, object.getBufferSize());
        padTo(out, kObjectAlignment);
        out.append(object.getBufferStart(), object.getBufferSize());
    }
    putWord(out, llvm::xxHash64(out));
    return out;
}

std::optional<CachedProgram> decodeCacheEntry(std::string bytes, std::string const& key,
                                              std::string const& sourceFileName) {
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    size_t const checked = bytes.size() - 8;
    FieldReader checksum(bytes, bytes.size());
    std::string skipped;
    uint64_t sum = 0;
    if (!checksum.raw(checked, skipped) || !checksum.word(sum) ||
        sum != llvm::xxHash64(llvm::StringRef(bytes.data(), checked)))
        return std::nullopt;

    FieldReader reader(bytes, checked);
    std::string magic, storedKey, mainFileKey;
    uint64_t version = 0, importCount = 0, objectCount = 0;
    if (!reader.raw(sizeof kMagic, magic) || !reader.word(version) || version != kFormatVersion ||
        !reader.text(storedKey) || storedKey != key || !reader.text(mainFileKey) || !reader.word(importCount))
        return std::nullopt;
    std::vector<ImportResolution> imports;
    for (uint64_t i = 0; i < importCount; ++i) {
        ImportResolution import;
        uint64_t read = 0;
        if (!reader.text(import.name) || !reader.text(import.path) || !reader.text(import.key) ||
            !reader.word(read) || !reader.text(import.text))
            return std::nullopt;
        import.read = read != 0;  // text holds the SHA-256 of the bytes read
        imports.push_back(std::move(import));
    }
    std::vector<std::pair<size_t, size_t>> spans;
    if (!reader.word(objectCount)) return std::nullopt;
    for (uint64_t i = 0; i < objectCount; ++i) {
        uint64_t size = 0;
        size_t start = 0;
        if (!reader.word(size) || !reader.skipTo(kObjectAlignment) || !reader.span(size, start)) return std::nullopt;
        spans.emplace_back(start, size);
    }
    if (!reader.atEnd() || spans.empty()) return std::nullopt;
    if (!importsResolveAsBefore(mainFileKey, imports, sourceFileName)) return std::nullopt;

    CachedProgram program;
    program.bytes = std::move(bytes);
    for (auto const& [start, size] : spans)
        program.objects.emplace_back(llvm::StringRef(program.bytes.data() + start, size), "irvam_cached");
    return program;
}

ProgramCache::ProgramCache(std::string folder, std::string key, unsigned long long limitBytes)
    : key_(std::move(key)), limitBytes_(limitBytes) {
    if (key_.empty() || folder.empty()) return;
    folder_ = openPrivateFolder(folder);
    if (!folder_) return;
    name_ = kEntryPrefix + key_;
    path_ = folder + "/" + name_;
}

std::optional<CachedProgram> ProgramCache::load(std::string const& sourceFileName) const {
    if (!folder_) return std::nullopt;
    Descriptor entry = openEntry(folder_.get(), name_);
    if (!entry) return std::nullopt;
    std::optional<std::string> bytes = readWhole(entry.get());
    if (!bytes) return std::nullopt;
    std::optional<CachedProgram> program = decodeCacheEntry(std::move(*bytes), key_, sourceFileName);
    // Its time of use decides which entries go first when the folder is full.
    if (program) futimens(entry.get(), nullptr);
    return program;
}

void ProgramCache::store(std::string const& sourceFileName, std::vector<ImportResolution> const& imports,
                         std::vector<llvm::MemoryBufferRef> const& objects) const {
    if (!folder_) return;
    std::string bytes = encodeCacheEntry(key_, imports.empty() ? "" : importKey(sourceFileName), imports, objects);
    if (bytes.size() > limitBytes_) return;
    // A full disk: the oldest entries make room, and the entry is tried once more.
    if (isOutOfSpace(writeEntry(folder_.get(), name_, bytes))) {
        tidyFolder(folder_.get(), limitBytes_, bytes.size() + kSpareBytes);
        if (writeEntry(folder_.get(), name_, bytes) != 0) return;
    }
    tidyFolder(folder_.get(), limitBytes_);
    removeLeftoverBuildFolders(temporaryDirectory().value_or(""));
}

void ProgramCache::forget() const {
    if (folder_) unlinkat(folder_.get(), name_.c_str(), 0);
}
