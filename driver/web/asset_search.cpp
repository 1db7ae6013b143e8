// Finding the file behind an asset name of a web application, and keeping source-given names inside the project.
#include "driver/web/asset_search.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "driver/colours.h"

namespace fs = std::filesystem;

namespace {

bool isRegularFile(std::string const& path) {
    // The error_code form makes a missing or unreachable path plain false instead of an exception.
    // Links are followed, so a link to a file counts.
    std::error_code failure;
    return fs::is_regular_file(path, failure);
}

std::string lastComponent(std::string const& path) {
    // "assets/img/logo.png" gives "logo.png", and a name ending in a slash gives an empty string.
    // A backslash does not separate here.
    size_t const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool startsWith(std::string const& text, std::string const& prefix) {
    // compare clips to the text's length, so a text shorter than the prefix is unequal and nothing
    // throws.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Every candidate in the order it is tried.
std::vector<std::string> assetCandidates(std::string const& n, std::string const& s, std::string const& a) {
    // The candidates use both the whole name and this bare file name, so a file is also found when
    // its folders differ from those written. Order is priority, since findExistingAsset takes the
    // first hit; repeated entries cost only another check.
    std::string const f = lastComponent(n);
    // "." is left out because the candidates relative to the working directory already cover it.
    bool const useSource = !s.empty() && s != ".";
    bool const useApp = !a.empty();
    std::vector<std::string> candidates = {
        n, "./" + n, f, "./" + f,
        "assets/" + f, "assets/limages/" + f, "assets/images/" + f, "images/" + f,
        "வெளியீடு/" + n, "வெளியீடு/" + f, "வெளியீடு/assets/" + n, "வெளியீடு/assets/limages/" + f,
    };
    // Folder and tail are joined as they are, so each tail brings its own leading slash.
    auto addUnder = [&](bool when, std::string const& folder, std::vector<std::string> const& tails) {
        if (!when) return;
        for (std::string const& tail : tails) candidates.push_back(folder + tail);
    };
    addUnder(useSource, s, {"/" + n, "/" + f, "/assets/" + n, "/assets/" + f});
    addUnder(useApp, a, {"/" + n, "/" + f, "/assets/" + n, "/assets/" + f});
    // Keeps the subfolders that the earlier entry drops: "img/a.png" is tried here as
    // "assets/img/a.png", there as "assets/a.png".
    candidates.push_back("assets/" + n);
    std::string const assetsPrefix = "assets/";
    if (startsWith(n, assetsPrefix)) {
        // For "assets/img/a.png" the rest is "img/a.png"; with source folder "demo" this adds
        // "demo/img/a.png" and "demo/assets/img/a.png".
        std::string const r = n.substr(assetsPrefix.size());
        candidates.push_back(r);
        addUnder(useSource, s, {"/" + r, "/assets/" + r});
        addUnder(useApp, a, {"/" + r, "/assets/" + r});
    }
    std::string const limages = "limages/";
    if (size_t const at = n.find(limages); at != std::string::npos) {
        // Drops everything up to and including the first "limages/": "assets/limages/icons/a.png"
        // is also tried as "assets/icons/a.png".
        std::string const l = n.substr(at + limages.size());
        candidates.push_back("assets/" + l);
        addUnder(useSource, s, {"/assets/" + l});
        addUnder(useApp, a, {"/assets/" + l});
    }
    // Tried last, and skipped when HOME is unset. A hit here passes findContainedAsset only if it
    // also lies under one of the allowed roots.
    if (const char* home = std::getenv("HOME")) {
        std::string const h = home;
        // A development project's assets and the unpacked development kit's.
        candidates.push_back(h + "/tesing project /Irvam/assets/" + n);
        candidates.push_back(h + "/tesing project /Irvam/assets/limages/" + f);
        candidates.push_back(h + "/tesing project /Irvam/assets/" + f);
        candidates.push_back(h + "/Irvam-SDK-v0.3-Linux/assets/" + n);
        candidates.push_back(h + "/Irvam-SDK-v0.3-Linux/assets/limages/" + f);
    }
    return candidates;
}

std::string resolvedFolder(std::string const& folder) {
    std::error_code failure;
    // canonical needs an existing path and returns it absolute with links resolved, the form
    // liesUnderOneOf compares against. Failure becomes an empty string.
    fs::path const resolved = fs::canonical(folder, failure);
    if (failure || !fs::is_directory(resolved, failure)) return "";
    return resolved.string();
}

}  // namespace

std::string findExistingAsset(std::string const& name, std::string const& sourceDir, std::string const& appDir) {
    std::string const n = projectRelativeName(name);
    // A name that is empty or made of separators alone names no file.
    if (n.empty()) return "";
    for (std::string const& candidate : assetCandidates(n, sourceDir, appDir)) {
        // Returned as the candidate is spelled, so it may be relative to the working directory.
        // Only existence is tested here; findContainedAsset checks the location.
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string projectRelativeName(std::string const& name) {
    size_t const first = name.find_first_not_of("/\\");
    return first == std::string::npos ? std::string() : name.substr(first);
}

AssetNameProblem checkAssetName(std::string const& name) {
    size_t start = 0;
    // The bound includes size() so that the last component is compared too; compare accepts a
    // start equal to the length.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared: "img/../x" is refused at its second one, while "a..b" and
        // "..." pass.
        if (name.compare(start, end - start, "..") == 0) return AssetNameProblem::ParentStep;
        start = end + 1;
    }
    return AssetNameProblem::None;
}

std::vector<std::string> allowedAssetRoots(std::string const& sourceDir, std::string const& appDir) {
    std::vector<std::string> roots;
    // Of the application folder only its "assets" part is a root: with "/opt/app", a file directly
    // in it is refused unless another root covers it.
    for (std::string const& folder : {std::string("."), sourceDir.empty() ? std::string(".") : sourceDir,
                                      appDir.empty() ? std::string() : appDir + "/assets"}) {
        if (folder.empty()) continue;
        // Unresolved folders must stay out: an empty root has no components, so liesUnderOneOf
        // would accept every existing path.
        if (std::string resolved = resolvedFolder(folder); !resolved.empty()) roots.push_back(resolved);
    }
    return roots;
}

bool liesUnderOneOf(std::string const& path, std::vector<std::string> const& roots) {
    std::error_code failure;
    // Resolving first means a link inside the project is judged by where it points.
    fs::path const resolved = fs::canonical(path, failure);
    if (failure) return false;
    for (std::string const& root : roots) {
        fs::path const rootPath(root);
        // Compares component by component: root "/home/app" covers "/home/app/a.png" but not
        // "/home/app2/a.png", which a plain text prefix would let through.
        auto [rootEnd, pathAt] = std::mismatch(rootPath.begin(), rootPath.end(), resolved.begin(), resolved.end());
        if (rootEnd == rootPath.end()) return true;
    }
    return false;
}

std::string findContainedAsset(std::string const& name, std::string const& sourceDir, std::string const& appDir,
                               std::ostream& warnings, int missingLine) {
    switch (checkAssetName(name)) {
        case AssetNameProblem::None:
            break;
        case AssetNameProblem::ParentStep:
            warnings << colour::yellow << "⚠️ ஊடகப் பெயர் '" << name
                     << "' '..' கொண்டிருப்பதால் ஏற்கப்படவில்லை; திட்டக் கோப்புறைக்குள் உள்ள பாதையைத் தரவும்."
                     << colour::reset << "\n";
            return "";
    }
    std::string found = findExistingAsset(name, sourceDir, appDir);
    // A whole path the author wrote, when the project has no such file: used
    // only when it lies inside the project, refused with a word elsewhere.
    if (found.empty() && isRegularFile(name)) found = name;
    if (found.empty()) {
        // A missingLine of 0 or less keeps a missing file silent; the refusals are reported
        // regardless.
        if (missingLine > 0)
            warnings << colour::yellow << "⚠️  வரி " << missingLine << ": ஊடகக் கோப்பு '" << name
                     << "' கிடைக்கவில்லை: பக்கத்தில் அந்த இடம் வெறுமையாக இருக்கும்."
                     << colour::reset << "\n";
        return "";
    }
    if (!liesUnderOneOf(found, allowedAssetRoots(sourceDir, appDir))) {
        warnings << colour::yellow << "⚠️ ஊடகக் கோப்பு '" << found
                 << "' திட்டக் கோப்புறைக்கு வெளியே உள்ளதால் பயன்படுத்தப்படவில்லை." << colour::reset << "\n";
        return "";
    }
    return found;
}
