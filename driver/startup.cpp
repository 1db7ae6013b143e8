// Process preparation before the command line is read (apart from LLVM's part).
#include "driver/startup.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <locale>
#include <stdexcept>

void useEnvironmentLocale() {
    std::setlocale(LC_ALL, "");
    // A user's locale must never turn 1.5 into "1,5" in printed output or in
    // parsed numbers, in the C library or in C++ streams.
    std::setlocale(LC_NUMERIC, "C");
    std::locale chosen = std::locale::classic();
    try {
        chosen = std::locale(std::locale(""), std::locale::classic(), std::locale::numeric);
    } catch (std::runtime_error const&) {
        // The environment names a locale this machine does not have.
    }
    // Installing a named global locale also resets the C locale to it; the
    // numeric part stays "C" because the combined locale carries it.
    std::locale::global(chosen);
}

void prepareProcess() {
    useEnvironmentLocale();
    std::ios_base::sync_with_stdio(false);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}
