// A stand-in module for the browser services: a fetch with a key in its query and a token, a fetch that times
// out, local storage, opening addresses, packed images (one cropped to its radius) and a text field. tests/browser/run.mjs reads what it leaves behind.

#include "runtime/web/web_runtime.h"
int puts(char const* text);

static void render_frame(void) {
    irvam_web_begin_frame();
    irvam_draw_image(100, 100, 64, 64, 0, "images/dot.png");
    irvam_draw_image(400, 100, 200, 200, 100, "images/profile.png");
    irvam_ui_input_overlay_named("name", 100, 300, 240, 40, "பெயர்", "", "#ffffff", 8, 16, 0, 0);
    irvam_web_end_frame();
}

int main(void) {
    irvam_ui_fetch_advanced("get", "reply.json?key=SECRETKEY", "X-Test: 1", "Bearer TOPSECRET", "", 5000, "reply",
                            "status");
    irvam_ui_fetch_advanced("GET", "missing.json", "", "", "", 0, "missing_reply", "missing_status");
    irvam_ui_fetch_advanced("GET", "slow", "", "", "", 200, "slow_reply", "slow_status");
    irvam_ui_local_storage_set("colour", "நீலம்");
    irvam_ui_set_named_str("stored", irvam_ui_local_storage_get("colour", "none"));
    irvam_ui_set_named_str("absent", irvam_ui_local_storage_get("nothing", "இல்லை"));
    irvam_ui_set_named_str("json", irvam_json_get("{\"a\":{\"b\":[10,{\"c\":\"x\"}]}}", "a.b[1].c"));
    irvam_ui_set_named_str("name", "முதல்");
    irvam_open_url("javascript:window.irvamOpened=1", 0);
    irvam_open_url("file:///etc/passwd", 1);
    irvam_open_url("https://example.org/page", 1);
    puts(irvam_ui_local_storage_has("colour") ? "சேமிப்பு உள்ளது" : "சேமிப்பு இல்லை");
    irvam_web_init("சேவைகள்", "not-a-colour;}", 1280, 720);
    irvam_web_start_loop(render_frame);
    return 0;
}
