// Finding the install directory and handing its tools to the commands the tool starts.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The install directory of an executable at exePath. irvamHome and tamilHome
// are the values of IRVAM_HOME and ஞவ_அகம், null when unset. The result may be
// empty (an unreadable executable path and no usable variable).
std::string chooseAppDirectory(std::string const& exePath, const char* irvamHome,
                               const char* tamilHome);

// chooseAppDirectory for this process.
std::string getAppDirectory();

// Environment variables to set, as (name, value) pairs.
using EnvironmentChanges = std::vector<std::pair<std::string, std::string>>;

// The PATH for started commands: the tool folders that exist, then the
// absolute folders of oldPath (null when unset) that exist, in order, all made
// absolute. Empty and relative entries never get in, so nothing planted in
// the working folder is ever run by name; when oldPath gives no folder, the
// C library's default search path stands in for it.
std::string toolSearchPath(std::vector<std::string> const& toolFolders, const char* oldPath);

// What the environment needs so that started commands find the install
// directory's tools first; oldPath is the current PATH, null when unset.
EnvironmentChanges toolEnvironment(std::string const& installDir, const char* oldPath);

// Applies toolEnvironment to this process; every command started later inherits it.
void injectEmscriptenEnvironment(std::string const& installDir);
