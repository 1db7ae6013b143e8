// The kind of a value: every block the program makes carries a header in one reserved address range; a small table knows the few pointers made elsewhere.
//
// A block is [check word][info word][tag or spare word][value...]: the value's
// address V is what variables hold, the info word (room << TAMIL_KIND_BITS |
// kind) lies at V - 16 and the check word at V - 24. The check word is V mixed
// with a constant and the block's size class, so a number that merely falls
// inside the range (or points into a block's middle) is never taken for a
// block: the kind test is a range test and two reads of one cache line.
//
// Blocks come from size classes (32, 48, 64, 96, ... bytes) with a free list
// each, so a text that is freed is used again. Natively the range is one
// reservation of address space (pages are taken only when touched); in the
// WebAssembly module every address below the memory's size can be read, so
// the range is simply the lowest to the highest address handed out (as value
// words: with the address tag of runtime.h, above every number near them).
//
// A list or map that outgrows its block grows where it lies when it is the
// last block carved (nothing moves); otherwise it moves to a larger one and
// leaves its new address in the old block's info word (kind TAMIL_MOVED):
// every holder of the old address reaches the same elements by following it.
// Natively the old block's pages past its header go back to the system; the
// header, which holders follow, stays.
//
// Pointers that were not made here (constant texts of the module, blocks a
// caller allocated itself) are entered in an open-addressing table of pairs
// (address, info) that stays at most half full.
#define _DEFAULT_SOURCE  // MAP_ANONYMOUS and MAP_NORESERVE
#include <stdlib.h>
#include <string.h>
#ifndef __wasm__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "runtime/runtime.h"

enum { kHeaderBytes = 24, kClassCount = 96, kSmallestClassBytes = 32 };
// Large blocks start at one of 64 offsets within a page, one after another:
// copying a text into a block that lies a few bytes past the source's place
// in its page (s = "," கூட்டு s) is many times slower in the processor.
enum { kColouredFrom = 8192, kColourSpan = 4096, kColourStep = 17 * 64 };
const uint64_t __tamil_address_tag = TAMIL_ADDRESS_TAG;
static const uint64_t kCheckMix = 0x5A17C0DE00000000ull;
static const uint64_t kClassShift = 56;
static const uint64_t kAddressBits = (1ull << 56) - 1;

// ---- The range and the size classes ----

// Every block's value address V lies in [rangeStart, rangeStart + rangeSpan):
// the range begins one header past its first byte, so V - 24 is always readable.
static uint64_t rangeStart;  // 0 until the first block
static uint64_t rangeSpan;
static unsigned char* bump;   // the next free byte of the current chunk
static unsigned char* bumpEnd;
static void* freeBlocks[kClassCount];  // each free block's second word links to the next

// Class c holds 32 x 2^(c/2) bytes for even c and 48 x 2^(c/2) for odd c.
static uint64_t class_bytes(int c) { return (uint64_t)(c & 1 ? 48 : 32) << (c / 2); }

static int class_of(uint64_t bytes) {
    if (bytes <= kSmallestClassBytes) return 0;
    int k = 63 - __builtin_clzll(bytes - 1);  // 2^k < bytes <= 2^(k+1)
    uint64_t half = 1ull << k;
    return bytes <= half + half / 2 ? 2 * (k - 5) + 1 : 2 * (k + 1 - 5);
}

#ifdef __wasm__
enum { kChunkBytes = 1 << 20 };
// A chunk of the C library's memory; the range grows to take it in.
static int take_chunk(uint64_t atLeast) {
    uint64_t size = atLeast > kChunkBytes ? atLeast : kChunkBytes;
    unsigned char* chunk = malloc((size_t)size + 16);
    if (!chunk) return 0;
    chunk = (unsigned char*)(((uintptr_t)chunk + 15) & ~(uintptr_t)15);
    uint64_t first = (uint64_t)tamil_word_of(chunk + kHeaderBytes);
    uint64_t end = (uint64_t)tamil_word_of(chunk + size);
    uint64_t rangeEnd = rangeStart ? rangeStart + rangeSpan : 0;
    if (!rangeStart || first < rangeStart) rangeStart = first;
    if (end > rangeEnd) rangeEnd = end;
    rangeSpan = rangeEnd - rangeStart;
    bump = chunk;
    bumpEnd = chunk + size;
    return 1;
}
#else
// Address space only: no access until a part is taken into use.
static void* reserve(uint64_t size) {
    void* region = mmap(NULL, (size_t)size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return region == MAP_FAILED ? NULL : region;
}

enum { kCommitStep = 1 << 24 };
static unsigned char* reservedEnd;

// Opens the next part of the reservation, at least `atLeast` bytes past the
// bump pointer. The range covers only opened parts, so the kind test never
// reads an address that has no access; and tools that look at every readable
// page (a memory checker at exit) see what the program used, not the whole
// reservation.
static int open_more(uint64_t atLeast) {
    uint64_t wanted = atLeast - (uint64_t)(bumpEnd - bump);  // called only when what is open falls short
    if (wanted < kCommitStep) wanted = kCommitStep;
    wanted = (wanted + kCommitStep - 1) / kCommitStep * kCommitStep;
    if (wanted > (uint64_t)(reservedEnd - bumpEnd)) wanted = (uint64_t)(reservedEnd - bumpEnd);
    if (wanted == 0 || mprotect(bumpEnd, (size_t)wanted, PROT_READ | PROT_WRITE) != 0) {
        tamil_note_memory_refused();
        return 0;
    }
    bumpEnd += wanted;
    rangeSpan = (uint64_t)(uintptr_t)bumpEnd - rangeStart;
    return 1;
}

// One reservation, as large as the system grants; only touched pages cost
// memory. Under a limit on address space, half of what fits, so that the C
// library keeps room of its own. When not even the smallest fits, the program
// has no value memory at all: it ends with the out-of-memory line rather
// than handing a null block to code that cannot do without one.
static int take_chunk(uint64_t atLeast) {
    if (rangeStart) return open_more(atLeast);
    static const uint64_t kLargest = 1ull << 35;
    for (uint64_t size = kLargest; size >= 1ull << 26; size /= 2) {
        void* region = reserve(size);
        if (!region) continue;
        if (size < kLargest && size >= 1ull << 27) {
            munmap(region, (size_t)size);
            size /= 2;
            if (!(region = reserve(size))) break;
        }
        bump = region;
        bumpEnd = bump;
        reservedEnd = bump + size;
        rangeStart = (uintptr_t)region + kHeaderBytes;
        return open_more(atLeast);
    }
    tamil_note_memory_refused();
    tamil_end_out_of_memory();
    return 0;
}
#endif

static uint64_t check_word(uint64_t value, int c) {
    return (((uint64_t)value ^ kCheckMix) & kAddressBits) ^ ((uint64_t)c << kClassShift);
}

// Values are 64-bit words everywhere, addresses only 32 bits wide in WebAssembly:
// the range test runs on the whole word before any word is taken for an address.
static uint64_t* header_of(uint64_t value) { return (uint64_t*)(uintptr_t)(value - kHeaderBytes); }

// The size class of the block at the value, or -1 when the value is no block's address.
static int block_class(uint64_t value) {
    if (value - rangeStart >= rangeSpan || (value & 7) != 0) return -1;
    uint64_t check = header_of(value)[0];
    if (((check ^ value ^ kCheckMix) & kAddressBits) != 0) return -1;
    return (int)(check >> kClassShift);
}

int64_t* __tamil_new_value(int64_t bytes, int64_t info) {
    if (bytes < 0) return NULL;
    uint64_t total = (uint64_t)bytes + kHeaderBytes;
    int coloured = total >= kColouredFrom;
    int c = class_of(coloured ? total + kColourSpan : total);
    if (c >= kClassCount) return NULL;
    uint64_t size = class_bytes(c);
    unsigned char* block = freeBlocks[c];
    if (block) {
        freeBlocks[c] = *(void**)(block + sizeof(uint64_t));
    } else {
        if ((uint64_t)(bumpEnd - bump) < size && !take_chunk(size)) return NULL;
        if ((uint64_t)(bumpEnd - bump) < size) return NULL;
        block = bump;
        bump += size;
        static uint64_t colour;
        if (coloured) {
            colour = (colour + kColourStep) % kColourSpan;
            block += colour;
        }
    }
    uint64_t value = (uint64_t)tamil_word_of(block + kHeaderBytes);
    uint64_t* header = header_of(value);
    header[0] = check_word(value, c);
    header[1] = (uint64_t)info;
    int64_t kind = info & TAMIL_KIND_MASK;
    header[2] = kind == TAMIL_LIST ? TAMIL_LIST_TAG : kind == TAMIL_MAP ? TAMIL_MAP_TAG : 0;
    return (int64_t*)(uintptr_t)value;
}

// The bytes a block may use from its value address on. A large block starts up
// to a colour span into its slot, and which offset it got is not recorded: only
// what is sure to lie inside the slot counts, so nothing grows into the next block.
int64_t __tamil_value_room(int64_t value) {
    int c = block_class((uint64_t)value);
    if (c < 0) return 0;
    uint64_t bytes = class_bytes(c);
    if (bytes > kColouredFrom) bytes -= kColourSpan;
    return (int64_t)(bytes - kHeaderBytes);
}

void __tamil_free_value(int64_t value) {
    int c = block_class((uint64_t)value);
    if (c < 0) return;
    uint64_t* header = header_of((uint64_t)value);
    header[0] = 0;  // no longer a block: a stale copy of the address reads as a number
    *(void**)(header + 1) = freeBlocks[c];
    freeBlocks[c] = header;
}

// ---- Growing and giving back ----

// A block whose slot holds more than kColouredFrom bytes started a colour
// offset into its slot; a smaller one at the slot's start.
static int is_coloured_class(int c) { return class_bytes(c) > kColouredFrom; }

// Where the slot of the block at the value begins, when that slot is the last
// one carved from the current chunk (nothing lies between it and the free
// rest); 0 otherwise. A coloured block lies less than a colour span, in steps
// of 64 bytes, past its slot's start.
static uintptr_t last_slot_start(uint64_t value, int c) {
    uintptr_t start = (uintptr_t)header_of(value);
    uintptr_t slotStart = (uintptr_t)bump - (uintptr_t)class_bytes(c);
    if ((uintptr_t)bump < class_bytes(c) || start < slotStart) return 0;
    uintptr_t offset = start - slotStart;
    int fits = is_coloured_class(c) ? offset < kColourSpan && offset % 64 == 0 : offset == 0;
    return fits ? slotStart : 0;
}

int64_t tamil_grow_in_place(int64_t value, int64_t bytes) {
    int c = block_class((uint64_t)value);
    if (c < 0 || bytes < 0) return 0;
    uintptr_t slotStart = last_slot_start((uint64_t)value, c);
    if (!slotStart) return 0;
    uint64_t total = (uint64_t)bytes + kHeaderBytes;
    int grown = class_of(total >= kColouredFrom ? total + kColourSpan : total);
    if (grown >= kClassCount || grown <= c) return grown == c;
    if (class_bytes(grown) > (uint64_t)((uintptr_t)bumpEnd - slotStart)) return 0;
    bump = (unsigned char*)(slotStart + class_bytes(grown));
    header_of((uint64_t)value)[0] = check_word((uint64_t)value, grown);
    return 1;
}

void tamil_release_moved(int64_t value) {
#ifndef __wasm__
    int64_t room = __tamil_value_room(value);
    if (room <= 0) return;
    uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    uintptr_t from = ((uintptr_t)value + sizeof(int64_t) + page - 1) / page * page;
    uintptr_t to = ((uintptr_t)value + (uintptr_t)room) / page * page;
    if (to > from) madvise((void*)from, to - from, MADV_DONTNEED);
#else
    (void)value;
#endif
}

char* __tamil_new_text(int64_t bytes) { return (char*)__tamil_new_value(bytes, TAMIL_TEXT); }

// A text block's spare word holds its length + 1 once a helper noted it (texts
// never change after that, but for the growing buffer, which notes again): 0 is unknown.
static uint64_t* noted_length(char const* text) {
    uint64_t value = (uint64_t)tamil_word_of(text);
    if (block_class(value) < 0 || (header_of(value)[1] & TAMIL_KIND_MASK) != TAMIL_TEXT) return NULL;
    return header_of(value) + 2;
}

int64_t tamil_text_length(char const* text) {
    uint64_t* noted = noted_length(text);
    return noted && *noted ? (int64_t)*noted - 1 : (int64_t)strlen(text);
}

void tamil_note_text_length(char* text, int64_t length) {
    uint64_t* noted = noted_length(text);
    if (noted) *noted = (uint64_t)length + 1;
}

// ---- Pointers made elsewhere ----

enum { kFirstTablePairs = 1024 };
static const uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio

static uint64_t* table;  // null until the first entry
static uint64_t mask;    // pairs - 1
static uint64_t used;
// The lowest and highest address entered: a number outside them is no entry, told without hashing.
static uint64_t lowest = UINT64_MAX;
static uint64_t highest;

static uint64_t first_probe(uint64_t address) { return ((address * kHashFactor) >> 32) & mask; }

static uint64_t* table_pair(uint64_t address) {
    if (address < lowest || address > highest || !table) return NULL;
    for (uint64_t i = first_probe(address);; i = (i + 1) & mask) {
        uint64_t* pair = table + 2 * i;
        if (pair[0] == address) return pair;
        if (pair[0] == 0) return NULL;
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

static void table_put(uint64_t address, uint64_t info, int replace) {
    if (!table || (used + 1) * 2 > mask + 1) {
        if (!grow() && (!table || used + 1 >= mask + 1)) return;
    }
    insert(address, info, replace);
    if (address < lowest) lowest = address;
    if (address > highest) highest = address;
}

// ---- Info, kind and moves ----

// Where the value's info lives: its header or its table entry; null for a plain number.
static uint64_t* info_word(uint64_t value) {
    if (block_class(value) >= 0) return header_of(value) + 1;
    uint64_t* pair = table_pair((uint64_t)value);
    return pair ? pair + 1 : NULL;
}

static int is_moved(uint64_t info) { return (info & TAMIL_KIND_MASK) == TAMIL_MOVED; }

// The address the block lives at now: the value itself unless it moved. The
// first mark on the way is pointed at the end, so a long chain is walked once.
int64_t __tamil_current_address(int64_t value) {
    uint64_t* first = info_word((uint64_t)value);
    if (!first || !is_moved(*first)) return value;
    uint64_t* info = first;
    int64_t at = value;
    while (info && is_moved(*info)) {
        at = (int64_t)(*info >> TAMIL_KIND_BITS);
        info = info_word((uint64_t)at);
    }
    *first = (uint64_t)at << TAMIL_KIND_BITS | TAMIL_MOVED;
    return at;
}

int64_t __tamil_reg_find(int64_t address) {
    uint64_t* info = info_word((uint64_t)address);
    if (info && is_moved(*info)) info = info_word((uint64_t)__tamil_current_address(address));
    return info ? (int64_t)*info : 0;
}

void __tamil_reg_put(int64_t address, int64_t info, int64_t replace) {
    if (address == 0) return;
    if (block_class((uint64_t)address) >= 0) {
        uint64_t* word = header_of((uint64_t)address) + 1;
        if (replace || (*word & TAMIL_KIND_MASK) == TAMIL_NONE) *word = (uint64_t)info;
        return;
    }
    table_put((uint64_t)address, (uint64_t)info, replace != 0);
}

void __tamil_mark_moved(int64_t from, int64_t to) {
    __tamil_reg_put(from, to << TAMIL_KIND_BITS | TAMIL_MOVED, 1);
}

static __attribute__((noinline)) int64_t kind_through_table_or_moves(int64_t value) {
    return __tamil_reg_find(value) & TAMIL_KIND_MASK;
}

// The two common cases first, without a call: a plain number outside every
// range, and a block that never moved (one header read).
int64_t __tamil_kind_of(int64_t value) {
    uint64_t v = (uint64_t)value;
    if (v - rangeStart < rangeSpan && (v & 7) == 0) {
        uint64_t const* header = header_of(v);
        if (((header[0] ^ v ^ kCheckMix) & kAddressBits) == 0 && !is_moved(header[1]))
            return (int64_t)(header[1] & TAMIL_KIND_MASK);
    } else if (v < lowest || v > highest) {
        return TAMIL_NONE;
    }
    return kind_through_table_or_moves(value);
}

// An empty list that every query for a list at a value that holds none
// answers with: its count 0 refuses every element, so nothing is written to it.
static int64_t noBlock[2] = {(int64_t)TAMIL_LIST_TAG, 0};

static __attribute__((noinline)) int64_t* block_after_moves(int64_t value, int64_t kind) {
    int64_t at = __tamil_current_address(value);
    if (__tamil_kind_of(at) != kind) return noBlock + 1;
    return (int64_t*)(intptr_t)at;
}

int64_t* __tamil_block_at(int64_t value, int64_t kind) {
    if (block_class((uint64_t)value) >= 0 && (int64_t)(header_of((uint64_t)value)[1] & TAMIL_KIND_MASK) == kind)
        return (int64_t*)(intptr_t)value;  // the common case: a block of the kind that never moved
    return block_after_moves(value, kind);
}

int64_t* tamil_block_with_room(int64_t value, int64_t kind, int64_t* room) {
    uint64_t info;
    if (block_class((uint64_t)value) >= 0 && (int64_t)((info = header_of((uint64_t)value)[1]) & TAMIL_KIND_MASK) == kind) {
        *room = (int64_t)(info >> TAMIL_KIND_BITS);  // the common case: a block of the kind that never moved
        return (int64_t*)(intptr_t)value;
    }
    int64_t at = __tamil_current_address(value);
    uint64_t const* word = info_word((uint64_t)at);
    if (!word || (int64_t)(*word & TAMIL_KIND_MASK) != kind) return NULL;
    *room = (int64_t)(*word >> TAMIL_KIND_BITS);
    return (int64_t*)(intptr_t)at;
}

int64_t __tamil_block_count(int64_t value, int64_t kind) { return *__tamil_block_at(value, kind); }

int64_t __tamil_is_text(int64_t value) { return __tamil_kind_of(value) == TAMIL_TEXT; }

int64_t __tamil_dynamic_from_pointer(char* pointer) {
    int64_t value = tamil_word_of(pointer);
#ifdef __wasm__
    // A page's texts made while a frame is drawn live only until the next
    // frame: a text made elsewhere (a constant, a page text) goes on as a
    // block of its own, which stays whatever holds it.
    if (pointer && block_class((uint64_t)value) < 0) {
        size_t bytes = strlen(pointer) + 1;
        char* copy = __tamil_new_text((int64_t)bytes);
        if (copy) {
            memcpy(copy, pointer, bytes);
            return tamil_word_of(copy);
        }
    }
#endif
    __tamil_reg_put(value, TAMIL_TEXT, 0);
    return value;
}

int64_t __tamil_box_decimal(double value) {
    double* cell = (double*)__tamil_new_value(sizeof(double), TAMIL_DECIMAL);
    if (!cell) return 0;
    *cell = value;
    return tamil_word_of(cell);
}

// A boxed decimal's value; any other dynamic value counts as the integer it is.
double __tamil_unbox_decimal(int64_t value) {
    if (__tamil_kind_of(value) == TAMIL_DECIMAL) return *(double const*)(intptr_t)value;
    return (double)value;
}
