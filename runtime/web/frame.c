// The frame bridge: page start, the frame loop, pointer input, page scroll and anchors.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/web/frame.h"
#include "runtime/web/hit_test.h"
#include "runtime/web/js_imports.h"
#include "runtime/web/web_runtime.h"

void irvam_web_report_failure(char const* what);  // hostdiag_web.o

static struct irvam_frame_input g_input;
static struct irvam_frame_input g_frame;  // this frame's copy: the script may write g_input meanwhile
static int32_t g_cursor;
// Generated code draws in window coordinates: a scrolling column subtracts the page scroll
// from its start itself, so the runtime adds it back only where it keeps a page position (anchors).
static float g_scrollY;
static int g_clickRetried;
static float g_scrollTarget = -1;  // an anchor being scrolled to; negative when none
static float g_contentHeight;

// Anchors live across frames: a press handler asks for one registered by an earlier frame.
struct anchor {
    char* name;
    float y;
};
static struct anchor* g_anchors;
static size_t g_anchorCount, g_anchorRoom;

void irvam_web_init(char const* title, char const* background, int32_t width, int32_t height) {
    irvam_js_init(title ? title : "", background ? background : "", width, height, &g_input);
}

void irvam_web_start_loop(void (*frameFunction)(void)) {
    fflush(NULL);  // the logic part's printing reaches the console before the first frame
    if (!frameFunction) {
        irvam_web_report_failure("irvam_web_start_loop: no frame function");
        return;
    }
    // In WebAssembly a function's address is its index in the exported table.
    irvam_js_start_loop((int32_t)(uintptr_t)frameFunction);
}

void irvam_web_begin_frame(void) {
    g_frame = g_input;
    // The topmost widgets under the pointer are those of the frame the user saw.
    irvam_hit_begin_frame(g_frame.mouseX, g_frame.mouseY, g_scrollY);
    // Press handlers run only in a frame with a click; what they make may be kept.
    irvam_arena_begin_frame(g_frame.clicked != 0);
    g_input.clicked = 0;
    g_input.wheelX = g_input.wheelY = 0;
    g_cursor = 0;
    irvam_js_begin_frame();
}

static float clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

static float page_scroll_limit(void) {
    float const limit = g_contentHeight - g_frame.screenHeight;
    return limit > 0 ? limit : 0;
}

// The wheel that no list took scrolls the page; an anchor request eases towards its target.
static void move_page_scroll(void) {
    if (g_frame.wheelY != 0) {
        g_scrollTarget = -1;
        g_scrollY += g_frame.wheelY;
        g_frame.wheelY = 0;
    }
    if (g_scrollTarget >= 0) {
        float const target = clamp(g_scrollTarget, 0, page_scroll_limit());
        float const step = (target - g_scrollY) * 0.25f;
        g_scrollY = (step > -0.5f && step < 0.5f) ? target : g_scrollY + step;
        if (g_scrollY == target) g_scrollTarget = -1;
    }
    g_scrollY = clamp(g_scrollY, 0, page_scroll_limit());
}

// A click whose target the new layout no longer has (it moved or went away between the frames)
// is tried once more in the next frame, against the layout just drawn.
static void keep_lost_click(void) {
    int const lost = g_frame.clicked && !g_clickRetried && irvam_hit_press_winner_lost();
    if (lost) g_input.clicked = 1;
    g_clickRetried = lost;
}

void irvam_web_end_frame(void) {
    keep_lost_click();
    move_page_scroll();
    irvam_js_end_frame(g_cursor);
    fflush(NULL);
    irvam_arena_end_frame();
}

float irvam_get_screen_width(void) { return g_frame.screenWidth; }
float irvam_get_screen_height(void) { return g_frame.screenHeight; }
// Window coordinates, as the widgets are drawn.
float irvam_get_mouse_x(void) { return g_frame.mouseX; }
float irvam_get_mouse_y(void) { return g_frame.mouseY; }
int32_t irvam_get_mouse_clicked(void) { return g_frame.clicked; }
int32_t irvam_mouse_down(void) { return g_frame.mouseDown; }

// The wheel over a rectangle, taken once: the innermost list asks first at its end.
float irvam_take_wheel_y(void) {
    float const wheel = g_frame.wheelY;
    g_frame.wheelY = 0;
    return wheel;
}

float irvam_take_wheel_x(void) {
    float const wheel = g_frame.wheelX;
    g_frame.wheelX = 0;
    return wheel;
}

void irvam_request_cursor(int32_t cursor) {
    if (cursor > g_cursor) g_cursor = cursor;
}

int32_t irvam_is_hovered(float x, float y, float w, float h) {
    float const mx = irvam_get_mouse_x(), my = irvam_get_mouse_y();
    return mx >= x && mx <= x + w && my >= y && my <= y + h;
}

// A press test like a button's: clicked only when topmost under the pointer.
int32_t irvam_is_clicked(float x, float y, float w, float h) {
    return irvam_hit_register(IRVAM_HIT_PRESS, x, y, w, h) && g_frame.clicked;
}

void irvam_set_content_height(float height) { g_contentHeight = height; }
float irvam_get_scroll_y(void) { return g_scrollY; }

void irvam_web_set_responsive(int32_t on) { irvam_js_set_responsive(on); }

// y is where the widget is drawn this frame; its place on the page adds the scroll it was drawn with.
void irvam_register_anchor(char const* name, float y) {
    if (!name) return;
    y += g_scrollY;
    for (size_t i = 0; i < g_anchorCount; ++i) {
        if (strcmp(g_anchors[i].name, name) == 0) {
            g_anchors[i].y = y;
            return;
        }
    }
    if (g_anchorCount == g_anchorRoom) {
        size_t const room = g_anchorRoom ? g_anchorRoom * 2 : 16;
        struct anchor* grown = realloc(g_anchors, room * sizeof *grown);
        if (!grown) return;
        g_anchors = grown;
        g_anchorRoom = room;
    }
    char* copy = strdup(name);
    if (!copy) return;
    g_anchors[g_anchorCount++] = (struct anchor){copy, y};
}

void irvam_scroll_to_anchor(char const* name) {
    if (!name) return;
    for (size_t i = 0; i < g_anchorCount; ++i) {
        if (strcmp(g_anchors[i].name, name) == 0) {
            g_scrollTarget = g_anchors[i].y;
            return;
        }
    }
}

// The embind type-name hook the link exports; no generated code has C++ types.
char const* __getTypeName(void const* type) {
    (void)type;
    return NULL;
}
