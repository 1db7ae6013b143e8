// The key index of large maps: a hash table per map beside its block, so that a key is found without reading every pair.
//
// A map block keeps its pairs in order, and the index never replaces them: it
// only remembers where each key's first pair lies. Keys are never rewritten
// once stored (a store under an existing key replaces only the value), so the
// index stays true by taking in, before each search, the pairs appended since
// the last one. Small maps are searched pair by pair; so is any map whose
// index finds no memory.
#include <stdlib.h>
#include <string.h>

#include "runtime/runtime.h"
#include "runtime/map_index.h"

enum { kIndexedFromPairs = 16, kFirstSlots = 64, kFirstTableEntries = 64 };
static const uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

struct map_index {
    int64_t const* map;
    int64_t indexed;  // pairs taken in so far
    uint64_t mask;    // slots - 1
    int64_t* slots;   // pair number + 1, 0 for a free slot
};

// Map address to its index: open addressing, at most half full, never shrinks.
static struct map_index** table;
static uint64_t tableMask;
static uint64_t tableUsed;

static uint64_t text_hash(char const* text) {
    uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char const* p = (unsigned char const*)text; *p; ++p) hash = (hash ^ *p) * 0x100000001B3ull;
    return hash;
}

static uint64_t address_slot(int64_t const* map, uint64_t mask) { return ((uint64_t)(intptr_t)map * kHashFactor >> 32) & mask; }

static char const* key_of_pair(int64_t const* map, int64_t pair) { return (char const*)(intptr_t)map[2 * pair + 1]; }

static struct map_index** table_place(int64_t const* map) {
    for (uint64_t i = address_slot(map, tableMask);; i = (i + 1) & tableMask)
        if (!table[i] || table[i]->map == map) return &table[i];
}

static int grow_table(void) {
    uint64_t oldEntries = table ? tableMask + 1 : 0;
    uint64_t entries = table ? oldEntries * 2 : kFirstTableEntries;
    struct map_index** fresh = calloc(entries, sizeof *fresh);
    if (!fresh) return 0;
    struct map_index** old = table;
    table = fresh;
    tableMask = entries - 1;
    for (uint64_t i = 0; i < oldEntries; ++i)
        if (old[i]) *table_place(old[i]->map) = old[i];
    free(old);
    return 1;
}

static struct map_index* index_of(int64_t const* map) {
    if (table) {
        struct map_index** place = table_place(map);
        if (*place) return *place;
    }
    if ((!table || (tableUsed + 1) * 2 > tableMask + 1) && !grow_table()) return NULL;
    struct map_index* index = calloc(1, sizeof *index);
    if (!index) return NULL;
    index->map = map;
    *table_place(map) = index;
    ++tableUsed;
    return index;
}

// The slot holding the key's pair, or the free slot where it would go.
static int64_t* slot_for(struct map_index const* index, char const* key) {
    for (uint64_t i = text_hash(key) & index->mask;; i = (i + 1) & index->mask) {
        int64_t* slot = &index->slots[i];
        if (*slot == 0 || strcmp(key_of_pair(index->map, *slot - 1), key) == 0) return slot;
    }
}

// Twice the slots (or the first ones), every indexed pair placed again.
static int grow_slots(struct map_index* index) {
    uint64_t oldSlots = index->slots ? index->mask + 1 : 0;
    uint64_t slots = index->slots ? oldSlots * 2 : kFirstSlots;
    int64_t* fresh = calloc(slots, sizeof *fresh);
    if (!fresh) return 0;
    int64_t* old = index->slots;
    index->slots = fresh;
    index->mask = slots - 1;
    for (uint64_t i = 0; i < oldSlots; ++i)
        if (old[i]) *slot_for(index, key_of_pair(index->map, old[i] - 1)) = old[i];
    free(old);
    return 1;
}

// Takes in the pairs appended since the last search; a later equal key keeps the first one's place.
static int catch_up(struct map_index* index) {
    int64_t count = index->map[0];
    for (; index->indexed < count; ++index->indexed) {
        if ((uint64_t)(index->indexed + 1) * 2 > (index->slots ? index->mask + 1 : 0) && !grow_slots(index)) return 0;
        int64_t* slot = slot_for(index, key_of_pair(index->map, index->indexed));
        if (*slot == 0) *slot = index->indexed + 1;
    }
    return 1;
}

static int64_t search_in_order(int64_t const* map, char const* key) {
    for (int64_t i = 0; i < map[0]; ++i)
        if (strcmp(key_of_pair(map, i), key) == 0) return 2 * i + 1;
    return -1;
}

int64_t tamil_map_find_key(int64_t const* map, char const* key) {
    if (map[0] < kIndexedFromPairs) return search_in_order(map, key);
    struct map_index* index = index_of(map);
    if (!index || !catch_up(index)) return search_in_order(map, key);
    int64_t pair = *slot_for(index, key);
    return pair ? 2 * (pair - 1) + 1 : -1;
}
