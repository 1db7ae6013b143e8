// The C half of the web runtime: what its sources share, and the functions generated web code calls.
#ifndef IRVAM_WEB_RUNTIME_H
#define IRVAM_WEB_RUNTIME_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Every function generated code calls, as the interface description has it.
#define IRVAM_WEB_DECLARED(result, name, params) result name params;
#define IRVAM_WEB_ON_DEMAND(result, name, params) result name params;
#include "runtime/web/web_interface.def"

// ---- Memory ----
// Lists and maps are told apart from other values by an 8-byte aligned address.
#define IRVAM_BLOCK_ALIGN 8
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
void irvam_named_state_reset(void);

#ifdef __cplusplus
}
#endif

#endif
