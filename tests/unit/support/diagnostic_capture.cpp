// Child-process capture of diagnostic reports for the unit tests.
#include "tests/unit/support/diagnostic_capture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>

// Runs a body in a forked child with its stdout sent into a pipe, collects the text and exit
// status in the parent, and picks the reported code and line out of that text with regexes.
CapturedExit runInChild(const std::function<void()>& body) {
    // Text still buffered at the fork would be copied and show up in the child's output.
    std::fflush(stdout);
    std::cout.flush();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        body();
        std::cout.flush();
        std::fflush(stdout);
        _exit(0);
    }
    // The parent's copy of the write end must be closed first, or read would never see end of
    // file.
    close(pipeEnds[1]);
    CapturedExit result;
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, count);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

std::string CapturedExit::reportedCode() const {
    static const std::regex codeLine("🚨 \\[ \x1b\\[1;93m(ஞவ-[0-9]+)\x1b\\[0m \\]");
    std::smatch match;
    return std::regex_search(output, match, codeLine) ? match[1].str() : "";
}

int CapturedExit::reportedLine() const {
    static const std::regex locationLine(": வரி ([0-9]+)\n");
    std::smatch match;
    return std::regex_search(output, match, locationLine) ? std::stoi(match[1].str()) : -1;
}
