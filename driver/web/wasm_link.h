// The WebAssembly link of a web build: the linker and library-folder searches and the exact argument list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/external_commands.h"

// Any file-system entry, links followed; tests hand in their own answer.
using ExistsProbe = std::function<bool(std::string const&)>;

// The system's linkers, newest first.
inline std::vector<std::string> const kSystemWasmLinkers = {"/usr/bin/wasm-ld-21", "/usr/bin/wasm-ld"};

// The first existing of the install directory's linkers and systemLinkers;
// else the bare "wasm-ld", looked up in PATH.
std::string findWasmLinker(std::string const& installDir,
                           std::vector<std::string> const& systemLinkers = kSystemWasmLinkers,
                           ExistsProbe const& exists = pathExists);

// The first existing WebAssembly library folder of the install directory; "" when none.
std::string findWasmLibraryFolder(std::string const& installDir, ExistsProbe const& exists = pathExists);

// The three runtime objects, in link order, in installDir/திரட்டு.
std::vector<std::string> webRuntimeObjects(std::string const& installDir);

// The link of objectPath with the runtime objects and the system libraries
// of libraryFolder into modulePath: every export the runtime script needs
// and the fixed memory layout. Each path is one word of the vector.
CommandLine wasmLinkCommand(std::string const& linker, std::string const& modulePath, std::string const& objectPath,
                            std::string const& installDir, std::string const& libraryFolder);
