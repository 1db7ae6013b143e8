// The three fixed blocks of terminal text: version banner, console banner, web opening.
#pragma once

#include <iostream>
#include <string>

// For the version option.
void printVersionBanner(std::ostream& out = std::cout);

// Before a console run (one arrow row) or a native build (two).
void printVornakBanner(std::string const& sourceFileName, bool building,
                       std::ostream& out = std::cout);

// The start of web mode. Its last line stays open: the first progress text of
// the web build completes it.
void printWebOpening(std::ostream& out = std::cout);
