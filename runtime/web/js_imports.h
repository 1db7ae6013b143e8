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

// Page and frame.
void IRVAM_JS_IMPORT(irvam_js_init)(char const* title, char const* background, int32_t width, int32_t height,
                                    struct irvam_frame_input* input);
void IRVAM_JS_IMPORT(irvam_js_start_loop)(int32_t frameFunctionIndex);
void IRVAM_JS_IMPORT(irvam_js_begin_frame)(void);
void IRVAM_JS_IMPORT(irvam_js_end_frame)(int32_t cursor);
void IRVAM_JS_IMPORT(irvam_js_set_responsive)(int32_t on);

// Drawing on the text canvas, in window coordinates (generated code subtracts the page scroll).
void IRVAM_JS_IMPORT(irvam_js_draw_text)(float x, float y, char const* text, char const* colour, float size,
                                         char const* align, char const* weight, float maxWidth);
void IRVAM_JS_IMPORT(irvam_js_draw_box)(float x, float y, float w, float h, float radius, char const* fill,
                                        char const* border, float borderWidth);
void IRVAM_JS_IMPORT(irvam_js_draw_button)(float x, float y, float w, float h, float radius, char const* fill,
                                           char const* border, float borderWidth, int32_t state);
void IRVAM_JS_IMPORT(irvam_js_draw_image)(float x, float y, float w, float h, float radius, char const* path);
void IRVAM_JS_IMPORT(irvam_js_draw_circle_avatar)(float x, float y, float diameter, char const* fill,
                                                  char const* border, float borderWidth, char const* path,
                                                  char const* text);
void IRVAM_JS_IMPORT(irvam_js_draw_circular_progress)(float cx, float cy, float radius, float lineWidth,
                                                      char const* track, char const* main, float value);
void IRVAM_JS_IMPORT(irvam_js_draw_linear_progress)(float x, float y, float w, float h, float radius,
                                                    char const* track, char const* main, float value);
void IRVAM_JS_IMPORT(irvam_js_draw_radio)(float x, float y, float diameter, int32_t selected, char const* active,
                                          char const* inactive, char const* background, float lineWidth);
void IRVAM_JS_IMPORT(irvam_js_draw_switch)(float x, float y, float w, float h, int32_t on, char const* onTrack,
                                           char const* offTrack, char const* offBorder, char const* thumb);
void IRVAM_JS_IMPORT(irvam_js_draw_slider)(float x, float y, float w, float h, float ratio, float trackHeight,
                                           float thumbSize, char const* active, char const* inactive,
                                           char const* thumb, char const* thumbBorder);
void IRVAM_JS_IMPORT(irvam_js_clip_push)(float x, float y, float w, float h);
void IRVAM_JS_IMPORT(irvam_js_clip_pop)(void);

// An HTML text field over the canvas, kept per key. The visible rectangle is the part a list's viewport leaves; a covered field is
// drawn over by a backdrop or a menu and must not take the pointer.
void IRVAM_JS_IMPORT(irvam_js_input_field)(char const* key, float x, float y, float w, float h, char const* hint,
                                           char const* initial, char const* colour, float radius, float size,
                                           int32_t multiLine, int32_t password, float visibleX, float visibleY,
                                           float visibleW, float visibleH, int32_t covered);

// Browser services.
void IRVAM_JS_IMPORT(irvam_js_open_url)(char const* url, int32_t newTab);
void IRVAM_JS_IMPORT(irvam_js_fetch_advanced)(char const* method, char const* url, char const* headers,
                                              char const* auth, char const* body, int32_t timeoutMs,
                                              char const* responseKey, char const* statusKey);
char* IRVAM_JS_IMPORT(irvam_js_json_get)(char const* json, char const* path);
void IRVAM_JS_IMPORT(irvam_js_copy_text)(char const* text);
void IRVAM_JS_IMPORT(irvam_js_storage_set)(char const* key, char const* value);
char* IRVAM_JS_IMPORT(irvam_js_storage_get)(char const* key, char const* fallback);
void IRVAM_JS_IMPORT(irvam_js_storage_remove)(char const* key);
int32_t IRVAM_JS_IMPORT(irvam_js_storage_has)(char const* key);
void IRVAM_JS_IMPORT(irvam_js_storage_clear)(void);

#endif
