// Process preparation before the command line is read (apart from LLVM's part).
#pragma once

// Locale from the environment, but numbers always in the "C" form; the
// classic locale when the environment names one that cannot be made.
void useEnvironmentLocale();

// useEnvironmentLocale, unsynchronised standard streams, a time-seeded rand().
void prepareProcess();
