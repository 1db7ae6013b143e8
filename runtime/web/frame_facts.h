// The frame input's layout and the press states, as C and C++ read them from frame_facts.def.
#ifndef IRVAM_WEB_FRAME_FACTS_H
#define IRVAM_WEB_FRAME_FACTS_H

#include <stdint.h>

// What the script writes before every frame, read by the frame's first call. The script writes the fields at the
// byte offsets the build computes from the same rows.
struct irvam_frame_input {
#define IRVAM_FRAME_INPUT(type, name) type name;
#include "runtime/web/frame_facts.def"
};

// What irvam_ui_button reports for a rectangle.
enum irvam_press_state {
#define IRVAM_PRESS_STATE(name, value) IRVAM_PRESS_##name = value,
#include "runtime/web/frame_facts.def"
};

#endif
