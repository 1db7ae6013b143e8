// The frame bridge's state as the widget functions read it: pointer, wheel, cursor and page scroll.
#ifndef IRVAM_WEB_FRAME_H
#define IRVAM_WEB_FRAME_H

#include <stdint.h>

#include "runtime/web/web_runtime.h"

// Cursor codes the script knows, in rising priority.
enum irvam_cursor { IRVAM_CURSOR_DEFAULT = 0, IRVAM_CURSOR_POINTER = 1, IRVAM_CURSOR_TEXT = 2 };

// The rest of the pointer and screen readers are in the interface description.
int32_t irvam_mouse_down(void);
float irvam_take_wheel_y(void);
float irvam_take_wheel_x(void);

#endif
