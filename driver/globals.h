// The driver's process-wide state, shared with the web build and its server.
#pragma once

#include <string>

// Written once before the front end runs; read-only afterwards.
extern std::string g_appDir;     // install directory
extern std::string g_sourceDir;  // folder of the source file, "." when it has none
