// A web application's assets: their names, their copies in the site folder, the data pack and its loader text.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "parser/ast_base.h"

// An image's path with the line of the first widget that draws it.
using ImageLines = std::map<std::string, int>;

// Adds the asset names of one top-level statement and of every widget below
// it (images' paths, icons, font families), as written, and when imageLines
// is given each image path's line. Conditional children are not entered.
void collectImagePaths(Statement const* statement, std::set<std::string>& names, ImageLines* imageLines = nullptr);

// Every asset name of the program, the header's icon, background image and
// background video included, in ascending byte order.
std::set<std::string> collectAssetNames(Program const& program, ImageLines* imageLines = nullptr);

// An asset name with the file it stands for.
struct FoundAsset {
    std::string name;
    std::string path;
};

// The names that lead to a usable file (see findContainedAsset), in the
// order of names; web addresses are left out, refused names get a warning and
// so do images of imageLines that lead to no file, at their lines.
std::vector<FoundAsset> findAssets(std::set<std::string> const& names, std::string const& sourceDir,
                                   std::string const& appDir, std::ostream& warnings,
                                   ImageLines const& imageLines = {});

// Copies each asset into siteFolder under its name and under its file name
// (the latter only when nothing is there yet). Fonts under "assets/font"
// are not copied; a copy that fails is skipped silently, leaving no part behind.
void copyAssets(std::vector<FoundAsset> const& assets, std::string const& siteFolder);

// One file of the data pack: its name in the browser's file system and its byte range.
struct PackedAsset {
    std::string name;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// The script that fetches index.data and makes every entry a file of the
// module's file system; packSize is the data file's length.
std::string assetLoaderText(std::vector<PackedAsset> const& entries, std::uint64_t packSize);

struct PackResult {
    bool ok = true;
    std::string loaderText;  // "" when nothing was packed
    std::string failure;     // why, when not ok
};

// Writes the assets' bytes one after another to dataPath and returns their
// loader text. With nothing to pack no file remains at dataPath. A file that
// cannot be opened is skipped; a short read or a failed write fails the pack.
PackResult packAssets(std::vector<FoundAsset> const& assets, std::string const& dataPath);
