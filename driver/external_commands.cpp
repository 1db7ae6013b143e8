// Starting external tools (linkers, probes) with an argument vector, and looking for them.
#include "driver/external_commands.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

// Starts child programs through posix_spawnp, waits for them and reduces their end to one status
// number; also looks up files and PATH entries. Two runners share one spawn-and-wait helper and
// differ in the stream redirections they hand it. The capturing runner spawns by itself, because
// it must drain a pipe between the start and the wait. A failed start or wait comes back as a
// nonzero status or false, not as an exception.
extern char** environ;

namespace {

// A child that itself exits with 127 cannot be told apart from one that never started.
constexpr int kCouldNotStart = 127;

// The pointers borrow the strings of command, which must stay alive and unchanged until the spawn
// returns; the closing null ends argv.
std::vector<char*> argumentPointers(CommandLine const& command) {
    std::vector<char*> pointers;
    pointers.reserve(command.size() + 1);
    for (std::string const& word : command) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

int waitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal handled by the tool can interrupt the wait while the child still runs, so the
        // wait is repeated.
        if (errno != EINTR) return kCouldNotStart;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return kCouldNotStart;
}

// actions may be null: the child then shares the tool's streams.
int spawnAndWait(CommandLine const& command, posix_spawn_file_actions_t const* actions) {
    if (command.empty()) return kCouldNotStart;
    // The child writes straight to the descriptors: what the tool has
    // buffered must come out first so that the lines keep their order.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<char*> argv = argumentPointers(command);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environ) != 0) {
        return kCouldNotStart;
    }
    return waitForExit(child);
}

bool isExecutableFile(std::string const& path) {
    struct stat info {};
    // The regular-file test matters because X_OK on a folder means search permission and would
    // succeed.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

int runCommand(CommandLine const& command) { return spawnAndWait(command, nullptr); }

bool commandSucceedsQuietly(CommandLine const& command) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Must follow the open above: the actions run in order, and this copies whatever standard
    // output is by then.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int status = spawnAndWait(command, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

bool commandSucceedsWithOutput(CommandLine const& command, std::string& output) {
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes as
    // its standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = argumentPointers(command);
    pid_t child = 0;
    bool const started =
        !command.empty() && posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While the tool held its own write end, read would never report the end of the output.
    close(pipeEnds[1]);
    // Read to the end before waiting: a child whose output fills the pipe waits for the reader.
    output.clear();
    char buffer[1 << 16];
    for (ssize_t got; started && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    return started && waitForExit(child) == 0;
}

bool isOnPath(std::string const& name, std::string const& pathVariable) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        const size_t end = pathVariable.find(':', start);
        std::string folder = pathVariable.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // "/usr/bin::/bin" is tried as "/usr/bin", "." and "/bin"; a trailing colon also yields
        // ".".
        if (folder.empty()) folder = ".";
        if (isExecutableFile(folder + "/" + name)) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool isOnPath(std::string const& name) {
    const char* path = std::getenv("PATH");
    return path && isOnPath(name, path);
}

bool pathExists(std::string const& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}
