// Helpers shared by the web-build tests: a working folder of the test's own and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/external_commands.h"

namespace web_test {

namespace fs = std::filesystem;

// A fresh folder that is the working folder while the object lives; the
// name may hold characters a shell would read.
class WorkFolder {
public:
    explicit WorkFolder(std::string const& name = "work") {
        std::string pattern = fs::temp_directory_path().string() + "/irvam_web_XXXXXX";
        root_ = mkdtemp(pattern.data());
        path_ = root_ + "/" + name;
        fs::create_directories(path_);
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(root_, ignored);
    }
    WorkFolder(WorkFolder const&) = delete;
    WorkFolder& operator=(WorkFolder const&) = delete;

    std::string const& path() const { return path_; }
    // A folder beside the working folder, outside of it.
    std::string outside(std::string const& name) const {
        fs::create_directories(root_ + "/" + name);
        return root_ + "/" + name;
    }

private:
    std::string root_;
    std::string path_;
    fs::path previous_;
};

inline void writeFile(std::string const& path, std::string const& bytes) {
    fs::path const target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(std::string const& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

inline bool exists(std::string const& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

inline constexpr char kClang[] = "/usr/bin/clang-14";
inline constexpr char kWasmLinker[] = "/usr/bin/wasm-ld";

inline bool canLinkWebAssembly() { return exists(kClang) && exists(kWasmLinker); }

// A wasm32 object of the C source, made by clang-14.
inline bool compileWasm(std::string const& source, std::string const& object) {
    writeFile(object + ".c", source);
    return commandSucceedsQuietly({kClang, "--target=wasm32-wasi", "-c", object + ".c", "-o", object});
}

// An install directory whose runtime objects are empty stand-ins and whose
// twelve system libraries are empty archives: enough for the web link.
inline bool makeStandInInstall(std::string const& install) {
    for (const char* object : {"web_impl.o", "hostdiag_web.o", "nanovg_web.o"}) {
        if (!compileWasm("", install + "/திரட்டு/" + object)) return false;
    }
    for (const char* library : {"embind-rtti", "GL-getprocaddr", "al", "html5", "stubs-debug", "noexit", "c-debug",
                                "dlmalloc-debug", "clang_rt.builtins", "c++-debug-noexcept", "c++abi-debug-noexcept",
                                "sockets"}) {
        writeFile(install + "/கருவிகள்/wasm/lib/lib" + library + ".a", "!<arch>\n");
    }
    return true;
}

}  // namespace web_test
