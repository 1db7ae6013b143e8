// The ELF linker inside the tool, for a build without lld's libraries: every link is an external command.
#include "driver/inprocess_link.h"

bool hasInProcessLinker() { return false; }

bool linkInProcess(CommandLine const&) { return false; }
