// A stand-in module for pointer input: a button, a scrolling list, page scroll and an anchor.
// Each frame reports what it saw as named states, which tests/browser/run.mjs reads.

typedef void (*frame_function)(void);
void irvam_web_init(char const* title, char const* background, int width, int height);
void irvam_web_start_loop(frame_function frame);
void irvam_web_begin_frame(void);
void irvam_web_end_frame(void);
int irvam_ui_button(float x, float y, float w, float h);
float irvam_get_button_offset_y(int state);
void irvam_draw_button(float x, float y, float w, float h, float radius, char const* fill, char const* border,
                       float borderWidth, int state);
void irvam_draw_text(float x, float y, char const* text, char const* colour, float size, char const* align,
                     char const* weight, float maxWidth);
float irvam_ui_listview_begin(int id, float x, float y, float w, float h, float contentHeight);
void irvam_ui_listview_end(int id, float x, float y, float w, float h, float contentHeight);
void irvam_set_content_height(float height);
float irvam_get_scroll_y(void);
void irvam_register_anchor(char const* name, float y);
void irvam_scroll_to_anchor(char const* name);
int irvam_ui_toggle_named_state(char const* name, int cycle);
void irvam_ui_set_named_state(char const* name, int value);
char* irvam_ui_any_to_str(long long value);

static void render_frame(void) {
    irvam_web_begin_frame();
    irvam_set_content_height(3000);
    int const state = irvam_ui_button(100, 100, 200, 50);
    irvam_draw_button(100, 100 + irvam_get_button_offset_y(state), 200, 50, 8, "#1565C0", "", 0, state);
    if (state == 2) irvam_ui_toggle_named_state("pressed", 0);
    int const jump = irvam_ui_button(100, 200, 200, 50);
    irvam_draw_button(100, 200, 200, 50, 8, "#2E7D32", "", 0, jump);
    if (jump == 2) irvam_scroll_to_anchor("bottom");

    float const offset = irvam_ui_listview_begin(1, 400, 100, 300, 200, 1000);
    for (int i = 0; i < 20; ++i) {
        irvam_draw_text(410, 100 + (float)i * 50 - offset, irvam_ui_any_to_str(i), "#ffffff", 16, "left", "400", 280);
    }
    irvam_ui_listview_end(1, 400, 100, 300, 200, 1000);
    irvam_ui_set_named_state("list_offset", (int)offset);

    irvam_register_anchor("bottom", 2000);
    irvam_ui_set_named_state("page_scroll", (int)irvam_get_scroll_y());
    irvam_web_end_frame();
}

int main(void) {
    irvam_web_init("widgets", "#101010", 1280, 720);
    irvam_web_start_loop(render_frame);
    return 0;
}
