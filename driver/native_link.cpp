// The native build's link: the executable's name and the linker command with its search.
#include "driver/native_link.h"

#include <sys/stat.h>

#include <optional>
#include <utility>

namespace {

// How a candidate tool is found.
enum class Lookup {
    InInstallDir,  // the install directory + name exists
    OnPath,        // name is on PATH
    AtPath,        // the absolute name exists
    Answers,       // name, the form's flags and --version end with status 0
    Always,        // taken without a probe
};

// Debian's lld-14 and clang-14 install only the versioned names and the
// unversioned ones under /usr/lib/llvm-14/bin: they follow the usual names.
struct LinkerCandidate {
    Lookup lookup;
    const char* name;
};
const LinkerCandidate kLinkerCandidates[] = {
    {Lookup::InInstallDir, "/கருவிகள்/bin/ld.lld"},
    {Lookup::InInstallDir, "/tools/bin/ld.lld"},
    {Lookup::OnPath, "ld.lld"},
    {Lookup::OnPath, "ld.lld-14"},
    {Lookup::AtPath, "/usr/lib/llvm-14/bin/ld.lld"},
};

// Where the words of a compiler driver's command go.
enum class DriverForm {
    Bundled,  // driver object -o executable -fuse-ld=lld libraries
    WithLld,  // driver -fuse-ld=lld object -o executable libraries
    Plain,    // driver object -o executable libraries
};

struct CompilerCandidate {
    Lookup lookup;
    const char* name;
    DriverForm form;
};
const CompilerCandidate kCompilerCandidates[] = {
    {Lookup::InInstallDir, "/tools/llvm/bin/clang", DriverForm::Bundled},
    {Lookup::InInstallDir, "/கருவிகள்/llvm/bin/clang", DriverForm::Bundled},
    {Lookup::Answers, "clang", DriverForm::WithLld},
    {Lookup::Answers, "g++", DriverForm::WithLld},
    {Lookup::Answers, "clang", DriverForm::Plain},
    {Lookup::Answers, "clang-14", DriverForm::WithLld},
    {Lookup::Answers, "clang-14", DriverForm::Plain},
    {Lookup::AtPath, "/usr/lib/llvm-14/bin/clang", DriverForm::Plain},
    {Lookup::Always, "g++", DriverForm::Plain},
};

const char* const kLibraryFolders[] = {
    "/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib", "/lib/x86_64-linux-gnu", "/lib64", "/lib",
};
const char* const kProgramLoaders[] = {"/lib64/ld-linux-x86-64.so.2", "/lib/ld-linux.so.2"};
const char* const kStandardOutputName = "-";
// The name the linker inside the tool gives itself in its messages.
const char* const kInProcessLinkerName = "ld.lld";
const char* const kLldFlag = "-fuse-ld=lld";
const CommandLine kDriverLibraries = {"-lm", "-lpthread", "-ldl"};
// The helpers' object holds every helper, a section each: the link keeps the
// sections the program reaches and drops the rest.
const char* const kLinkerKeepsReached = "--gc-sections";
const char* const kDriverKeepsReached = "-Wl,--gc-sections";
const CommandLine kLinkerLibraries = {"-lc", "-lm", "-lpthread", "-ldl"};

// The program a candidate names; installDir is put in front where it belongs.
std::string programOf(Lookup lookup, const char* name, std::string const& installDir) {
    return lookup == Lookup::InInstallDir ? installDir + name : name;
}

CommandLine versionProbe(std::string const& program, DriverForm form) {
    if (form == DriverForm::WithLld) return {program, kLldFlag, "--version"};
    return {program, "--version"};
}

bool isFound(Lookup lookup, std::string const& program, DriverForm form, ToolProbes const& probes) {
    switch (lookup) {
        case Lookup::InInstallDir:
        case Lookup::AtPath:
            return probes.exists(program);
        case Lookup::OnPath:
            return probes.isOnPath(program);
        case Lookup::Answers:
            return probes.succeeds(versionProbe(program, form));
        case Lookup::Always:
            return true;
    }
    return false;
}

std::optional<std::string> findLinker(std::string const& installDir, ToolProbes const& probes) {
    for (LinkerCandidate const& candidate : kLinkerCandidates) {
        std::string program = programOf(candidate.lookup, candidate.name, installDir);
        if (isFound(candidate.lookup, program, DriverForm::Plain, probes)) return program;
    }
    return std::nullopt;
}

// The C start files and library options: each start file from the first
// folder that holds it; a missing one stays an empty word.
struct CRuntime {
    std::string crt1, crti, crtn;
    CommandLine libraryOptions;
};

CRuntime findCRuntime(ToolProbes const& probes) {
    CRuntime found;
    for (const char* folder : kLibraryFolders) {
        if (!probes.exists(folder)) continue;
        found.libraryOptions.push_back(std::string("-L") + folder);
        for (auto [file, slot] : {std::pair{"/crt1.o", &found.crt1}, std::pair{"/crti.o", &found.crti},
                                  std::pair{"/crtn.o", &found.crtn}}) {
            std::string const path = folder + std::string(file);
            if (slot->empty() && probes.exists(path)) *slot = path;
        }
    }
    return found;
}

std::string programLoader(ToolProbes const& probes) {
    return probes.exists(kProgramLoaders[0]) ? kProgramLoaders[0] : kProgramLoaders[1];
}

void append(CommandLine& command, CommandLine const& words) {
    command.insert(command.end(), words.begin(), words.end());
}

CommandLine linkerCommand(std::string const& linker, CRuntime const& runtime, CommandLine const& objects,
                          std::string const& executableName, ToolProbes const& probes) {
    CommandLine command = {linker};
    append(command, objects);
    append(command, {runtime.crt1, runtime.crti, runtime.crtn});
    append(command, runtime.libraryOptions);
    append(command, kLinkerLibraries);
    append(command, {kLinkerKeepsReached, "-dynamic-linker", programLoader(probes), "-o", executableName});
    return command;
}

CommandLine driverCommand(std::string const& driver, DriverForm form, CommandLine const& objects,
                          std::string const& executableName) {
    CommandLine command = {driver};
    if (form == DriverForm::WithLld) command.push_back(kLldFlag);
    append(command, objects);
    append(command, {"-o", executableName});
    if (form == DriverForm::Bundled) command.push_back(kLldFlag);
    command.push_back(kDriverKeepsReached);
    append(command, kDriverLibraries);
    return command;
}

}  // namespace

ToolProbes systemToolProbes() {
    return {[](std::string const& path) { return pathExists(path); },
            [](std::string const& name) { return isOnPath(name); },
            [](CommandLine const& command) { return commandSucceedsQuietly(command); }};
}

std::string executableNameFor(std::string const& sourceFileName, std::string const& outputName) {
    if (!outputName.empty()) return outputName;
    return sourceFileName.substr(0, sourceFileName.rfind('.'));
}

ExecutableNameProblem checkExecutableName(std::string const& sourceFileName, std::string const& executableName) {
    if (executableName == kStandardOutputName) return ExecutableNameProblem::IsStandardOutput;
    // The same device and inode: another spelling, a link or a hard link of the source.
    struct stat source {}, executable {};
    if (stat(sourceFileName.c_str(), &source) == 0 && stat(executableName.c_str(), &executable) == 0 &&
        source.st_dev == executable.st_dev && source.st_ino == executable.st_ino) {
        return ExecutableNameProblem::IsTheSource;
    }
    return ExecutableNameProblem::None;
}

CommandLine getInProcessLinkerCommand(CommandLine const& objects, std::string const& executableName,
                                      std::string const& installDir, ToolProbes const& probes) {
    for (LinkerCandidate const& candidate : kLinkerCandidates) {
        if (candidate.lookup != Lookup::InInstallDir) continue;
        if (probes.exists(programOf(candidate.lookup, candidate.name, installDir))) return {};
    }
    CRuntime const runtime = findCRuntime(probes);
    if (runtime.crt1.empty()) return {};
    return linkerCommand(kInProcessLinkerName, runtime, objects, executableName, probes);
}

CommandLine getNativeLinkerCommand(CommandLine const& objects, std::string const& executableName,
                                   std::string const& installDir, ToolProbes const& probes) {
    if (std::optional<std::string> linker = findLinker(installDir, probes)) {
        CRuntime const runtime = findCRuntime(probes);
        if (!runtime.crt1.empty()) return linkerCommand(*linker, runtime, objects, executableName, probes);
    }
    for (CompilerCandidate const& candidate : kCompilerCandidates) {
        std::string program = programOf(candidate.lookup, candidate.name, installDir);
        if (isFound(candidate.lookup, program, candidate.form, probes)) {
            return driverCommand(program, candidate.form, objects, executableName);
        }
    }
    return {};  // not reached: the last candidate is always taken
}
