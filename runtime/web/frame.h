// The frame bridge's state as the widget functions read it: pointer, wheel, cursor and page scroll.
#ifndef IRVAM_WEB_FRAME_H
#define IRVAM_WEB_FRAME_H

#include <stdint.h>

// Cursor codes the script knows, in rising priority.
enum irvam_cursor { IRVAM_CURSOR_DEFAULT = 0, IRVAM_CURSOR_POINTER = 1, IRVAM_CURSOR_TEXT = 2 };

float irvam_get_screen_width(void);
float irvam_get_screen_height(void);
float irvam_get_mouse_x(void);
float irvam_get_mouse_y(void);
int32_t irvam_get_mouse_clicked(void);
int32_t irvam_mouse_down(void);
float irvam_take_wheel_y(void);
float irvam_take_wheel_x(void);
void irvam_request_cursor(int32_t cursor);
int32_t irvam_is_hovered(float x, float y, float w, float h);
int32_t irvam_is_clicked(float x, float y, float w, float h);
float irvam_get_scroll_y(void);

#endif
