// A web application's assets: their names, their copies in the site folder, the data pack and its loader text.
#include "driver/web/data_pack.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "driver/cache_folder.h"
#include "driver/web/asset_search.h"
#include "driver/web/page_assembly.h"
#include "parser/ast.h"
#include "parser/ast_widgets.h"
#include "parser/header_keys.h"

namespace fs = std::filesystem;

namespace {

// Turns a parsed program into the asset side of a site. collectAssetNames walks the widget trees
// and the header for names as written, and findAssets pairs each usable name with a file on disk.
// The resulting list feeds both copyAssets, which places separate files in the site folder, and
// packAssets, which joins the bytes into one data file. packAssets records the byte ranges while
// it writes and hands them to assetLoaderText, so a script fits only the data file of the same
// call. Names travel beside paths because the site knows an asset by its name, while the disk is
// read by its path.
bool startsWith(std::string const& text, std::string const& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isWebAddress(std::string const& name) { return startsWith(name, "http://") || startsWith(name, "https://"); }

// Without a slash the whole path comes back; after a trailing one, as in "images/", the result is
// empty.
std::string lastComponent(std::string const& path) {
    size_t const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a.png" and "/a.png" both give "", which is what ends the climb in folderSetOf.
std::string parentOf(std::string const& path) {
    size_t const slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// No order of preference: a widget that sets several of these keys contributes the text of each.
const char* const kImagePathProperties[] = {"பாதை", "src", "path"};
// A picture's path may also be its bare first value, which the parser keeps as its text; an avatar's text is its initials.
const char* const kBarePathProperty = "உரை";

bool isImageWidget(WidgetNode const& widget) {
    return widget.kind == WidgetKind::Image || widget.kind == WidgetKind::CircleAvatar;
}

// The literal's text under key, added; imageLines (when given) keeps the widget's line for it.
void addLiteralProperty(WidgetNode const& widget, const char* key, std::set<std::string>& names,
                        ImageLines* imageLines = nullptr) {
    auto const entry = widget.properties.find(key);
    if (entry == widget.properties.end()) return;
    // A path computed at run time has no text to look up here, so anything but a string literal is
    // passed over.
    auto const* literal = as<StringLiteral>(entry->second.get());
    if (!literal) return;
    names.insert(literal->value);
    if (imageLines) imageLines->emplace(literal->value, widget.Statement::line);
}

void collectFromWidget(WidgetNode const& widget, std::set<std::string>& names, ImageLines* imageLines) {
    if (isImageWidget(widget)) {
        for (const char* key : kImagePathProperties) addLiteralProperty(widget, key, names, imageLines);
        if (widget.kind == WidgetKind::Image) addLiteralProperty(widget, kBarePathProperty, names, imageLines);
    }
    addLiteralProperty(widget, "சின்னம்", names);
    if (!widget.textStyle.fontFamily.empty()) names.insert(widget.textStyle.fontFamily);
    for (auto const& child : widget.children) {
        // Children go back through collectImagePaths, which picks the branch for their kind; other
        // kinds of node end the walk here.
        if (as<WebAppNode>(child.get()) || as<WidgetNode>(child.get()))
            collectImagePaths(child.get(), names, imageLines);
    }
}

// A JSON string's content: the loader puts names between double quotes.
std::string escapeJsonText(std::string const& text) {
    std::string out;
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative where char is signed.
    // They would then count as below 0x20 and be escaped byte by byte instead of passing
    // unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

// Climbs from each entry to the root: "/images/icons/a.png" gives "/images/icons", then "/images",
// then "", which stops the loop. The set's byte order puts a folder before the folders inside it,
// and assetLoaderText needs that order because it creates them one after another.
std::set<std::string> folderSetOf(std::vector<PackedAsset> const& entries) {
    std::set<std::string> folders;
    for (PackedAsset const& entry : entries) {
        for (std::string parent = parentOf(entry.name); !parent.empty() && parent != "/" && parent != ".";
             parent = parentOf(parent)) {
            folders.insert(parent);
        }
    }
    return folders;
}

// Both copies of one asset; any failure ends the work on it.
void copyOneAsset(FoundAsset const& asset, std::string const& siteFolder) {
    std::error_code failure;
    // Joining siteFolder with an absolute path would drop siteFolder altogether, so the slashes go
    // first: "/images/a.png" lands in images/a.png below the site folder.
    size_t const first = asset.name.find_first_not_of('/');
    fs::path const target = fs::path(siteFolder) / asset.name.substr(first == std::string::npos ? 0 : first);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), failure);
    if (failure) return;
    std::error_code ignored;
    fs::copy_file(asset.path, target, fs::copy_options::overwrite_existing, failure);
    // A copy cut short (a full disk) must not be published as the asset.
    if (failure) {
        fs::remove(target, ignored);
        return;
    }
    // For a name without folders, flat is the target just written, so nothing more happens.
    // Otherwise the first asset with this file name keeps the place, unlike the full-name copy
    // above, which overwrites. An exists check that itself fails also prevents the copy.
    fs::path const flat = fs::path(siteFolder) / lastComponent(asset.name);
    if (!fs::exists(flat, failure) && !failure) {
        fs::copy_file(asset.path, flat, failure);
        if (failure) fs::remove(flat, ignored);
    }
}

}  // namespace

// The header is walked before the body, so a path used in both keeps the header's line in
// imageLines. Statements of other kinds add nothing.
void collectImagePaths(Statement const* statement, std::set<std::string>& names, ImageLines* imageLines) {
    if (auto const* app = as<WebAppNode>(statement)) {
        if (app->header) collectImagePaths(app->header.get(), names, imageLines);
        if (app->body) collectImagePaths(app->body.get(), names, imageLines);
    } else if (auto const* widget = as<WidgetNode>(statement)) {
        collectFromWidget(*widget, names, imageLines);
    }
}

std::set<std::string> collectAssetNames(Program const& program, ImageLines* imageLines) {
    std::set<std::string> names;
    for (auto const& statement : program.statements) collectImagePaths(statement.get(), names, imageLines);
    for (const char* key : header_key::kAssetKeys) {
        // extractHeaderProperty answers "" for a key that is not set, which must not enter the set
        // as a name.
        if (std::string value = extractHeaderProperty(program, key); !value.empty()) names.insert(value);
    }
    return names;
}

std::vector<FoundAsset> findAssets(std::set<std::string> const& names, std::string const& sourceDir,
                                   std::string const& appDir, std::ostream& warnings, ImageLines const& imageLines) {
    std::vector<FoundAsset> found;
    for (std::string const& name : names) {
        if (name.empty() || isWebAddress(name)) continue;
        auto const image = imageLines.find(name);
        int const line = image == imageLines.end() ? 0 : image->second;
        if (std::string path = findContainedAsset(name, sourceDir, appDir, warnings, line); !path.empty())
            found.push_back({name, path});
    }
    return found;
}

void copyAssets(std::vector<FoundAsset> const& assets, std::string const& siteFolder) {
    for (FoundAsset const& asset : assets) {
        // Fonts are served from the pack only.
        if (!startsWith(asset.name, "assets/font")) copyOneAsset(asset, siteFolder);
    }
}

std::string assetLoaderText(std::vector<PackedAsset> const& entries, std::uint64_t packSize) {
    // The script starts the fetch at once and keeps its promise, so the download runs while the
    // module is still preparing its file system. Worker threads return before that and fetch
    // nothing.
    std::string text =
        "  if (!Module['expectedDataFileDownloads']) Module['expectedDataFileDownloads'] = 0;\n"
        "  Module['expectedDataFileDownloads']++;\n"
        "  (() => {\n"
        "    var isPthread = typeof ENVIRONMENT_IS_PTHREAD != 'undefined' && ENVIRONMENT_IS_PTHREAD;\n"
        "    var isWasmWorker = typeof ENVIRONMENT_IS_WASM_WORKER != 'undefined' && ENVIRONMENT_IS_WASM_WORKER;\n"
        "    if (isPthread || isWasmWorker) return;\n"
        "    async function loadPackage(metadata) {\n"
        "      var REMOTE_PACKAGE_NAME = 'index.data';\n"
        "      async function fetchRemotePackage() {\n"
        "        var response = await fetch(REMOTE_PACKAGE_NAME);\n"
        "        return await response.arrayBuffer();\n"
        "      }\n"
        "      var fetchPromise = fetchRemotePackage();\n"
        "      async function runWithFS(Module) {\n";
    for (std::string const& folder : folderSetOf(entries)) {
        // "/images/icons" is created as "icons" in "/images"; for "/images" the parent comes out
        // empty and has to be written as "/".
        std::string parent = parentOf(folder);
        if (parent.empty() || parent == ".") parent = "/";
        text += "        try { Module['FS_createPath'](\"" + escapeJsonText(parent) + "\", \"" +
                escapeJsonText(lastComponent(folder)) + "\", true, true); } catch(e){}\n";
    }
    // The run dependency is added before the fetch is awaited and removed after the files exist,
    // so the module does not start without its assets. If FS_createPath is not there yet,
    // runWithFS waits in preRun.
    text +=
        "        async function processPackageData(arrayBuffer) {\n"
        "          var byteArray = new Uint8Array(arrayBuffer);\n"
        "          for (var file of metadata['files']) {\n"
        "            var name = file['filename'];\n"
        "            var data = byteArray.subarray(file['start'], file['end']);\n"
        "            try { Module['FS_createDataFile'](name, null, data, true, true, true); } catch(e){}\n"
        "          }\n"
        "          if (typeof Module['removeRunDependency'] === 'function') {\n"
        "            try { Module['removeRunDependency']('datafile_index.data'); } catch(e){}\n"
        "          }\n"
        "        }\n"
        "        if (typeof Module['addRunDependency'] === 'function') {\n"
        "          try { Module['addRunDependency']('datafile_index.data'); } catch(e){}\n"
        "        }\n"
        "        var fetched = await fetchPromise;\n"
        "        await processPackageData(fetched);\n"
        "      }\n"
        "      if (Module['FS_createPath']) { runWithFS(Module); }\n"
        "      else { if (!Module['preRun']) Module['preRun'] = []; Module['preRun'].push(runWithFS); }\n"
        "    }\n";
    text += "    loadPackage({ \"remote_package_size\": " + std::to_string(packSize) + ", \"files\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        PackedAsset const& entry = entries[i];
        // start and end go straight into subarray, which excludes end, the same half-open range
        // packAssets records. JSON allows no comma after the last entry.
        text += "      { \"filename\": \"" + escapeJsonText(entry.name) + "\", \"start\": " +
                std::to_string(entry.start) + ", \"end\": " + std::to_string(entry.end) + " }" +
                (i + 1 < entries.size() ? "," : "") + "\n";
    }
    text += "    ]});\n  })();\n";
    return text;
}

PackResult packAssets(std::vector<FoundAsset> const& assets, std::string const& dataPath) {
    PackResult result;
    std::error_code ignored;
    // Removed before anything else, so that an empty asset list leaves no data file from an
    // earlier run behind.
    fs::remove(dataPath, ignored);
    if (assets.empty()) return result;
    Descriptor data(open(dataPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!data) return {false, "", "'" + dataPath + "' கோப்பை உருவாக்க முடியவில்லை: " + std::strerror(errno)};
    // A failed write (a full disk) fails the pack and takes the partial file with it.
    auto writeFailed = [&] {
        // The reason is taken before the removal, which may change errno.
        std::string const failure = std::strerror(errno);
        fs::remove(dataPath, ignored);
        return PackResult{false, "", "'" + dataPath + "' கோப்பில் எழுத முடியவில்லை: " + failure};
    };
    std::vector<PackedAsset> entries;
    std::uint64_t offset = 0;
    for (FoundAsset const& asset : assets) {
        // Opened at the end so that tellg gives the size; the read then starts again from the
        // front.
        std::ifstream file(asset.path, std::ios::binary | std::ios::ate);
        if (!file) continue;  // vanished since it was found
        std::streamoff const size = file.tellg();
        if (size < 0) continue;
        std::vector<char> bytes(static_cast<size_t>(size));
        file.seekg(0);
        file.read(bytes.data(), size);
        // Fewer bytes than measured means the file changed or could not be read. The whole pack is
        // given up rather than shipping a truncated asset.
        if (file.gcount() != size) {
            fs::remove(dataPath, ignored);
            return {false, "", "'" + asset.path + "' கோப்பை முழுமையாகப் படிக்க முடியவில்லை"};
        }
        if (!writeAll(data.get(), bytes.data(), bytes.size())) return writeFailed();
        // Packed names are absolute in the browser's file system: "images/a.png" becomes
        // "/images/a.png".
        std::string const name = startsWith(asset.name, "/") ? asset.name : "/" + asset.name;
        // Ranges join without gaps: assets of 100 and 50 bytes get 0 to 100 and 100 to 150, and
        // the final offset, 150, is the pack's size.
        PackedAsset const entry{name, offset, offset + std::uint64_t(size)};
        entries.push_back(entry);
        // A second name for the same bytes, not a second copy: "images/a.png" can also be opened
        // as "/a.png".
        if (std::string const flat = lastComponent(asset.name); flat != asset.name)
            entries.push_back({"/" + flat, entry.start, entry.end});
        offset = entry.end;
    }
    // Closed by hand because some write errors are reported only at this point; they fail the pack
    // like any other.
    if (close(data.release()) != 0) return writeFailed();
    // Every file may have been skipped in the loop; the result then matches that of an empty list,
    // with ok still true.
    if (entries.empty()) {
        fs::remove(dataPath, ignored);
        return result;
    }
    result.loaderText = assetLoaderText(entries, offset);
    return result;
}
