// Immediate-mode widgets: drawing forwarders, press states, small per-id controls, list viewports and text fields.
#include <stdlib.h>

#include "runtime/web/frame.h"
#include "runtime/web/frame_facts.h"
#include "runtime/web/hit_test.h"
#include "runtime/web/js_imports.h"
#include "runtime/web/web_runtime.h"

static char const* text_or_empty(char const* text) { return text ? text : ""; }

// ---- Drawing ----
// What cannot show in the window (or in the viewport of the list being drawn) is not sent to the
// script: on a long page most widgets lie outside, and a call to the canvas is the costly part.

// A button's shadow and an outline reach a little beyond its rectangle.
static float const kDrawingMargin = 12;

static int32_t shows(float x, float y, float w, float h) {
    return irvam_hit_shows(x, y, w, h, kDrawingMargin, irvam_get_screen_width(), irvam_get_screen_height());
}

// A text's x is its left, centre or right by its alignment, so only its rows are tested.
static int32_t text_shows(float y, char const* text, float size, float maxWidth) {
    return shows(-1e30f, y, 2e30f, irvam_text_height_bound(text, size, maxWidth));
}

void irvam_draw_text(float x, float y, char const* text, char const* colour, float size, char const* align,
                     char const* weight, float maxWidth) {
    if (!text_shows(y, text, size, maxWidth)) return;
    irvam_js_draw_text(x, y, text_or_empty(text), text_or_empty(colour), size, text_or_empty(align),
                       text_or_empty(weight), maxWidth);
}

// A painted box is a surface: a click on it never reaches what lies beneath it.
void irvam_draw_box(float x, float y, float w, float h, float radius, char const* fill, char const* border,
                    float borderWidth) {
    irvam_hit_note_painting(x, y, w, h, fill);
    if (!shows(x, y, w, h)) return;
    irvam_js_draw_box(x, y, w, h, radius, text_or_empty(fill), text_or_empty(border), borderWidth);
}

void irvam_draw_button(float x, float y, float w, float h, float radius, char const* fill, char const* border,
                       float borderWidth, int32_t state) {
    irvam_hit_note_drawing(x, y, w, h);
    if (!shows(x, y, w, h)) return;
    irvam_js_draw_button(x, y, w, h, radius, text_or_empty(fill), text_or_empty(border), borderWidth, state);
}

void irvam_draw_image(float x, float y, float w, float h, float radius, char const* path) {
    irvam_hit_note_picture(x, y, w, h);
    if (!shows(x, y, w, h)) return;
    irvam_js_draw_image(x, y, w, h, radius, text_or_empty(path));
}

void irvam_draw_circle_avatar(float x, float y, float diameter, char const* fill, char const* border,
                              float borderWidth, char const* path, char const* text) {
    if (path && *path) irvam_hit_note_picture(x, y, diameter, diameter);
    else irvam_hit_note_painting(x, y, diameter, diameter, fill);
    if (!shows(x, y, diameter, diameter)) return;
    irvam_js_draw_circle_avatar(x, y, diameter, text_or_empty(fill), text_or_empty(border), borderWidth,
                                text_or_empty(path), text_or_empty(text));
}

// Covers the window and takes every click and wheel there: only what is drawn after it (the
// dialog) can be pressed.
void irvam_draw_modal_backdrop(float w, float h, char const* colour) {
    irvam_hit_register(IRVAM_HIT_BLOCKER, 0, 0, w, h);
    irvam_js_draw_box(0, 0, w, h, 0, colour && *colour ? colour : "rgba(0, 0, 0, 0.5)", "", 0);
}

// The label parameter is kept for the declared signature; the value is the label drawn inside.
void irvam_draw_circular_progress(float cx, float cy, float radius, float lineWidth, char const* track,
                                  char const* main, float value, char const* label) {
    (void)label;
    irvam_js_draw_circular_progress(cx, cy, radius, lineWidth, text_or_empty(track), text_or_empty(main), value);
}

void irvam_draw_linear_progress(float x, float y, float w, float h, float radius, char const* track,
                                char const* main, float value, char const* label) {
    (void)label;
    irvam_js_draw_linear_progress(x, y, w, h, radius, text_or_empty(track), text_or_empty(main), value);
}

void irvam_draw_radio(float x, float y, float diameter, int32_t selected, char const* active, char const* inactive,
                      char const* background, float lineWidth) {
    irvam_js_draw_radio(x, y, diameter, selected, text_or_empty(active), text_or_empty(inactive),
                        text_or_empty(background), lineWidth);
}

void irvam_draw_switch(float x, float y, float w, float h, int32_t on, char const* onTrack, char const* offTrack,
                       char const* offBorder, char const* thumb) {
    irvam_js_draw_switch(x, y, w, h, on, text_or_empty(onTrack), text_or_empty(offTrack), text_or_empty(offBorder),
                         text_or_empty(thumb));
}

void irvam_draw_slider(float x, float y, float w, float h, float ratio, float trackHeight, float thumbSize,
                       char const* active, char const* inactive, char const* thumb, char const* thumbBorder) {
    irvam_js_draw_slider(x, y, w, h, ratio, trackHeight, thumbSize, text_or_empty(active), text_or_empty(inactive),
                         text_or_empty(thumb), text_or_empty(thumbBorder));
}

// Generated code draws through the functions above; no vector context exists.
void* irvam_get_vg(void) { return NULL; }

// ---- Press states (frame_facts.def) ----

// Every press test registers its rectangle; only the topmost one under the pointer (as the
// previous frame drew them) is hovered, held or clicked, so a click on a dialog or a menu
// never presses what lies beneath it.
static int32_t press_state(float x, float y, float w, float h) {
    if (!irvam_hit_register(IRVAM_HIT_PRESS, x, y, w, h)) return IRVAM_PRESS_NONE;
    irvam_request_cursor(IRVAM_CURSOR_POINTER);
    if (irvam_get_mouse_clicked()) return IRVAM_PRESS_CLICKED;
    return irvam_mouse_down() ? IRVAM_PRESS_HELD : IRVAM_PRESS_HOVER;
}

int32_t irvam_ui_button(float x, float y, float w, float h) { return press_state(x, y, w, h); }

void irvam_ui_press_end(float x, float y, float w, float h) { irvam_hit_end_press(x, y, w, h); }

// A held or clicked button sinks a little; a hovered one rises.
float irvam_get_button_offset_y(int32_t state) {
    switch (state) {
        case IRVAM_PRESS_CLICKED:
        case IRVAM_PRESS_HELD: return 1.0f;
        case IRVAM_PRESS_HOVER: return -1.0f;
        default: return 0.0f;
    }
}

// ---- Small controls with a state per id ----
// Each kind keeps its own numbers: toggles, radio groups, tabs, pages, dialogs,
// drop-downs, sliders and list offsets never share an id space.

enum control_kind { CONTROL_TOGGLE, CONTROL_RADIO, CONTROL_TAB, CONTROL_PAGE, CONTROL_DIALOG, CONTROL_DROPDOWN,
                    CONTROL_DROPDOWN_SELECTION, CONTROL_SLIDER, CONTROL_LIST, CONTROL_KIND_COUNT };

struct control {
    int32_t id;
    float value;
};

static struct control* g_controls[CONTROL_KIND_COUNT];
static size_t g_controlCount[CONTROL_KIND_COUNT], g_controlRoom[CONTROL_KIND_COUNT];

// The control's value, made with the given first value when the id is new.
static float* control_value(enum control_kind kind, int32_t id, float first) {
    for (size_t i = 0; i < g_controlCount[kind]; ++i) {
        if (g_controls[kind][i].id == id) return &g_controls[kind][i].value;
    }
    if (g_controlCount[kind] == g_controlRoom[kind]) {
        size_t const room = g_controlRoom[kind] ? g_controlRoom[kind] * 2 : 16;
        struct control* grown = realloc(g_controls[kind], room * sizeof *grown);
        if (!grown) return NULL;
        g_controls[kind] = grown;
        g_controlRoom[kind] = room;
    }
    struct control* added = &g_controls[kind][g_controlCount[kind]++];
    *added = (struct control){id, first};
    return &added->value;
}

static int32_t control_int(enum control_kind kind, int32_t id, int32_t first) {
    float* value = control_value(kind, id, (float)first);
    return value ? (int32_t)*value : first;
}

static void set_control(enum control_kind kind, int32_t id, float to) {
    float* value = control_value(kind, id, to);
    if (value) *value = to;
}

static int32_t clicked_in(float x, float y, float w, float h) { return press_state(x, y, w, h) == IRVAM_PRESS_CLICKED; }

int32_t irvam_ui_toggle(int32_t id, float x, float y, float w, float h, int32_t initial) {
    int32_t on = control_int(CONTROL_TOGGLE, id, initial != 0);
    if (clicked_in(x, y, w, h)) set_control(CONTROL_TOGGLE, id, on = !on);
    return on;
}

// One choice of a group: 1 when it is the group's selected index.
static int32_t group_choice(enum control_kind kind, int32_t group, int32_t index, float x, float y, float w, float h,
                            int32_t initial) {
    int32_t selected = control_int(kind, group, initial);
    if (clicked_in(x, y, w, h)) set_control(kind, group, selected = index);
    return selected == index;
}

int32_t irvam_ui_radio(int32_t group, int32_t index, float x, float y, float w, float h, int32_t initial) {
    return group_choice(CONTROL_RADIO, group, index, x, y, w, h, initial);
}

int32_t irvam_ui_tab_item(int32_t group, int32_t index, float x, float y, float w, float h, int32_t initial) {
    return group_choice(CONTROL_TAB, group, index, x, y, w, h, initial);
}

int32_t irvam_ui_get_active_tab(int32_t group, int32_t initial) { return control_int(CONTROL_TAB, group, initial); }

// The item's press state, for the actions it runs on a click; the click chooses it as irvam_ui_tab_item's does.
int32_t irvam_ui_tab_press(int32_t group, int32_t index, float x, float y, float w, float h) {
    int32_t const state = press_state(x, y, w, h);
    if (state == IRVAM_PRESS_CLICKED) set_control(CONTROL_TAB, group, (float)index);
    return state;
}

int32_t irvam_ui_page_dot(int32_t group, int32_t index, float x, float y, float w, float h, int32_t initial) {
    return group_choice(CONTROL_PAGE, group, index, x, y, w, h, initial);
}

int32_t irvam_ui_get_active_page(int32_t group, int32_t initial) { return control_int(CONTROL_PAGE, group, initial); }

// An action of a dialog: its button is the first rectangle; a click closes the dialog
// (its state becomes 0) and reports 1. The second rectangle, the dialog's panel, is not needed here.
int32_t irvam_ui_dialog_action(int32_t dialog, int32_t action, float x, float y, float w, float h, float panelX,
                               float panelY, float panelW, float panelH) {
    (void)action, (void)panelX, (void)panelY, (void)panelW, (void)panelH;
    if (!clicked_in(x, y, w, h)) return 0;
    set_control(CONTROL_DIALOG, dialog, 0);
    return 1;
}

int32_t irvam_ui_get_dialog_state(int32_t dialog, int32_t initial) {
    return control_int(CONTROL_DIALOG, dialog, initial);
}

// A click on the trigger opens or closes the menu; the result is whether it is open.
int32_t irvam_ui_dropdown_trigger(int32_t id, float x, float y, float w, float h, int32_t initial) {
    int32_t open = control_int(CONTROL_DROPDOWN, id, initial != 0);
    if (clicked_in(x, y, w, h)) set_control(CONTROL_DROPDOWN, id, open = !open);
    return open;
}

int32_t irvam_ui_get_dropdown_selection(int32_t id, int32_t initial) {
    return control_int(CONTROL_DROPDOWN_SELECTION, id, initial);
}

// The open menu being drawn: its items follow one another below its top.
static struct {
    int32_t id;
    float x, y, w, itemHeight;
    int32_t items;
} g_menu;

void irvam_ui_begin_dropdown_overlay(int32_t id, float x, float y, float w, float h, float itemHeight) {
    g_menu.id = id;
    g_menu.x = x;
    g_menu.y = y;
    g_menu.w = w;
    g_menu.itemHeight = itemHeight > 0 ? itemHeight : 40;
    g_menu.items = 0;
    irvam_js_draw_box(x, y, w, h, 10, "#0F172A", "#334155", 1.5f);
}

void irvam_ui_add_dropdown_overlay_item(char const* text, int32_t index) {
    float const y = g_menu.y + g_menu.itemHeight * (float)g_menu.items++;
    int32_t const selected = control_int(CONTROL_DROPDOWN_SELECTION, g_menu.id, -1) == index;
    int32_t const state = press_state(g_menu.x, y, g_menu.w, g_menu.itemHeight);
    int32_t const hovered = state != IRVAM_PRESS_NONE;
    if (selected || hovered) {
        irvam_js_draw_box(g_menu.x + 6, y, g_menu.w - 12, g_menu.itemHeight - 4, 6,
                          selected ? "#1E293B" : "rgba(56, 189, 248, 0.12)", selected ? "#38BDF8" : "", 1);
    }
    irvam_js_draw_text(g_menu.x + 16, y + 2, text_or_empty(text),
                       selected ? "#38BDF8" : hovered ? "#FFFFFF" : "#E2E8F0", 15, "left", selected ? "600" : "400",
                       0);
    if (state == IRVAM_PRESS_CLICKED) {
        set_control(CONTROL_DROPDOWN_SELECTION, g_menu.id, (float)index);
        set_control(CONTROL_DROPDOWN, g_menu.id, 0);
    }
}

// The thumb follows the pointer while the button is held over the track; the result is 0 to 1.
float irvam_ui_slider(int32_t id, float x, float y, float w, float h, float initial) {
    float* ratio = control_value(CONTROL_SLIDER, id, initial);
    if (!ratio) return initial;
    if (w > 0) {
        int32_t const state = press_state(x, y, w, h);
        if (state == IRVAM_PRESS_HELD || state == IRVAM_PRESS_CLICKED) {
            float const at = (irvam_get_mouse_x() - x) / w;
            *ratio = at < 0 ? 0 : at > 1 ? 1 : at;
        }
    }
    return *ratio;
}

// ---- List viewports ----
// begin clips the drawing and the hit rectangles of the children to the viewport and gives this
// frame's offset; end takes the wheel when the list was the topmost one under the pointer in
// its direction (a list that cannot scroll takes none, so the wheel reaches the list or page
// around it), clamps the offset and draws the scroll bar or the page dots.

static float clamp_offset(float offset, float content, float view) {
    float const limit = content - view > 0 ? content - view : 0;
    return offset < 0 ? 0 : offset > limit ? limit : offset;
}

// Open lists, innermost last: whether each won this frame's wheel.
enum { kMaxOpenLists = 32 };
static int32_t g_listWonWheel[kMaxOpenLists];
static size_t g_openLists;

static float list_begin(int32_t id, float x, float y, float w, float h, float content, float view,
                        enum irvam_hit_kind direction) {
    int32_t const won = content > view && irvam_hit_register(direction, x, y, w, h);
    if (g_openLists < kMaxOpenLists) g_listWonWheel[g_openLists] = won;
    ++g_openLists;
    irvam_hit_push_clip(x, y, w, h);
    irvam_js_clip_push(x, y, w, h);
    float* offset = control_value(CONTROL_LIST, id, 0);
    if (!offset) return 0;
    *offset = clamp_offset(*offset, content, view);
    return *offset;
}

// Closes the innermost list; the result is whether it won the wheel.
static int32_t list_end(void) {
    irvam_js_clip_pop();
    irvam_hit_pop_clip();
    if (g_openLists == 0) return 0;
    --g_openLists;
    return g_openLists < kMaxOpenLists ? g_listWonWheel[g_openLists] : 0;
}

float irvam_ui_listview_begin(int32_t id, float x, float y, float w, float h, float contentHeight) {
    return list_begin(id, x, y, w, h, contentHeight, h, IRVAM_HIT_SCROLL_Y);
}

float irvam_ui_listview_h_begin(int32_t id, float x, float y, float w, float h, float contentWidth) {
    return list_begin(id, x, y, w, h, contentWidth, w, IRVAM_HIT_SCROLL_X);
}

enum { kScrollBarWidth = 4 };

void irvam_ui_listview_end(int32_t id, float x, float y, float w, float h, float contentHeight) {
    int32_t const wonWheel = list_end();
    float* offset = control_value(CONTROL_LIST, id, 0);
    if (!offset) return;
    if (wonWheel) *offset += irvam_take_wheel_y();
    *offset = clamp_offset(*offset, contentHeight, h);
    if (contentHeight > h && h > 0) {
        float const thumb = h * h / contentHeight;
        float const top = y + (h - thumb) * (*offset / (contentHeight - h));
        irvam_js_draw_box(x + w - kScrollBarWidth - 2, top, kScrollBarWidth, thumb, 2, "rgba(148, 163, 184, 0.5)", "",
                          0);
    }
}

void irvam_ui_listview_h_end(int32_t id, float x, float y, float w, float h, float contentWidth, int32_t dots,
                             int32_t count, float pageWidth) {
    int32_t const wonWheel = list_end();
    float* offset = control_value(CONTROL_LIST, id, 0);
    if (!offset) return;
    if (wonWheel) *offset += irvam_take_wheel_x();
    *offset = clamp_offset(*offset, contentWidth, w);
    if (!dots || count <= 1) return;
    // Page dots under the viewport; a click on one scrolls to its page. A dot takes clicks a
    // little beyond its drawn size: 8 px is too small to aim at.
    float const page = pageWidth > 0 ? pageWidth : w;
    int32_t const active = (int32_t)(*offset / page + 0.5f);
    float const size = 8, gap = 8, reach = 4;
    float const left = x + (w - (float)count * (size + gap) + gap) / 2;
    float const top = y + h - 20;
    for (int32_t i = 0; i < count; ++i) {
        float const dotX = left + (float)i * (size + gap);
        irvam_js_draw_box(dotX, top, size, size, size / 2, i == active ? "#38BDF8" : "rgba(148, 163, 184, 0.5)", "",
                          0);
        if (clicked_in(dotX - reach, top - reach, size + 2 * reach, size + 2 * reach)) {
            *offset = clamp_offset((float)i * page, contentWidth, w);
        }
    }
}

// ---- Text fields ----

void irvam_ui_input_overlay_named(char const* key, float x, float y, float w, float h, char const* hint,
                                  char const* initial, char const* colour, float radius, float size,
                                  int32_t multiLine, int32_t password) {
    if (!key || !*key) return;
    // The field is the page's own input over the canvas: it takes its clicks itself, so it is a
    // hit rectangle that presses nothing beneath it. Cut by a list's viewport, it shows only its
    // visible part; drawn over by a backdrop or a menu, it must not take the pointer.
    irvam_hit_register(IRVAM_HIT_FIELD, x, y, w, h);
    struct irvam_rect const visible = irvam_hit_last_visible();
    int32_t const covered = irvam_hit_last_covered();
    irvam_js_input_field(key, x, y, w, h, text_or_empty(hint), text_or_empty(initial), text_or_empty(colour), radius,
                         size, multiLine, password, visible.x, visible.y, visible.w, visible.h, covered);
}
