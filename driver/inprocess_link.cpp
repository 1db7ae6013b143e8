// The ELF linker inside the tool: lld's library run on an ld.lld command's words, one link at a time.
#include "driver/inprocess_link.h"

#include <lld/Common/Driver.h>
#include <llvm/Passes/PassPlugin.h>
#include <llvm/Support/CrashRecoveryContext.h>
#include <llvm/Support/raw_ostream.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

// Debian's LLVM names Polly among the static extensions of link-time
// optimisation, which the tool never asks of lld: an extension that adds nothing.
llvm::PassPluginLibraryInfo getPollyPluginInfo() {
    return {LLVM_PLUGIN_API_VERSION, "Polly", "", [](llvm::PassBuilder&) {}};
}

bool hasInProcessLinker() { return true; }

namespace {

// lld writes the executable through a mapping of a new file beside it: where
// the disk is full, a page of the mapping cannot be had and the write ends in
// SIGBUS, before lld could say anything. Said here, with the folder.
void reportFullOutputFolder(CommandLine const& command) {
    auto const output = std::find(command.begin(), command.end(), "-o");
    std::string folder = ".";
    if (output != command.end() && output + 1 != command.end()) {
        std::string const& executable = *(output + 1);
        size_t const slash = executable.rfind('/');
        if (slash != std::string::npos) folder = slash == 0 ? "/" : executable.substr(0, slash);
    }
    char real[PATH_MAX];
    if (realpath(folder.c_str(), real) != nullptr) folder = real;
    llvm::errs() << "🚨 கோப்பு எழுத முடியவில்லை: " << std::strerror(ENOSPC) << " ('" << folder << "')\n";
}

}  // namespace

bool linkInProcess(CommandLine const& command) {
    if (command.empty()) return false;
    std::vector<const char*> words;
    words.reserve(command.size());
    for (std::string const& word : command) words.push_back(word.c_str());
    // A program's link is small: starting a thread for every core costs more than it saves.
    words.push_back("--threads=1");
    // What the tool has buffered comes out before the linker's messages.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    bool linked = false;
    // A fatal error in lld ends its work by leaving through the recovery
    // context, which is turned on only while it links; its state is then
    // destroyed, so that a later link (the watch loop) starts clean.
    llvm::CrashRecoveryContext::Enable();
    {
        llvm::CrashRecoveryContext recovery;
        if (!recovery.RunSafely([&] { linked = lld::elf::link(words, llvm::outs(), llvm::errs(), false, false); })) {
            linked = false;
            if (recovery.RetCode == 128 + SIGBUS) reportFullOutputFolder(command);
        }
    }
    {
        llvm::CrashRecoveryContext recovery;
        recovery.RunSafely([] { lld::CommonLinkerContext::destroy(); });
    }
    llvm::CrashRecoveryContext::Disable();
    llvm::outs().flush();
    llvm::errs().flush();
    return linked;
}
