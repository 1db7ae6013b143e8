// Where syntax-tree nodes live: bump-allocated in large chunks, each freed once its last node is gone.
#pragma once

#include <cstddef>

namespace node_arena {
void* allocate(std::size_t bytes);
// Bytes as given to allocate: the deleting destructor passes the dynamic type's size.
void release(void* node, std::size_t bytes) noexcept;
}  // namespace node_arena

// Every `new` of a class derived from this places the object in the arena.
// A program of many lines makes millions of small nodes: one heap call each
// would cost more than reading them.
struct ArenaPlaced {
    static void* operator new(std::size_t bytes) { return node_arena::allocate(bytes); }
    static void operator delete(void* node, std::size_t bytes) noexcept { node_arena::release(node, bytes); }
};
