// The browser runtime script, embedded into ஞவ at build time.
#pragma once

#include <string_view>

// The whole script text of runtime/web/irvam_runtime.js, with the colour names of colour_names.def filled in.
std::string_view webRuntimeScript();
