// A locale whose decimal mark is a comma, for the tests that numbers ignore the locale: made by localedef in a folder
// of the test's own and read through LOCPATH, so it needs neither root nor an installed locale.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_locale {

// The name to give setlocale once makeCommaLocale has succeeded.
inline constexpr char kCommaLocale[] = "comma";
// What a test says when makeCommaLocale fails.
inline constexpr char kNotMade[] =
    "localedef made no decimal-comma locale (it needs the locales package: scripts/install-deps.sh)";

// Makes the locale in `folder` (emptied first) and points LOCPATH at it; false when localedef could not make it (it
// reads the character maps of the locales package). Only the numbers are defined; the other categories are C's.
inline bool makeCommaLocale(std::string const& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string const definition = folder + "/comma.def";
    std::ofstream(definition) << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                                 "grouping 3;3\nEND LC_NUMERIC\n";
    std::string const output = folder + "/" + kCommaLocale;
    char const* const argv[] = {"localedef", "--quiet", "-c", "-i", definition.c_str(), "-f", "ANSI_X3.4-1968",
                                output.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    // Status 1 only warns of the categories left out.
    if (WEXITSTATUS(status) > 1 || !std::filesystem::exists(output + "/LC_NUMERIC")) return false;
    setenv("LOCPATH", folder.c_str(), 1);
    return true;
}

}  // namespace test_locale
