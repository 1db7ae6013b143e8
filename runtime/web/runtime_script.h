// The browser runtime script, embedded into ஞவ at build time.
#pragma once

#include <string_view>

// The whole script text of runtime/web/irvam_runtime.js, the rows of colour_names.def and frame_facts.def filled in.
std::string_view webRuntimeScript();
