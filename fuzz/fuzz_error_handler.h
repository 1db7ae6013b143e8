// A diagnostic raised while fuzzing: the input was rejected cleanly.
#pragma once

#include <string>

struct FuzzDiagnostic {
    std::string code;
};
