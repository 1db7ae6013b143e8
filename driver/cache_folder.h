// The cache folder in the system's temporary directory, where object files are written.
#pragma once

#include <string>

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

// Removes whatever entry sits at path in the cache folder, so that a file
// written there afterwards is a new file and never follows a planted link.
void clearObjectPath(std::string const& path);
