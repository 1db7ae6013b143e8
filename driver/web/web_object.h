// The code generator's part of a web build: the program's WebAssembly object.
#pragma once

#include <string>

#include "driver/web/web_build.h"
#include "parser/parser.h"

// The target triple of the generated web object.
inline constexpr char kWebTriple[] = "wasm32-unknown-emscripten";

// An emitter that generates the program in web mode and writes its object.
// The parser's tables and the source text are read when it runs, so they
// must outlive it.
WebObjectEmitter webObjectEmitter(Program const& program, Parser const& parser, std::string const& sourceText,
                                  std::string const& sourceFileName);
