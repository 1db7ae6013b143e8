// The browser functions the C half calls: each is an "env" import that irvam_runtime.js provides by this name.
#ifndef IRVAM_WEB_JS_IMPORTS_H
#define IRVAM_WEB_JS_IMPORTS_H

#include <stdint.h>

#define IRVAM_JS_IMPORT(name) __attribute__((import_module("env"), import_name(#name))) name

// What the script writes before every frame, read by the frame's first call.
// Kept in this order: the script writes the fields at these byte offsets.
struct irvam_frame_input {
    float screenWidth;   // 0
    float screenHeight;  // 4
    float mouseX;        // 8
    float mouseY;        // 12
    float wheelY;        // 16: taken since the last frame
    float wheelX;        // 20
    int32_t clicked;     // 24: a click since the last frame
    int32_t mouseDown;   // 28
};

// The script's "env" functions, as the interface description has them.
#define IRVAM_WEB_SCRIPT_IMPORT(result, name, params) result IRVAM_JS_IMPORT(name) params;
#include "runtime/web/web_interface.def"

#endif
