// The cache folder: Irvam_Cache in the system's temporary directory.
#include "driver/cache_folder.h"

#include <filesystem>

std::string createCacheFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "Irvam_Cache";
    std::filesystem::create_directories(folder);
    return folder.string();
}
