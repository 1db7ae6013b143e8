// One web build: from the parsed application to a whole site in வெளியீடு/, switched in at once.
#pragma once

#include <functional>
#include <string>

#include "driver/web/wasm_link.h"
#include "parser/ast_base.h"

// What the code generator did with the request to write the program's
// WebAssembly object.
enum class ObjectEmission {
    Written,
    Failed,   // the generator said why; the build adds its own line
    Aborted,  // an exception, already reported
};
using WebObjectEmitter = std::function<ObjectEmission(std::string const& objectPath)>;

// The driver's values that every build of one process uses.
struct WebBuildContext {
    std::string installDir;
    std::string cacheFolder;
    std::string sourceDir;  // "." when the source file was named without a folder
    std::vector<std::string> systemLinkers = kSystemWasmLinkers;  // tried after the install directory's
};

// The site folder, and the start of the hidden folders beside it (on the
// same file system) where each build stages a whole new site of its own
// before switching it in: the start + six random characters. When the site
// folder is a link, the site is published into the folder it leads to, and
// the stages beside that folder start with "." + its name + kStageMark.
inline constexpr char kSiteFolder[] = "வெளியீடு";
inline constexpr char kStageMark[] = ".இடைநிலை-";
inline constexpr char kStagedSitePrefix[] = ".வெளியீடு.இடைநிலை-";
inline constexpr char kAssetLoaderMarker[] = "/* __IRVAM_ASSET_LOADER__ */";

// The runtime script: the install directory's replacement when one exists
// and is a readable, non-empty file, else the embedded script.
std::string chooseRuntimeScript(std::string const& installDir);

// The script with its first loader marker replaced by loaderText.
std::string withAssetLoader(std::string script, std::string const& loaderText);

// The page number of the next build: higher than every number handed out
// before and than the published version, so a page of a failed build still
// reloads after the next successful one.
int nextPageNumber();

// Builds a whole site in a staging folder of its own and, only after a
// successful link, switches வெளியீடு/ (or the folder its link leads to) to
// it in one step, publishes the page
// in g_web_html and raises g_appVersion to the page's number. A failure at
// any step is reported and leaves the previous site, page and version as they
// were. Builds of one project (here or in another process) wait for each
// other; a reader only ever sees one whole site. Where the folder cannot be
// switched in one step (a mount point), each file is written beside its
// place and renamed into it, index.html last, and the build says so once.
bool buildWebApp(Program const& program, WebBuildContext const& context, WebObjectEmitter const& emitObject);
