// The reporter: prints one framed, coloured diagnostic and ends the process.
#pragma once

#include <string>

#include "diagnostics/catalogue_types.h"

// Thrown by a report, in place of ending the process, while reports are recoverable.
struct DiagnosticReported {};

// While one lives, a report throws DiagnosticReported after it is printed
// instead of ending the process: a rebuild of the development mode fails and
// the server keeps the last good site. Main thread only.
class RecoverableReports {
public:
    RecoverableReports();
    ~RecoverableReports();
    RecoverableReports(RecoverableReports const&) = delete;
    RecoverableReports& operator=(RecoverableReports const&) = delete;
    // Whether a report now throws instead of ending the process.
    static bool active();
};

class ErrorHandler {
public:
    // Prints the report on standard output and exits with status 1 (or
    // throws DiagnosticReported while reports are recoverable).
    [[noreturn]] static void அறிக்கை(பிழைவகை category, std::string code, std::string message,
                                     std::string fileName, int line, std::string sourceLine,
                                     std::string fix);
    // One of the fifty quotes, drawn at random.
    static std::string பொன்மொழி_பெறு();
    // Terminal columns taken by a UTF-8 text.
    static int visualWidth(std::string text);
};
