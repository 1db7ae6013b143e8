// The C half of the web runtime: what its sources share, and the functions generated web code calls.
#ifndef IRVAM_WEB_RUNTIME_H
#define IRVAM_WEB_RUNTIME_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- Memory ----
// Lists and maps are told apart from other values by an 8-byte aligned address.
#define IRVAM_BLOCK_ALIGN 8
void* irvam_malloc(int64_t size);
void irvam_free(void* block);
// A block for a text that a helper returns: from the frame arena while a frame
// is drawn (nothing keeps it beyond the frame), from malloc otherwise (main, callbacks).
char* irvam_text_block(size_t size);
char* irvam_text_copy(char const* text);
// lasting: this frame's texts may be kept beyond it (a click runs press handlers,
// which may store a text in a variable), so they come from malloc.
void irvam_arena_begin_frame(int lasting);
void irvam_arena_end_frame(void);
int irvam_in_frame(void);
size_t irvam_arena_bytes_in_use(void);

// ---- Named state ----
int32_t irvam_ui_get_named_state(char const* name, int32_t fallback);
void irvam_ui_set_named_state(char const* name, int32_t value);
int32_t irvam_ui_toggle_named_state(char const* name, int32_t cycle);
char* irvam_ui_get_named_str(char const* name, char const* fallback);
void irvam_ui_set_named_str(char const* name, char const* text);
void irvam_named_state_reset(void);

// ---- Texts ----
char* irvam_ui_str_concat(char const* left, char const* right);
char* irvam_ui_any_to_str(int64_t value);
char* irvam_ui_flt_to_str(double value);
int32_t irvam_ui_str_len(char const* text);
char* irvam_ui_str_sub(char const* text, int32_t start, int32_t count);
int32_t irvam_ui_str_cmp(char const* left, char const* right);
char* irvam_ui_eval_math(char const* expression);

#ifdef __cplusplus
}
#endif

#endif
