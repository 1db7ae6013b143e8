// The object code of programs run in this process, kept in the cache folder so that an unchanged program is not compiled again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <llvm/Support/MemoryBufferRef.h>

#include "driver/cache_folder.h"
#include "parser/parser.h"

// What decides an in-process run's object code besides the imported files:
// the tool's own build, the options, the target and the source bytes. The
// key is the SHA-256 of them, 64 hexadecimal digits; empty when the tool
// cannot tell its own build, and then nothing is cached.
std::string programCacheKey(std::string const& sourceText);
std::string programCacheKey(std::string const& toolBuild, std::string const& options, std::string const& target,
                            std::string const& sourceText);
// The running executable's build identity (its GNU build ID), empty when it has none.
std::string thisToolBuild();

// An entry's bytes: a header with the key, the imports that the source
// resolved and the bytes of each file it read, the objects (each at an offset
// a multiple of 16, where an object file can be read in place), and a
// checksum of everything before it.
std::string encodeCacheEntry(std::string const& key, std::string const& mainFileKey,
                             std::vector<ImportResolution> const& imports,
                             std::vector<llvm::MemoryBufferRef> const& objects);

// A program read back from its entry.
struct CachedProgram {
    std::string bytes;                          // the whole entry; the objects point into it
    std::vector<llvm::MemoryBufferRef> objects;  // in loading order
};

// The program of an entry's bytes, when they are whole and carry this key
// and every import resolves to the same file with the same bytes again
// (relative to the working directory, from the source file named
// sourceFileName); nothing otherwise.
std::optional<CachedProgram> decodeCacheEntry(std::string bytes, std::string const& key,
                                              std::string const& sourceFileName);

// One program's entry in the cache folder (a private folder of this user,
// see cache_folder.h), named after its key. The folder is opened and checked
// once, when the cache is made, and every entry is read, written, renamed and
// removed relative to that open folder: another user who renames folders in
// the temporary directory meanwhile cannot slip in entries of their own.
class ProgramCache {
public:
    // Every file in the folder together stays under this many bytes (files
    // of other names count, though only the tool's own are ever removed).
    static constexpr unsigned long long kDefaultLimitBytes = 256ull << 20;

    // Caches nothing when the folder is empty or not a private folder of this
    // user (openPrivateFolder), or when there is no key.
    ProgramCache(std::string folder, std::string key, unsigned long long limitBytes = kDefaultLimitBytes);

    // The program, when the entry is there, is a regular file of this user
    // and decodeCacheEntry takes it. A hit marks the entry as recently used.
    std::optional<CachedProgram> load(std::string const& sourceFileName) const;
    // Writes the entry whole under a name of its own, then renames it into
    // place, so that a reader finds the old entry, the new one or none, never
    // a part; then removes what killed runs left behind (in the folder and
    // the temporary directory) and the least recently used entries past the
    // limit. When the disk is full the oldest entries make room first and the
    // entry is tried once more. Silent when the folder cannot be written: the
    // run goes on uncached.
    void store(std::string const& sourceFileName, std::vector<ImportResolution> const& imports,
               std::vector<llvm::MemoryBufferRef> const& objects) const;
    // Removes the entry (one that decoded but would not load).
    void forget() const;

    std::string const& entryPath() const { return path_; }

private:
    Descriptor folder_;  // empty when nothing is cached
    std::string key_;
    std::string name_;  // the entry's name in the folder
    std::string path_;  // the same joined to the folder's path
    unsigned long long limitBytes_;
};
