// Hit-testing of a frame: the rectangles each frame registers, and the winners the previous frame's rectangles decide.
#include "runtime/web/hit_test.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

struct hit_entry {
    struct irvam_rect rect;
    enum irvam_hit_kind kind;
    uint32_t layer;    // drawing order: the higher layer lies on top
    size_t ownsUntil;  // a press: the last entry its widget registered (itself, unless it ended later)
};

// Grown once and kept: a frame registers about as many rectangles as the one before it.
struct hit_list {
    struct hit_entry* items;
    size_t count, room;
};

static struct hit_list g_lists[2];
static int g_current;  // the list of this frame; the other one is the previous frame's
static struct hit_list* current_list(void) { return &g_lists[g_current]; }
static struct hit_list* previous_list(void) { return &g_lists[g_current ^ 1]; }

// Clicks and each direction of the wheel have their own winner: a vertical wheel over a carousel
// inside a vertical list scrolls the list.
enum hit_group { GROUP_POINTER, GROUP_WHEEL_Y, GROUP_WHEEL_X, GROUP_COUNT };

static int in_group(enum irvam_hit_kind kind, enum hit_group group) {
    if (kind == IRVAM_HIT_BLOCKER) return 1;
    switch (group) {
        case GROUP_POINTER: return kind == IRVAM_HIT_PRESS || kind == IRVAM_HIT_FIELD || kind == IRVAM_HIT_SURFACE;
        case GROUP_WHEEL_Y: return kind == IRVAM_HIT_SCROLL_Y;
        default: return kind == IRVAM_HIT_SCROLL_X;
    }
}

struct hit_winner {
    int found;
    struct hit_entry entry;
    size_t occurrence;  // equal entries before it in its frame
    size_t seen;        // equal entries registered so far in this frame
    int claimed;
};
static struct hit_winner g_winners[GROUP_COUNT];

// Nested list viewports; deeper than this the innermost kept clip still applies.
enum { kMaxClipDepth = 32 };
static struct irvam_rect g_clips[kMaxClipDepth];
static size_t g_clipDepth;

static struct {
    int valid;
    size_t index;
    struct irvam_rect visible;
} g_last;

// Rectangles computed by the same code in two frames are equal; the margin only absorbs rounding.
static float const kSameMargin = 0.01f;

static int close_to(float a, float b) { return a - b < kSameMargin && b - a < kSameMargin; }

static int same_entry(struct hit_entry const* a, struct hit_entry const* b) {
    return a->kind == b->kind && close_to(a->rect.x, b->rect.x) && close_to(a->rect.y, b->rect.y) &&
           close_to(a->rect.w, b->rect.w) && close_to(a->rect.h, b->rect.h);
}

// How far the page's content moved down the window since the previous frame: the page scrolled.
static float g_scrollShift, g_previousScroll;

// An entry of the previous frame and one of this frame are the same widget when they are equal, or
// when the second lies where the page's scroll moved the first (widgets of the page move with it,
// a dialog centred in the window does not).
static int same_across_frames(struct hit_entry const* before, struct hit_entry const* now) {
    if (same_entry(before, now)) return 1;
    struct hit_entry moved = *before;
    moved.rect.y += g_scrollShift;
    return g_scrollShift != 0 && same_entry(&moved, now);
}

static int holds(struct irvam_rect r, float x, float y) { return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h; }

static int is_empty(struct irvam_rect r) { return !(r.w > 0) || !(r.h > 0); }

static float max_of(float a, float b) { return a > b ? a : b; }
static float min_of(float a, float b) { return a < b ? a : b; }

static struct irvam_rect intersect(struct irvam_rect a, struct irvam_rect b) {
    float const left = max_of(a.x, b.x), top = max_of(a.y, b.y);
    float const right = min_of(a.x + a.w, b.x + b.w), bottom = min_of(a.y + a.h, b.y + b.h);
    return (struct irvam_rect){left, top, right - left, bottom - top};
}

static int overlap(struct irvam_rect a, struct irvam_rect b) { return !is_empty(intersect(a, b)); }

static size_t equal_entries_before(struct hit_list const* list, size_t index) {
    size_t count = 0;
    for (size_t i = 0; i < index; ++i) count += same_entry(&list->items[i], &list->items[index]);
    return count;
}

// Whether the press at `press` encloses the surface at `surface`: a box or an image tests its press after drawing its
// children, at the layer of its own drawing, so a press registered after the surface and not above it is the surface's
// widget or one around it; a button tests its press first, and its widget's end tells what it drew since.
static int press_encloses(struct hit_list const* list, size_t press, size_t surface) {
    struct hit_entry const* entry = &list->items[press];
    if (entry->kind != IRVAM_HIT_PRESS) return 0;
    if (press > surface) return entry->layer <= list->items[surface].layer;
    return entry->ownsUntil >= surface;
}

// The innermost press holding the point that encloses the surface (the one on the highest layer, the later of
// equal layers); the surface itself when none does.
static size_t owner_of_surface(struct hit_list const* list, size_t surface, float x, float y) {
    size_t owner = surface;
    int found = 0;
    for (size_t i = 0; i < list->count; ++i) {
        if (!holds(list->items[i].rect, x, y) || !press_encloses(list, i, surface)) continue;
        if (found && list->items[i].layer < list->items[owner].layer) continue;
        owner = i;
        found = 1;
    }
    return owner;
}

// The rectangle of the group holding the point on the highest layer (the later one of equal layers):
// the one drawn over all others there. A surface there gives the pointer to the press it is drawn inside, or to
// nothing.
static struct hit_winner topmost(struct hit_list const* list, enum hit_group group, float x, float y) {
    struct hit_winner winner = {0};
    size_t index = 0;
    for (size_t i = 0; i < list->count; ++i) {
        struct hit_entry const* entry = &list->items[i];
        if (!in_group(entry->kind, group) || !holds(entry->rect, x, y)) continue;
        if (winner.found && entry->layer < winner.entry.layer) continue;
        winner.found = 1;
        winner.entry = *entry;
        index = i;
    }
    if (winner.found && winner.entry.kind == IRVAM_HIT_SURFACE) {
        index = owner_of_surface(list, index, x, y);
        winner.entry = list->items[index];
    }
    if (winner.found) winner.occurrence = equal_entries_before(list, index);
    return winner;
}

// ---- Layers ----
// Every drawing and every registration takes the next layer. A press test of a box or an image
// comes after its drawing, and a box's after its children too: it takes the layer of the drawing
// with its very rectangle, so the children drawn over the box stay on top of its press.

static uint32_t g_nextLayer;

enum { kDrawingSlots = 2048 };  // a power of two; a frame with more drawings gives the rest no layer
struct drawing_slot {
    struct irvam_rect rect;
    uint32_t layer;
    uint32_t frame;  // the frame that wrote the slot: older slots count as empty
};
static struct drawing_slot g_drawings[kDrawingSlots];
static uint32_t g_frameStamp = 1;

static uint32_t rect_hash(struct irvam_rect const* rect) {
    uint32_t bits[4];
    memcpy(bits, rect, sizeof bits);
    uint32_t hash = 2166136261u;
    for (int i = 0; i < 4; ++i) hash = (hash ^ bits[i]) * 16777619u;
    return hash;
}

static int same_rect_bits(struct irvam_rect const* a, struct irvam_rect const* b) { return memcmp(a, b, sizeof *a) == 0; }

// The slot of the rectangle, or the empty slot where it would go; NULL when the table is full.
static struct drawing_slot* drawing_slot(struct irvam_rect const* rect) {
    uint32_t index = rect_hash(rect) & (kDrawingSlots - 1);
    for (int probe = 0; probe < kDrawingSlots; ++probe, index = (index + 1) & (kDrawingSlots - 1)) {
        struct drawing_slot* slot = &g_drawings[index];
        if (slot->frame != g_frameStamp || same_rect_bits(&slot->rect, rect)) return slot;
    }
    return NULL;
}

void irvam_hit_note_drawing(float x, float y, float w, float h) {
    struct irvam_rect const rect = {x, y, w, h};
    uint32_t const layer = g_nextLayer++;
    struct drawing_slot* slot = drawing_slot(&rect);
    if (slot) *slot = (struct drawing_slot){rect, layer, g_frameStamp};
}

static uint32_t layer_for(float x, float y, float w, float h) {
    struct irvam_rect const rect = {x, y, w, h};
    struct drawing_slot const* slot = drawing_slot(&rect);
    if (slot && slot->frame == g_frameStamp) return slot->layer;
    return g_nextLayer++;
}

void irvam_hit_begin_frame(float pointerX, float pointerY, float pageScroll) {
    g_scrollShift = g_previousScroll - pageScroll;
    g_previousScroll = pageScroll;
    g_current ^= 1;
    current_list()->count = 0;
    g_nextLayer = 0;
    ++g_frameStamp;
    g_clipDepth = 0;
    g_last.valid = 0;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        g_winners[group] = topmost(previous_list(), (enum hit_group)group, pointerX, pointerY);
    }
}

struct irvam_rect irvam_hit_clip(void) {
    if (g_clipDepth == 0) return (struct irvam_rect){-1e30f, -1e30f, 2e30f, 2e30f};
    return g_clips[(g_clipDepth < kMaxClipDepth ? g_clipDepth : kMaxClipDepth) - 1];
}

void irvam_hit_push_clip(float x, float y, float w, float h) {
    struct irvam_rect const cut = intersect(irvam_hit_clip(), (struct irvam_rect){x, y, w, h});
    if (g_clipDepth < kMaxClipDepth) g_clips[g_clipDepth] = cut;
    ++g_clipDepth;
}

void irvam_hit_pop_clip(void) {
    if (g_clipDepth > 0) --g_clipDepth;
}

static int append(struct hit_list* list, struct hit_entry entry) {
    if (list->count == list->room) {
        size_t const room = list->room ? list->room * 2 : 256;
        struct hit_entry* grown = realloc(list->items, room * sizeof *grown);
        if (!grown) return 0;
        list->items = grown;
        list->room = room;
    }
    list->items[list->count++] = entry;
    return 1;
}

int32_t irvam_hit_register(enum irvam_hit_kind kind, float x, float y, float w, float h) {
    struct hit_entry const entry = {intersect(irvam_hit_clip(), (struct irvam_rect){x, y, w, h}), kind,
                                    layer_for(x, y, w, h), current_list()->count};
    g_last.valid = 0;
    g_last.visible = entry.rect;
    if (is_empty(entry.rect) || !append(current_list(), entry)) return 0;
    g_last.valid = 1;
    g_last.index = current_list()->count - 1;
    int32_t won = 0;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        struct hit_winner* winner = &g_winners[group];
        if (!in_group(kind, (enum hit_group)group) || !winner->found || winner->claimed) continue;
        if (!same_across_frames(&winner->entry, &entry)) continue;
        if (winner->seen++ == winner->occurrence) won = winner->claimed = 1;
    }
    return won;
}

struct irvam_rect irvam_hit_last_visible(void) { return g_last.visible; }

// A colour's text without the spaces around it, compared without regard to case.
static int fill_is(char const* fill, char const* word) {
    while (*fill == ' ') ++fill;
    size_t i = 0;
    for (; word[i]; ++i) {
        char c = fill[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != word[i]) return 0;
    }
    for (; fill[i]; ++i)
        if (fill[i] != ' ') return 0;
    return 1;
}

// Whether the text from `from` up to `end` writes a zero (0, 0.0, 0%, with spaces).
static int writes_zero(char const* from, char const* end) {
    int digits = 0;
    for (char const* at = from; at < end; ++at) {
        if (*at == '0') digits = 1;
        else if (*at != ' ' && *at != '.' && *at != '%') return 0;
    }
    return digits;
}

// The alpha of rgba(...) or hsla(...) (after the last ',' or '/'), or of #rgba and #rrggbbaa, is 0.
static int alpha_is_zero(char const* fill) {
    while (*fill == ' ') ++fill;
    size_t const length = strlen(fill);
    if (fill[0] == '#' && (length == 5 || length == 9)) return writes_zero(fill + (length == 5 ? 4 : 7), fill + length);
    char const* close = strrchr(fill, ')');
    if (!strchr(fill, '(') || !close) return 0;
    // The alpha is a fourth value after commas, or the value after a slash.
    char const* last = NULL;
    size_t commas = 0;
    for (char const* at = fill; at < close; ++at) {
        if (*at == ',') ++commas;
        if (*at == ',' || *at == '/') last = at;
    }
    return last && (*last == '/' || commas >= 3) && writes_zero(last + 1, close);
}

int32_t irvam_hit_fill_paints(char const* fill) {
    if (!fill || fill_is(fill, "") || fill_is(fill, "transparent") || fill_is(fill, "none")) return 0;
    return !alpha_is_zero(fill);
}

void irvam_hit_note_painting(float x, float y, float w, float h, char const* fill) {
    irvam_hit_note_drawing(x, y, w, h);
    if (irvam_hit_fill_paints(fill)) irvam_hit_register(IRVAM_HIT_SURFACE, x, y, w, h);
}

void irvam_hit_note_picture(float x, float y, float w, float h) {
    irvam_hit_note_drawing(x, y, w, h);
    irvam_hit_register(IRVAM_HIT_SURFACE, x, y, w, h);
}

void irvam_hit_end_press(float x, float y, float w, float h) {
    struct hit_list* list = current_list();
    struct hit_entry const ended = {intersect(irvam_hit_clip(), (struct irvam_rect){x, y, w, h}), IRVAM_HIT_PRESS, 0, 0};
    for (size_t i = list->count; i-- > 0;) {
        if (!same_entry(&list->items[i], &ended)) continue;
        list->items[i].ownsUntil = list->count - 1;
        return;
    }
}

int32_t irvam_hit_last_covered(void) {
    if (!g_last.valid) return 0;
    struct hit_list const* now = current_list();
    struct hit_list const* before = previous_list();
    struct hit_entry const* entry = &now->items[g_last.index];
    size_t remaining = equal_entries_before(now, g_last.index);
    size_t match = 0;
    int found = 0;
    for (size_t i = 0; i < before->count && !found; ++i) {
        if (!same_across_frames(&before->items[i], entry)) continue;
        if (remaining-- == 0) {
            match = i;
            found = 1;
        }
    }
    if (!found) return 0;
    uint32_t const layer = before->items[match].layer;
    for (size_t i = 0; i < before->count; ++i) {
        struct hit_entry const* other = &before->items[i];
        int const above = other->layer > layer || (other->layer == layer && i > match);
        int const takesPointer =
            other->kind == IRVAM_HIT_PRESS || other->kind == IRVAM_HIT_BLOCKER || other->kind == IRVAM_HIT_SURFACE;
        if (above && takesPointer &&
            overlap(other->rect, entry->rect)) {
            return 1;
        }
    }
    return 0;
}

int32_t irvam_hit_shows(float x, float y, float w, float h, float margin, float windowWidth, float windowHeight) {
    struct irvam_rect const area = intersect(irvam_hit_clip(), (struct irvam_rect){0, 0, windowWidth, windowHeight});
    struct irvam_rect const drawn = {x - margin, y - margin, w + 2 * margin, h + 2 * margin};
    return overlap(area, drawn);
}

float irvam_text_height_bound(char const* text, float size, float maxWidth) {
    int const mayWrap = maxWidth > 10.0f;
    float lines = 1;
    for (char const* at = text ? text : ""; *at; ++at) {
        if (*at == '\n' || (mayWrap && *at == ' ')) ++lines;
    }
    // A line is at most 1.4 sizes high; one more size covers the glyphs' overhang.
    float const lineHeight = size * 1.4f;
    return lines * lineHeight + size;
}

int32_t irvam_hit_press_winner_lost(void) {
    struct hit_winner const* winner = &g_winners[GROUP_POINTER];
    return winner->found && winner->entry.kind == IRVAM_HIT_PRESS && !winner->claimed;
}

void irvam_hit_reset(void) {
    for (int i = 0; i < 2; ++i) g_lists[i].count = 0;
    g_nextLayer = 0;
    ++g_frameStamp;
    g_scrollShift = g_previousScroll = 0;
    for (int group = 0; group < GROUP_COUNT; ++group) g_winners[group] = (struct hit_winner){0};
    g_clipDepth = 0;
    g_last.valid = 0;
}
