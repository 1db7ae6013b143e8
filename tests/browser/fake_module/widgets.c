// A stand-in module for pointer input: buttons, a scrolling list, page scroll, an anchor, and a dialog over them all.
// Each frame reports what it saw as named states, which tests/browser/run.mjs reads.

#include "runtime/web/frame_facts.h"
#include "runtime/web/web_runtime.h"

static void render_frame(void) {
    irvam_web_begin_frame();
    irvam_set_content_height(3000);
    // As generated code does: the page's widgets are drawn at their page y less the page scroll.
    float const top = -irvam_get_scroll_y();
    int const state = irvam_ui_button(100, top + 100, 200, 50);
    irvam_draw_button(100, top + 100 + irvam_get_button_offset_y(state), 200, 50, 8, "#1565C0", "", 0, state);
    if (state == IRVAM_PRESS_CLICKED) irvam_ui_toggle_named_state("pressed", 0);
    int const jump = irvam_ui_button(100, top + 200, 200, 50);
    irvam_draw_button(100, top + 200, 200, 50, 8, "#2E7D32", "", 0, jump);
    if (jump == IRVAM_PRESS_CLICKED) irvam_scroll_to_anchor("bottom");

    // A button drawn below the list, where a button of the list lies while scrolled out of its viewport.
    int const below = irvam_ui_button(400, top + 320, 300, 60);
    irvam_draw_button(400, top + 320, 300, 60, 8, "#6A1B9A", "", 0, below);
    if (below == IRVAM_PRESS_CLICKED) irvam_ui_toggle_named_state("below_list", 0);

    float const offset = irvam_ui_listview_begin(1, 400, top + 100, 300, 200, 1000);
    for (int i = 0; i < 20; ++i) {
        irvam_draw_text(410, top + 100 + (float)i * 50 - offset, irvam_ui_any_to_str(i), "#ffffff", 16, "left", "400",
                        280);
    }
    float const inListY = top + 100 + 230 - offset;
    int const inList = irvam_ui_button(410, inListY, 100, 40);
    irvam_draw_button(410, inListY, 100, 40, 8, "#EF6C00", "", 0, inList);
    if (inList == IRVAM_PRESS_CLICKED) irvam_ui_toggle_named_state("in_list", 0);
    irvam_ui_listview_end(1, 400, top + 100, 300, 200, 1000);
    irvam_ui_set_named_state("list_offset", (int)offset);

    irvam_ui_input_overlay_named("covered_field", 800, top + 100, 200, 40, "", "", "#ffffff", 8, 15, 0, 0);

    // A dialog over everything, centred in the window: its backdrop takes every click and wheel outside its button.
    if (irvam_ui_get_named_state("modal", 0)) {
        irvam_draw_modal_backdrop(1280, 720, "rgba(0, 0, 0, 0.65)");
        irvam_draw_box(110, 90, 300, 200, 12, "#FFFFFF", "", 0);
        int const action = irvam_ui_button(120, 110, 100, 30);
        irvam_draw_button(120, 110, 100, 30, 6, "#C62828", "", 0, action);
        if (action == IRVAM_PRESS_CLICKED) irvam_ui_toggle_named_state("dialog_pressed", 0);
    }

    irvam_register_anchor("bottom", top + 2000);
    irvam_ui_set_named_state("page_scroll", (int)irvam_get_scroll_y());
    irvam_web_end_frame();
}

int main(void) {
    irvam_web_init("widgets", "#101010", 1280, 720);
    irvam_web_start_loop(render_frame);
    return 0;
}
