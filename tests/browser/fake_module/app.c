// A hand-written stand-in for a generated web module: the calls the generator makes, in its order.
// Its texts and colours are the browser test's expectations (tests/browser/run.mjs).

#include "runtime/web/web_runtime.h"
int printf(char const* format, ...);
int puts(char const* text);

// How many text widgets the frame draws under the first ones; the frame-time benchmark raises it.
#ifndef APP_EXTRA_TEXTS
#define APP_EXTRA_TEXTS 0
#endif

static long long g_frames;

static void render_frame(void) {
    irvam_web_begin_frame();
    float const width = irvam_get_screen_width();
    irvam_draw_text(40, 40, "வணக்கம் உலகம்", "#ffffff", 48, "left", "700", width);
    irvam_draw_box(40, 200, 300, 120, 12, "#E53935", "", 0);
    irvam_draw_text(40, 360, irvam_ui_str_concat("சட்டம் ", irvam_ui_any_to_str(++g_frames)), "பச்சை", 20, "left",
                    "normal", width);
    for (int i = 0; i < APP_EXTRA_TEXTS; ++i) {
        irvam_draw_text(400 + (float)(i % 4) * 200, 40 + (float)(i / 4) * 12, irvam_ui_any_to_str(i), "#90CAF9", 10,
                        "left", "400", 200);
    }
    irvam_web_end_frame();
}

int main(void) {
    puts("நிரல் தொடங்கியது");
    printf("கூட்டல்: %d\n", 40 + 2);
    irvam_web_init("இர்வம் சோதனை <b>&</b>", "#FF00FF", 1280, 720);
    irvam_web_start_loop(render_frame);
    return 0;
}
