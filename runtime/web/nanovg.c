// The vector-drawing and window interfaces every module declares: empty, since the runtime draws on a 2D canvas.
#include <stdint.h>

// Their prototypes, so that a stand-in that strays from the interface description does not compile.
#define IRVAM_WEB_STUB(result, name, params) result name params;
#include "runtime/web/web_interface.def"

// Generated code calls none of these; defining them keeps a future caller from
// becoming an import the browser script does not offer.
typedef void* context;

void nvgBeginPath(context vg) { (void)vg; }
void nvgRect(context vg, float x, float y, float w, float h) { (void)vg, (void)x, (void)y, (void)w, (void)h; }
void nvgRoundedRect(context vg, float x, float y, float w, float h, float r) {
    (void)vg, (void)x, (void)y, (void)w, (void)h, (void)r;
}
void nvgCircle(context vg, float cx, float cy, float r) { (void)vg, (void)cx, (void)cy, (void)r; }
void nvgFill(context vg) { (void)vg; }
void nvgStroke(context vg) { (void)vg; }
void nvgStrokeWidth(context vg, float width) { (void)vg, (void)width; }
void nvgFontSize(context vg, float size) { (void)vg, (void)size; }
void nvgFontFace(context vg, char const* face) { (void)vg, (void)face; }
void nvgTextAlign(context vg, int32_t align) { (void)vg, (void)align; }
float nvgText(context vg, float x, float y, char const* text, char const* end) {
    (void)vg, (void)y, (void)text, (void)end;
    return x;
}
void nvgSave(context vg) { (void)vg; }
void nvgRestore(context vg) { (void)vg; }
void nvgTranslate(context vg, float x, float y) { (void)vg, (void)x, (void)y; }
int32_t nvgCreateImage(context vg, char const* path, int32_t flags) {
    (void)vg, (void)path, (void)flags;
    return 0;
}
void nvgDeleteImage(context vg, int32_t image) { (void)vg, (void)image; }
void nvgMoveTo(context vg, float x, float y) { (void)vg, (void)x, (void)y; }
void nvgLineTo(context vg, float x, float y) { (void)vg, (void)x, (void)y; }
void nvgClosePath(context vg) { (void)vg; }

int32_t glfwInit(void) { return 1; }
void* glfwCreateWindow(int32_t width, int32_t height, char const* title, void* monitor, void* share) {
    static char window;
    (void)width, (void)height, (void)title, (void)monitor, (void)share;
    return &window;
}
void glfwMakeContextCurrent(void* window) { (void)window; }
void glfwTerminate(void) {}
