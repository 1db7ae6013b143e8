// The reporter: prints one framed, coloured diagnostic and ends the process.
#pragma once

#include <string>

#include "diagnostics/catalogue_types.h"

class ErrorHandler {
public:
    // Prints the report on standard output and exits with status 1.
    [[noreturn]] static void அறிக்கை(பிழைவகை category, std::string code, std::string message,
                                     std::string fileName, int line, std::string sourceLine,
                                     std::string fix);
    // One of the fifty quotes, drawn at random.
    static std::string பொன்மொழி_பெறு();
    // Terminal columns taken by a UTF-8 text.
    static int visualWidth(std::string text);
};
