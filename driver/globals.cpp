// Definitions of the driver's process-wide state.
#include "driver/globals.h"

std::string g_appDir;
std::string g_sourceDir = ".";
