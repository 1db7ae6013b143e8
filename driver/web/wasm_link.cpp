// The WebAssembly link of a web build: the linker and library-folder searches and the exact argument list.
#include "driver/web/wasm_link.h"

namespace {

// The order of candidates is the priority, and the search stops at the first hit. "" means that
// none exists, so each caller must settle what that means for it.
std::string firstExisting(std::vector<std::string> const& candidates, ExistsProbe const& exists) {
    for (std::string const& candidate : candidates) {
        if (exists(candidate)) return candidate;
    }
    return "";
}

// Symbols that no linked object defines become imports of the module instead of link errors, and
// the module needs no start function of its own.
const char* const kFixedOptions[] = {"--allow-undefined", "--no-entry", "--strip-debug"};

// What the start-up code of the runtime script calls.
const char* const kStackExports[] = {
    "--export=emscripten_stack_get_end",     "--export=emscripten_stack_get_free",
    "--export=emscripten_stack_get_base",    "--export=emscripten_stack_get_current",
    "--export=emscripten_stack_init",        "--export=_emscripten_stack_alloc",
    "--export=__wasm_call_ctors",            "--export=_emscripten_stack_restore",
};

// Exported only when the linked code defines them, so a program without, say, EM_ASM blocks still
// links.
const char* const kOptionalExports[] = {
    "--export-if-defined=__start_em_asm", "--export-if-defined=__stop_em_asm",
    "--export-if-defined=__start_em_js",  "--export-if-defined=__stop_em_js",
    "--export-if-defined=fflush",         "--export-if-defined=strerror",
};

// A 64 KiB stack below the data, 16 MiB of memory from the start.
const char* const kMemoryLayout[] = {"-z", "stack-size=65536", "--initial-memory=16777216", "--stack-first"};

// What the runtime script calls back, as the web interface description lists it.
const char* const kApplicationExports[] = {
#define IRVAM_WEB_EXPORT(name) "--export=" #name,
#include "runtime/web/web_interface.def"
};

// The linker looks for each as an archive in the -L folder: "-lal" stands for libal.a.
const char* const kSystemLibraries[] = {
    "-lembind-rtti", "-lGL-getprocaddr", "-lal", "-lhtml5", "-lstubs-debug", "-lnoexit",
    "-lc-debug", "-ldlmalloc-debug", "-lclang_rt.builtins", "-lc++-debug-noexcept", "-lc++abi-debug-noexcept",
    "-lsockets",
};

const char* const kRuntimeObjectNames[] = {"web_impl.o", "hostdiag_web.o", "nanovg_web.o"};

// Taking the array by reference lets the compiler deduce N, so a word added to a table above needs
// no count changed here.
template <size_t N>
void append(CommandLine& command, const char* const (&words)[N]) {
    command.insert(command.end(), words, words + N);
}

}  // namespace

std::string findWasmLinker(std::string const& installDir, std::vector<std::string> const& systemLinkers,
                           ExistsProbe const& exists) {
    // The install directory's own linkers come first, so a system linker is used only when neither
    // of these exists.
    std::vector<std::string> candidates = {installDir + "/கருவிகள்/bin/wasm-ld", installDir + "/bin/wasm-ld"};
    candidates.insert(candidates.end(), systemLinkers.begin(), systemLinkers.end());
    std::string const found = firstExisting(candidates, exists);
    // The bare name has no '/', which is how linkModule knows to check PATH before it reports a
    // missing linker.
    return found.empty() ? "wasm-ld" : found;
}

std::string findWasmLibraryFolder(std::string const& installDir, ExistsProbe const& exists) {
    return firstExisting({installDir + "/கருவிகள்/wasm/lib",
                          installDir + "/கருவிகள்/emscripten/cache/sysroot/lib/wasm32-emscripten",
                          installDir + "/lib/wasm32"},
                         exists);
}

std::vector<std::string> webRuntimeObjects(std::string const& installDir) {
    std::vector<std::string> objects;
    // Paths are only composed here, not probed: "/opt/x" gives "/opt/x/திரட்டு/web_impl.o", and a
    // missing object shows up only at the link.
    for (const char* name : kRuntimeObjectNames) objects.push_back(installDir + "/திரட்டு/" + name);
    return objects;
}

CommandLine wasmLinkCommand(std::string const& linker, std::string const& modulePath, std::string const& objectPath,
                            std::string const& installDir, std::string const& libraryFolder) {
    // The linker must stay the first word, since linkModule reads it back with front(). It passes
    // "-" as modulePath to receive the module through a pipe, and "/dev/null" when it repeats a
    // failed link for its messages.
    CommandLine command = {linker, "-o", modulePath};
    append(command, kFixedOptions);
    append(command, kStackExports);
    append(command, kOptionalExports);
    // Makes the function table visible to JavaScript, which needs it to call C++ function
    // pointers.
    command.push_back("--export-table");
    // "-z" takes the next word as its value, so these words must stay together and in order.
    append(command, kMemoryLayout);
    append(command, kApplicationExports);
    command.push_back(objectPath);
    for (std::string const& object : webRuntimeObjects(installDir)) command.push_back(object);
    command.push_back("-L" + libraryFolder);
    append(command, kSystemLibraries);
    return command;
}
