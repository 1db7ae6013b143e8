// Generates large, valid source programs for the throughput benchmarks.
#pragma once

#include <cstddef>
#include <string>

// A program of about the given size in bytes, made of repeated functions.
std::string generateProgramOfBytes(size_t bytes);
// A program of exactly the given number of lines.
std::string generateProgramOfLines(size_t lines);
// A web application of exactly the given number of lines: a header, a body
// whose column holds product cards, and a logic part with state and a function.
std::string generateWebAppOfLines(size_t lines);
