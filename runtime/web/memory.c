// Memory of the web runtime: the program's allocator and the per-frame arena for texts made while a frame is drawn.
#include <stdlib.h>
#include <string.h>

#include "runtime/web/web_runtime.h"

void* irvam_malloc(int64_t size) {
    if (size < 0) return NULL;
    // malloc's blocks are aligned for any type, at least IRVAM_BLOCK_ALIGN.
    return malloc(size == 0 ? 1 : (size_t)size);
}

void irvam_free(void* block) { free(block); }

// The arena is a chain of chunks; a frame's texts are dropped together when
// the next frame begins, so drawing 60 frames a second does not grow memory.
enum { kArenaChunkBytes = 64 * 1024 };

struct arena_chunk {
    struct arena_chunk* next;
    size_t size;
    size_t used;
    _Alignas(IRVAM_BLOCK_ALIGN) unsigned char bytes[];
};

static struct arena_chunk* g_chunks;  // the chunk in use first
static int g_inFrame;
static int g_frameIsLasting;

static size_t aligned(size_t size) { return (size + IRVAM_BLOCK_ALIGN - 1) & ~(size_t)(IRVAM_BLOCK_ALIGN - 1); }

static struct arena_chunk* new_chunk(size_t size, struct arena_chunk* next) {
    struct arena_chunk* chunk = malloc(sizeof(struct arena_chunk) + size);
    if (!chunk) return NULL;
    chunk->next = next;
    chunk->size = size;
    chunk->used = 0;
    return chunk;
}

static void* arena_take(size_t size) {
    size = aligned(size == 0 ? 1 : size);
    if (!g_chunks || g_chunks->size - g_chunks->used < size) {
        size_t const room = size > kArenaChunkBytes ? size : kArenaChunkBytes;
        struct arena_chunk* chunk = new_chunk(room, g_chunks);
        if (!chunk) return NULL;
        g_chunks = chunk;
    }
    void* block = g_chunks->bytes + g_chunks->used;
    g_chunks->used += size;
    return block;
}

// Keeps one ordinary chunk for the next frame and gives the rest back.
static void arena_reset(void) {
    struct arena_chunk* keep = NULL;
    while (g_chunks) {
        struct arena_chunk* next = g_chunks->next;
        if (!keep && g_chunks->size == kArenaChunkBytes) {
            keep = g_chunks;
        } else {
            free(g_chunks);
        }
        g_chunks = next;
    }
    if (keep) {
        keep->next = NULL;
        keep->used = 0;
    }
    g_chunks = keep;
}

void irvam_arena_begin_frame(int lasting) {
    arena_reset();
    g_inFrame = 1;
    g_frameIsLasting = lasting;
}

void irvam_arena_end_frame(void) { g_inFrame = g_frameIsLasting = 0; }

int irvam_in_frame(void) { return g_inFrame; }

size_t irvam_arena_bytes_in_use(void) {
    size_t total = 0;
    for (struct arena_chunk* chunk = g_chunks; chunk; chunk = chunk->next) total += chunk->used;
    return total;
}

char* irvam_text_block(size_t size) {
    return g_inFrame && !g_frameIsLasting ? arena_take(size) : malloc(size == 0 ? 1 : size);
}

char* irvam_text_copy(char const* text) {
    if (!text) text = "";
    size_t const length = strlen(text);
    char* copy = irvam_text_block(length + 1);
    if (copy) memcpy(copy, text, length + 1);
    return copy;
}
