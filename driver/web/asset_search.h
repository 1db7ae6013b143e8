// Finding the file behind an asset name of a web application, and keeping source-given names inside the project.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The first candidate path built from name that is an existing regular file
// (links followed), exactly as built; "" when there is none. sourceDir "."
// or "" and an empty appDir add no candidates of their own; HOME adds two
// folders of the user's own. No side effects.
std::string findExistingAsset(std::string const& name, std::string const& sourceDir, std::string const& appDir);

// Why an asset or icon name written in the source is not used. Leading
// slashes are no problem: "/images/a.png" names images/a.png of the project.
enum class AssetNameProblem {
    None,
    ParentStep,  // a ".." component
};
AssetNameProblem checkAssetName(std::string const& name);

// The name as a path inside the project: without its leading slashes and
// backslashes.
std::string projectRelativeName(std::string const& name);

// The folders a source-given asset may come from: the working folder, the
// source folder and the install directory's assets, each with its links
// resolved. Folders that do not exist are left out.
std::vector<std::string> allowedAssetRoots(std::string const& sourceDir, std::string const& appDir);

// True when path, with its links resolved, lies inside one of roots.
bool liesUnderOneOf(std::string const& path, std::vector<std::string> const& roots);

// findExistingAsset for a name from the source, refusing (with a warning on
// warnings) a name with a ".." component and any file found outside the
// allowed roots; "" when refused or not found. A name that leads to no file
// is named on warnings too when missingLine, the source line that wrote it, is
// given (above 0): the page would show nothing in its place.
std::string findContainedAsset(std::string const& name, std::string const& sourceDir, std::string const& appDir,
                               std::ostream& warnings, int missingLine = 0);
