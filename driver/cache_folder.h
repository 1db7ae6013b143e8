// The cache folder in the system's temporary directory, where object files are written.
#pragma once

#include <string>

// Creates the folder (and missing parents) and returns its path.
std::string createCacheFolder();
