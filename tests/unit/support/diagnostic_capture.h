// Runs code that should end the process with a diagnostic, in a child process, and keeps what it printed.
#pragma once

#include <functional>
#include <string>

struct CapturedExit {
    int exitStatus = -1;   // -1 when the child did not exit normally
    std::string output;    // everything the child wrote to standard output

    // The code shown in the report's code line, such as "ஞவ-112"; empty when none.
    std::string reportedCode() const;
    // The line number shown on the report's location line; -1 when none.
    int reportedLine() const;
};

CapturedExit runInChild(const std::function<void()>& body);
