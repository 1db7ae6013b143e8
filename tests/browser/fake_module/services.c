// A stand-in module for the browser services: a fetch with a key in its query and a token, a fetch that times
// out, local storage, opening addresses, packed images (one cropped to its radius) and a text field. tests/browser/run.mjs reads what it leaves behind.

typedef void (*frame_function)(void);
void irvam_web_init(char const* title, char const* background, int width, int height);
void irvam_web_start_loop(frame_function frame);
void irvam_web_begin_frame(void);
void irvam_web_end_frame(void);
void irvam_draw_image(float x, float y, float w, float h, float radius, char const* path);
void irvam_ui_input_overlay_named(char const* key, float x, float y, float w, float h, char const* hint,
                                  char const* initial, char const* colour, float radius, float size, int multiLine,
                                  int password);
void irvam_ui_fetch_advanced(char const* method, char const* url, char const* headers, char const* auth,
                             char const* body, int timeoutMs, char const* responseKey, char const* statusKey);
void irvam_ui_local_storage_set(char const* key, char const* value);
char* irvam_ui_local_storage_get(char const* key, char const* fallback);
int irvam_ui_local_storage_has(char const* key);
void irvam_ui_set_named_str(char const* name, char const* text);
void irvam_open_url(char const* url, int newTab);
char* irvam_json_get(char const* json, char const* path);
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
