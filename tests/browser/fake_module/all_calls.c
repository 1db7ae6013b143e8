// A stand-in module that calls every function generated web code may call, with the generator's own types:
// linked with the web link, it must leave no import the runtime script lacks and no signature mismatch.
#include <stdint.h>

typedef char const* text;
typedef void* pointer;

// Every function of the web interface description, as the generator declares it: the runtime's own, the
// script's and the drawing stand-ins.
#include "runtime/web/web_runtime.h"
// web_runtime.h turns only the DECLARED and ON_DEMAND entries into prototypes. These two macros do
// the same for the script calls and stubs, and must be defined before the include below.
#define IRVAM_WEB_SCRIPT_CALL(result, name, params) result name params;
#define IRVAM_WEB_STUB(result, name, params) result name params;
#include "runtime/web/web_interface.def"

// The console's helpers that web programs reach as console programs do (a sample of each kind).
void __tamil_print_double(double);
void __tamil_print_dynamic(int64_t);
pointer __tamil_list_concat(pointer, pointer);
// The map and the result travel as int64_t, the key as a pointer. On wasm32 these are i64 and i32,
// so exchanging them changes the signature the linker compares.
int64_t __tamil_map_get(int64_t, pointer);

// C library functions the generator declares in every module.
int printf(text, ...);
// long stands where C has size_t; on wasm32 both are i32, so the signature still matches.
int snprintf(char*, long, text, ...);
int puts(text);
double sqrt(double), pow(double, double), sin(double), floor(double), round(double);
int rand(void);
void srand(unsigned);
long long atoll(text);
double atof(text);
int fflush(pointer);
long long time(pointer);
void exit(int);

// Writes to volatile objects must be kept, so the results stored here count as used. Only g_sink
// is read back, at the end of main.
volatile int32_t g_sink;
volatile float g_fsink;
volatile pointer g_psink;

// Runs as the callback main hands to the loop. Id 1 serves many widgets at once because each kind
// of control keeps its own numbers.
static void frame(void) {
    irvam_web_begin_frame();
    float const w = irvam_get_screen_width(), h = irvam_get_screen_height();
    irvam_draw_text(0, 0, "a", "#fff", 16, "left", "400", w);
    irvam_draw_box(0, 0, w, h, 4, "#000", "", 0);
    irvam_draw_circular_progress(10, 10, 5, 2, "", "", 50, "");
    irvam_draw_linear_progress(0, 0, 10, 2, 1, "", "", 50, "");
    g_fsink = irvam_get_mouse_x() + irvam_get_mouse_y();
    g_sink = irvam_get_mouse_clicked() + irvam_is_hovered(0, 0, 1, 1) + irvam_is_clicked(0, 0, 1, 1);
    g_psink = irvam_get_vg();
    irvam_request_cursor(1);
    // The press state feeds both the offset and the drawing, so the button is tested before it is
    // drawn.
    int32_t const state = irvam_ui_button(0, 0, 10, 10);
    g_fsink = irvam_get_button_offset_y(state);
    irvam_draw_button(0, 0, 10, 10, 2, "#123", "", 0, state);
    g_sink = irvam_ui_toggle(1, 0, 0, 1, 1, 0) + irvam_ui_radio(1, 0, 0, 0, 1, 1, 0);
    irvam_draw_radio(0, 0, 10, 1, "", "", "", 1);
    irvam_draw_switch(0, 0, 20, 10, 1, "", "", "", "");
    g_fsink = irvam_ui_slider(1, 0, 0, 10, 10, 0.5f);
    irvam_draw_slider(0, 0, 10, 10, 0.5f, 2, 8, "", "", "", "");
    g_sink = irvam_ui_tab_item(1, 0, 0, 0, 1, 1, 0) + irvam_ui_get_active_tab(1, 0) + irvam_ui_tab_press(1, 0, 0, 0, 1, 1);
    g_sink = irvam_ui_page_dot(1, 0, 0, 0, 1, 1, 0) + irvam_ui_get_active_page(1, 0);
    g_sink = irvam_ui_dialog_action(1, 0, 0, 0, 1, 1, 0, 0, 1, 1) + irvam_ui_get_dialog_state(1, 0);
    g_sink = irvam_ui_dropdown_trigger(1, 0, 0, 1, 1, 0) + irvam_ui_get_dropdown_selection(1, 0);
    irvam_ui_begin_dropdown_overlay(1, 0, 0, 10, 10, 5);
    irvam_ui_add_dropdown_overlay_item("x", 0);
    // Content 20 in a view of 10 can scroll, so the end call also draws the bar: its thumb is 10 *
    // 10 / 20 = 5 high. Each begin pushes a clip that its end must pop.
    g_fsink = irvam_ui_listview_begin(1, 0, 0, 10, 10, 20);
    irvam_ui_listview_end(1, 0, 0, 10, 10, 20);
    // Both directions keep their offsets in one id space, so this list takes id 2; with id 1 it
    // would share the offset above.
    g_fsink = irvam_ui_listview_h_begin(2, 0, 0, 10, 10, 20);
    // Dots on and a count above 1 reach the dot loop. The dots start at x = (10 - 2 * 16 + 8) / 2
    // = -7 and then 9.
    irvam_ui_listview_h_end(2, 0, 0, 10, 10, 20, 1, 2, 10);
    irvam_draw_image(0, 0, 1, 1, 0, "a.png");
    irvam_draw_circle_avatar(0, 0, 10, "", "", 0, "", "அ");
    irvam_draw_modal_backdrop(w, h, "");
    irvam_set_content_height(h);
    g_fsink = irvam_get_scroll_y();
    // The key must not be empty, or the call returns before it reaches the script.
    irvam_ui_input_overlay_named("k", 0, 0, 10, 10, "", "", "", 0, 0, 0, 0);
    irvam_register_anchor("top", 0);
    irvam_web_end_frame();
}

int main(void) {
    emscripten_run_script("document.title = 'x';");
    g_fsink = (float)emscripten_get_now();
    // The context is 0 throughout, the same null that irvam_get_vg returns.
    nvgBeginPath(0); nvgRect(0, 0, 0, 0, 0); nvgRoundedRect(0, 0, 0, 0, 0, 0); nvgCircle(0, 0, 0, 0);
    nvgFill(0); nvgStroke(0); nvgStrokeWidth(0, 0); nvgFontSize(0, 0); nvgFontFace(0, 0); nvgTextAlign(0, 0);
    g_fsink = nvgText(0, 0, 0, 0, 0); nvgSave(0); nvgRestore(0); nvgTranslate(0, 0, 0);
    g_sink = nvgCreateImage(0, 0, 0); nvgDeleteImage(0, 0); nvgMoveTo(0, 0, 0); nvgLineTo(0, 0, 0); nvgClosePath(0);
    g_sink = glfwInit(); glfwMakeContextCurrent(glfwCreateWindow(1, 1, 0, 0, 0)); glfwTerminate();
    irvam_ui_set_named_state("n", 1);
    // C leaves the order of these two calls open, so the read may see the state before or after
    // the toggle. Nothing depends on the sum.
    g_sink = irvam_ui_get_named_state("n", 0) + irvam_ui_toggle_named_state("n", 0);
    irvam_ui_set_named_str("n", "t");
    g_psink = irvam_ui_get_named_str("n", "");
    g_psink = irvam_ui_str_concat(irvam_ui_any_to_str(1), irvam_ui_flt_to_str(2.5));
    g_sink = irvam_ui_str_len("abc") + irvam_ui_str_cmp("a", "b");
    g_psink = irvam_ui_str_sub("அஆஇ", 1, 1);
    g_psink = irvam_ui_eval_math("1+2");
    irvam_free(irvam_malloc(16));
    irvam_web_set_responsive(1);
    irvam_scroll_to_anchor("top");
    irvam_open_url("https://example.org/", 1);
    g_psink = irvam_json_get("{}", "a");
    irvam_ui_fetch_advanced("GET", "/x", "", "", "", 0, "r", "s");
    irvam_ui_copy_to_clipboard("c");
    irvam_ui_local_storage_set("k", "v");
    g_psink = irvam_ui_local_storage_get("k", "");
    irvam_ui_local_storage_remove("k");
    g_sink = irvam_ui_local_storage_has("k");
    irvam_ui_local_storage_clear();
    __tamil_print_double(1.5);
    __tamil_print_dynamic(3);
    g_psink = __tamil_list_concat(0, 0);
    g_sink = (int32_t)__tamil_map_get(0, "k");
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%d", 1);
    puts(buffer);
    // The first sum is about 1.414 + 8 + 0.841 + 1 + 2 = 13.256.
    printf("%f %lld %f\n", sqrt(2) + pow(2, 3) + sin(1) + floor(1.5) + round(1.5), atoll("5"), atof("1.5"));
    srand(1);
    g_sink = rand() + (int32_t)time(0);
    fflush(0);
    irvam_web_init("t", "#000", 1280, 720);
    irvam_web_start_loop(frame);
    // The compiler cannot foresee a volatile read, so the branch stays and exit remains
    // referenced.
    if (g_sink == 123456789) exit(1);
    return 0;
}
