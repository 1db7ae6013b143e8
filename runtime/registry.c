// The block registry: an open-addressing hash table of every block and pointer the program handed out as a value.
//
// Pairs of words (address, info); address 0 marks a free pair, so a missing
// entry reads as info 0. The table stays at most half full, which keeps every
// probe finite. info = room << TAMIL_KIND_BITS | kind.
#include <stdlib.h>

#include "runtime/runtime.h"

enum { kFirstTablePairs = 1024 };
static const uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio

static uint64_t* table;  // null until the first entry
static uint64_t mask;    // pairs - 1
static uint64_t used;

static uint64_t first_probe(uint64_t address) { return ((address * kHashFactor) >> 32) & mask; }

// The lowest and highest address ever entered: a number outside them (small and
// negative numbers, the common ones, above all) is no entry, told without hashing.
static uint64_t lowest = UINT64_MAX;
static uint64_t highest;

int64_t __tamil_reg_find(int64_t address) {
    if ((uint64_t)address < lowest || (uint64_t)address > highest) return 0;
    if (!table) return 0;
    for (uint64_t i = first_probe((uint64_t)address);; i = (i + 1) & mask) {
        uint64_t key = table[2 * i];
        if (key == (uint64_t)address) return (int64_t)table[2 * i + 1];
        if (key == 0) return 0;
    }
}

static void insert(uint64_t address, uint64_t info, int replace) {
    for (uint64_t i = first_probe(address);; i = (i + 1) & mask) {
        uint64_t* pair = table + 2 * i;
        if (pair[0] == address) {
            if (replace) pair[1] = info;
            return;
        }
        if (pair[0] == 0) {
            pair[0] = address;
            pair[1] = info;
            ++used;
            return;
        }
    }
}

// Twice the pairs (the first table 1024), the old entries moved over. When no
// memory is left the old table stays: entries beyond half full still fit
// until it is truly full, and then the new entry is dropped (never written past).
static int grow(void) {
    uint64_t oldPairs = table ? mask + 1 : 0;
    uint64_t pairs = table ? oldPairs * 2 : kFirstTablePairs;
    uint64_t* fresh = calloc(pairs * 2, sizeof(uint64_t));
    if (!fresh) return 0;
    uint64_t* old = table;
    table = fresh;
    mask = pairs - 1;
    used = 0;
    for (uint64_t i = 0; i < oldPairs; ++i)
        if (old[2 * i]) insert(old[2 * i], old[2 * i + 1], 1);
    free(old);
    return 1;
}

void __tamil_reg_put(int64_t address, int64_t info, int64_t replace) {
    if (address == 0) return;
    if (!table || (used + 1) * 2 > mask + 1) {
        if (!grow() && (!table || used + 1 >= mask + 1)) return;
    }
    insert((uint64_t)address, (uint64_t)info, replace != 0);
    if ((uint64_t)address < lowest) lowest = (uint64_t)address;
    if ((uint64_t)address > highest) highest = (uint64_t)address;
}

int64_t __tamil_kind_of(int64_t value) { return __tamil_reg_find(value) & TAMIL_KIND_MASK; }

int64_t __tamil_block_count(int64_t value, int64_t kind) {
    if (__tamil_kind_of(value) != kind) return 0;
    return *(int64_t const*)(intptr_t)value;
}

int64_t __tamil_is_text(int64_t value) { return __tamil_kind_of(value) == TAMIL_TEXT; }

int64_t __tamil_dynamic_from_pointer(char* pointer) {
    __tamil_reg_put((int64_t)(intptr_t)pointer, TAMIL_TEXT, 0);
    return (int64_t)(intptr_t)pointer;
}

int64_t __tamil_box_decimal(double value) {
    double* cell = malloc(sizeof(double));
    if (!cell) return 0;
    *cell = value;
    __tamil_reg_put((int64_t)(intptr_t)cell, TAMIL_DECIMAL, 1);
    return (int64_t)(intptr_t)cell;
}

// A boxed decimal's value; any other dynamic value counts as the integer it is.
double __tamil_unbox_decimal(int64_t value) {
    if (__tamil_kind_of(value) == TAMIL_DECIMAL) return *(double const*)(intptr_t)value;
    return (double)value;
}
