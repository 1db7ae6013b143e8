// The browser runtime script, embedded into ஞவ at build time.
#pragma once

#include <string_view>

// The whole browser script: the modules of runtime/web/script joined, the rows of colour_names.def and
// frame_facts.def filled in.
std::string_view webRuntimeScript();
