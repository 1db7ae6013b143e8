// The node arena: per-thread chunks handed out in order, each counting the nodes that still live in it.
#include "parser/node_arena.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
// A chunk starts at a multiple of its size, so a node finds its chunk by masking its address.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Larger objects go to the heap on their own.
constexpr std::size_t kLargestPlaced = 1024;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlaceInChunks = false;  // the sanitizer watches every node by itself
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPlaceInChunks = false;
#else
constexpr bool kPlaceInChunks = true;
#endif
#else
constexpr bool kPlaceInChunks = true;
#endif

// The chunk's live nodes, plus one while it still takes new nodes: whoever
// drops the count to zero frees it, on whichever thread that happens.
struct ChunkHeader {
    std::atomic<std::size_t> holds{1};
};

constexpr std::size_t roundUp(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

ChunkHeader* headerOf(void* address) {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<std::uintptr_t>(address) & ~(kChunkBytes - 1));
}

void dropHold(ChunkHeader* chunk) {
    if (chunk->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~ChunkHeader();
        std::free(chunk);
    }
}

// The chunk this thread fills; let go when the thread ends.
struct Cursor {
    char* chunk = nullptr;
    std::size_t used = 0;
    ~Cursor() {
        if (chunk) dropHold(reinterpret_cast<ChunkHeader*>(chunk));
    }
};
thread_local Cursor cursor;
}  // namespace

void* node_arena::allocate(std::size_t bytes) {
    if (!kPlaceInChunks || bytes > kLargestPlaced) return ::operator new(bytes);
    bytes = roundUp(bytes);
    if (!cursor.chunk || cursor.used + bytes > kChunkBytes) {
        void* fresh = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!fresh) throw std::bad_alloc();
        if (cursor.chunk) dropHold(reinterpret_cast<ChunkHeader*>(cursor.chunk));
        cursor.chunk = static_cast<char*>(fresh);
        new (fresh) ChunkHeader();
        cursor.used = roundUp(sizeof(ChunkHeader));
    }
    reinterpret_cast<ChunkHeader*>(cursor.chunk)->holds.fetch_add(1, std::memory_order_relaxed);
    void* node = cursor.chunk + cursor.used;
    cursor.used += bytes;
    return node;
}

void node_arena::release(void* node, std::size_t bytes) noexcept {
    if (!node) return;
    if (!kPlaceInChunks || bytes > kLargestPlaced) {
        ::operator delete(node);
        return;
    }
    dropHold(headerOf(node));
}
