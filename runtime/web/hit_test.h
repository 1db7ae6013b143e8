// Hit-testing of a frame: which of the rectangles registered under the pointer is topmost, decided from the frame the user saw.
#ifndef IRVAM_WEB_HIT_TEST_H
#define IRVAM_WEB_HIT_TEST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// What a registered rectangle does with the pointer. Clicks and hover go to the topmost
// press, field or blocker; the vertical wheel to the topmost vertical list or blocker, the
// horizontal wheel to the topmost horizontal list or blocker.
enum irvam_hit_kind {
    IRVAM_HIT_PRESS,    // takes clicks: buttons, per-id controls, page dots, menu items, dialog actions
    IRVAM_HIT_FIELD,    // a text field over the canvas: the page's own input takes the click
    IRVAM_HIT_BLOCKER,  // the modal backdrop: swallows clicks and wheels and reports nothing
    IRVAM_HIT_SCROLL_Y, // a vertical list viewport that can scroll: takes the vertical wheel
    IRVAM_HIT_SCROLL_X, // a horizontal one: takes the horizontal wheel
    IRVAM_HIT_SURFACE,  // a painted background: a click on it reports nothing, unless it is drawn inside a press
                        // (a box's child, a button's face), which then takes it; wheels pass through
};

struct irvam_rect {
    float x, y, w, h;
};

// Starts a frame with the pointer where it is now: the winners are the rectangles of the previous
// frame, the one the user saw, under it. The page scroll this frame is drawn with lets a widget that
// the page's scroll moved since then still be found.
void irvam_hit_begin_frame(float pointerX, float pointerY, float pageScroll);

// A list viewport cuts the rectangles registered inside it: a widget scrolled out of it takes nothing.
void irvam_hit_push_clip(float x, float y, float w, float h);
void irvam_hit_pop_clip(void);
// The current clip; a rectangle without a clip is the whole plane.
struct irvam_rect irvam_hit_clip(void);

// Notes a drawing of this frame (a box, a button, an image) with its rectangle: the press test of a
// box or an image with the same rectangle lies where the drawing does, under what is drawn later.
void irvam_hit_note_drawing(float x, float y, float w, float h);

// Notes a drawing filled with the colour `fill`: where the fill paints (not empty, transparent or of alpha 0), the
// drawing also registers as a surface, so a click there never reaches what was drawn before it.
void irvam_hit_note_painting(float x, float y, float w, float h, char const* fill);

// Notes a picture's drawing: a picture covers its rectangle, so it registers as a surface too.
void irvam_hit_note_picture(float x, float y, float w, float h);

// Whether a fill colour paints anything: not empty, "transparent", "none" or a colour of alpha 0.
int32_t irvam_hit_fill_paints(char const* fill);

// The widget whose press test has this rectangle (the latest one this frame) ends here: the surfaces registered since
// that press test (a button's face, its children) are its own, so a click on them goes to it. A widget that tests
// its press after drawing (a box) needs no end: the surfaces drawn before its press test are its own.
void irvam_hit_end_press(float x, float y, float w, float h);

// Registers a rectangle of this frame (cut by the clip). Returns 1 when it is the winner of its
// kind's group: the one the previous frame had topmost under the pointer (drawn last there), matched
// by kind, rectangle and how many equal rectangles came before it, so widgets added or removed
// elsewhere do not move the winner.
int32_t irvam_hit_register(enum irvam_hit_kind kind, float x, float y, float w, float h);

// Whether the rectangle registered last was, in the previous frame, overlapped by a press or blocker
// drawn over it: a text field there must not take the pointer.
int32_t irvam_hit_last_covered(void);

// The rectangle registered last, after the clip; empty when the clip removed it.
struct irvam_rect irvam_hit_last_visible(void);

// A press was topmost in the previous frame but nothing of this frame matched it: the layout changed
// under the pointer, and a click of this frame is better tried again against the new layout.
int32_t irvam_hit_press_winner_lost(void);

// Whether a rectangle grown by the margin shows in the window (0, 0, width, height) cut by the
// current clip: drawing what cannot show is skipped, which on a long page is most of it.
int32_t irvam_hit_shows(float x, float y, float w, float h, float margin, float windowWidth, float windowHeight);

// A height that a text drawn at this size cannot exceed: a line per paragraph, and a line per
// word when it may wrap (a maximum width above 10).
float irvam_text_height_bound(char const* text, float size, float maxWidth);

// Forgets every frame (tests).
void irvam_hit_reset(void);

#ifdef __cplusplus
}
#endif

#endif
