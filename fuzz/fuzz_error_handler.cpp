// The reporter as the fuzzers see it: a diagnostic becomes an exception instead of an exit.
#include "fuzz/fuzz_error_handler.h"

#include "diagnostics/hostdiag.h"

void ErrorHandler::அறிக்கை(பிழைவகை, std::string code, std::string, std::string, int, std::string,
                           std::string) {
    throw FuzzDiagnostic{code};
}

std::string ErrorHandler::பொன்மொழி_பெறு() { return ""; }

int ErrorHandler::visualWidth(std::string text) { return static_cast<int>(text.size()); }
