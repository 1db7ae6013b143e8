// The browser runtime script, embedded into ஞவ at build time.
#pragma once

#include <string_view>

// The whole script text as kept in runtime/web/irvam_runtime.js.
std::string_view webRuntimeScript();
