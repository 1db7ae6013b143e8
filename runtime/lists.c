// Lists and maps: reverse, sort, join, pop, append, removal and length of list blocks, key reads and writes of map blocks.
#include <stdlib.h>
#include <string.h>

#include "runtime/map_index.h"
#include "runtime/runtime.h"

static int64_t address_of(void const* pointer) { return tamil_word_of(pointer); }

// The list a value holds now (a moved list is followed to where it lives), or
// null when the value holds no list: every helper below reads and writes only
// blocks the program made.
static int64_t* registered_list(int64_t* list) {
    int64_t at = __tamil_current_address(address_of(list));
    return __tamil_kind_of(at) == TAMIL_LIST ? (int64_t*)(intptr_t)at : NULL;
}

// A new block of `room` entries of `wordsPerEntry` words, count 0.
static int64_t* new_block(int64_t room, int64_t wordsPerEntry, int64_t kind) {
    int64_t* block = __tamil_new_value((room * wordsPerEntry + 1) * (int64_t)sizeof(int64_t), room << TAMIL_KIND_BITS | kind);
    if (block) block[0] = 0;
    return block;
}

// Room for twice the entries: where the full block lies when it is the last
// one carved (nothing is copied, no holder needs leading), otherwise a new
// block holding the full block's words, which the old one sends every other
// holder to; the old block's storage then goes back, all but its header.
static int64_t* grown_block(int64_t* full, int64_t room, int64_t wordsPerEntry, int64_t kind) {
    int64_t wanted = room > 0 ? 2 * room : TAMIL_CONCAT_SPARE;
    int64_t at = address_of(full);
    if (tamil_grow_in_place(at, (wanted * wordsPerEntry + 1) * (int64_t)sizeof(int64_t))) {
        __tamil_reg_put(at, wanted << TAMIL_KIND_BITS | kind, 1);
        return full;
    }
    int64_t* bigger = new_block(wanted, wordsPerEntry, kind);
    if (!bigger) return NULL;
    memcpy(bigger, full, (size_t)(full[0] * wordsPerEntry + 1) * sizeof(int64_t));
    __tamil_mark_moved(at, address_of(bigger));
    tamil_release_moved(at);
    return bigger;
}

int64_t* __tamil_list_reverse(int64_t* list) {
    if (!registered_list(list)) return list;
    list = registered_list(list);
    int64_t n = list[0];
    for (int64_t i = 1; i <= n / 2; ++i) {
        int64_t kept = list[i];
        list[i] = list[n + 1 - i];
        list[n + 1 - i] = kept;
    }
    return list;
}

// ---- Sort ----

// Where an element stands in the order: numbers (integers and decimals by
// value) first, then texts by their letters, then every other block by address.
enum sort_rank { RANK_NUMBER = 0, RANK_TEXT = 1, RANK_BLOCK = 2 };

static int rank_of(int64_t kind) {
    return kind == TAMIL_NONE || kind == TAMIL_DECIMAL ? RANK_NUMBER : kind == TAMIL_TEXT ? RANK_TEXT : RANK_BLOCK;
}

// The order of two elements, their kinds asked of the registry at each
// comparison: nothing is kept per element.
static int order_of_words(int64_t a, int64_t b) {
    int64_t kindA = __tamil_kind_of(a), kindB = __tamil_kind_of(b);
    int rankA = rank_of(kindA), rankB = rank_of(kindB);
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    if (rankA == RANK_TEXT) return strcmp((char const*)(intptr_t)a, (char const*)(intptr_t)b);
    if (rankA == RANK_NUMBER && (kindA == TAMIL_DECIMAL || kindB == TAMIL_DECIMAL)) {
        double x = kindA == TAMIL_DECIMAL ? *(double const*)(intptr_t)a : (double)a;
        double y = kindB == TAMIL_DECIMAL ? *(double const*)(intptr_t)b : (double)b;
        return x < y ? -1 : x > y;
    }
    return a < b ? -1 : a > b;
}

// Stable merge of the runs [from, middle) and [middle, to) of `words` through `spare`.
static void merge_runs(int64_t* words, int64_t* spare, int64_t from, int64_t middle, int64_t to) {
    int64_t left = from, right = middle, out = from;
    while (left < middle && right < to)
        spare[out++] = order_of_words(words[right], words[left]) < 0 ? words[right++] : words[left++];
    while (left < middle) spare[out++] = words[left++];
    while (right < to) spare[out++] = words[right++];
    memcpy(words + from, spare + from, (size_t)(to - from) * sizeof *words);
}

// Runs of this many elements are sorted by insertion before they are merged.
enum { kInsertionRun = 16 };

static void insertion_sort_words(int64_t* words, int64_t from, int64_t to) {
    for (int64_t i = from + 1; i < to; ++i) {
        int64_t word = words[i], j = i;
        for (; j > from && order_of_words(word, words[j - 1]) < 0; --j) words[j] = words[j - 1];
        words[j] = word;
    }
}

// Stable, n log n comparisons, one spare word per element, no recursion.
// False when there is no memory for the spare words.
static int merge_sort_words(int64_t* words, int64_t n) {
    int64_t* spare = malloc((size_t)n * sizeof *spare);
    if (!spare) return 0;
    for (int64_t from = 0; from < n; from += kInsertionRun)
        insertion_sort_words(words, from, from + kInsertionRun < n ? from + kInsertionRun : n);
    for (int64_t width = kInsertionRun; width < n; width *= 2)
        for (int64_t from = 0; from + width < n; from += 2 * width)
            merge_runs(words, spare, from, from + width, from + 2 * width < n ? from + 2 * width : n);
    free(spare);
    return 1;
}

// Plain integers, which equal ones cannot be told apart by: an in-place
// introsort (quicksort on a median of three, insertion sort for short
// ranges, heapsort where the partitions keep coming out lopsided).
static void insertion_sort_integers(int64_t* a, int64_t n) {
    for (int64_t i = 1; i < n; ++i) {
        int64_t v = a[i], j = i;
        for (; j > 0 && v < a[j - 1]; --j) a[j] = a[j - 1];
        a[j] = v;
    }
}

static void sift_down(int64_t* a, int64_t root, int64_t n) {
    int64_t v = a[root];
    for (int64_t child; (child = 2 * root + 1) < n; root = child) {
        if (child + 1 < n && a[child + 1] > a[child]) ++child;
        if (a[child] <= v) break;
        a[root] = a[child];
    }
    a[root] = v;
}

static void heap_sort_integers(int64_t* a, int64_t n) {
    for (int64_t i = n / 2; i-- > 0;) sift_down(a, i, n);
    for (int64_t end = n - 1; end > 0; --end) {
        int64_t top = a[0];
        a[0] = a[end];
        a[end] = top;
        sift_down(a, 0, end);
    }
}

static void swap_integers(int64_t* a, int64_t* b) {
    int64_t kept = *a;
    *a = *b;
    *b = kept;
}

static void intro_sort_integers(int64_t* a, int64_t n, int depth) {
    while (n > 24) {
        if (depth-- == 0) {
            heap_sort_integers(a, n);
            return;
        }
        int64_t middle = n / 2;
        if (a[middle] < a[0]) swap_integers(&a[middle], &a[0]);
        if (a[n - 1] < a[0]) swap_integers(&a[n - 1], &a[0]);
        if (a[n - 1] < a[middle]) swap_integers(&a[n - 1], &a[middle]);
        int64_t pivot = a[middle], i = 0, j = n - 1;
        for (;;) {  // Hoare's partition: both ends stop at elements equal to the pivot
            while (a[i] < pivot) ++i;
            while (pivot < a[j]) --j;
            if (i >= j) break;
            swap_integers(&a[i++], &a[j--]);
        }
        // The smaller side by recursion, the larger by the loop: the stack stays shallow.
        int64_t leftCount = j + 1;
        if (leftCount < n - leftCount) {
            intro_sort_integers(a, leftCount, depth);
            a += leftCount;
            n -= leftCount;
        } else {
            intro_sort_integers(a + leftCount, n - leftCount, depth);
            n = leftCount;
        }
    }
    insertion_sort_integers(a, n);
}

static int only_plain_integers(int64_t const* words, int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        if (__tamil_kind_of(words[i]) != TAMIL_NONE) return 0;
    return 1;
}

// Ascending in place: numbers by value (a list of integers alone by the
// introsort), texts by their letters, equal elements of other kinds keeping
// their order. When there is no memory to sort a mixed list in, it stays as it was.
int64_t* __tamil_list_sort(int64_t* list) {
    if (!registered_list(list)) return list;
    list = registered_list(list);
    int64_t n = list[0];
    if (n < 2) return list;
    if (only_plain_integers(list + 1, n)) {
        int depth = 2 * (64 - __builtin_clzll((unsigned long long)n));
        intro_sort_integers(list + 1, n, depth);
    } else {
        merge_sort_words(list + 1, n);
    }
    return list;
}

// A new list with room for both and 1024 more; an operand that is no list counts as empty.
int64_t* __tamil_list_concat(int64_t* first, int64_t* second) {
    first = registered_list(first);
    second = registered_list(second);
    int64_t firstCount = first ? first[0] : 0;
    int64_t secondCount = second ? second[0] : 0;
    int64_t total = firstCount + secondCount;
    int64_t* list = new_block(total + TAMIL_CONCAT_SPARE, 1, TAMIL_LIST);
    if (!list) return NULL;
    list[0] = total;
    if (firstCount) memcpy(list + 1, first + 1, (size_t)firstCount * sizeof(int64_t));
    if (secondCount) memcpy(list + 1 + firstCount, second + 1, (size_t)secondCount * sizeof(int64_t));
    return list;
}

// The last element, removed; 0 for an empty list or a value that is no list
// (the generated code refuses those with a run-time error before calling).
int64_t __tamil_list_pop(int64_t* list) {
    list = registered_list(list);
    if (!list || list[0] <= 0) return 0;
    return list[list[0]--];
}

// Appends the value. A full block is never written past: it grows to twice
// the room, where it lies or by moving, and the list where it lives now is the
// result. `mayMove` is kept for the callers' sake: every holder follows a
// move, so any list may grow. Null when the value is no list or there is no memory.
int64_t* __tamil_list_append(int64_t* list, int64_t value, int64_t mayMove) {
    (void)mayMove;
    int64_t room;
    list = tamil_block_with_room(address_of(list), TAMIL_LIST, &room);
    if (!list) return NULL;
    if (list[0] >= room && !(list = grown_block(list, room, 1, TAMIL_LIST))) return NULL;
    list[++list[0]] = value;
    return list;
}

// Removes the element at the index, the rest moving down; an index outside
// the list (or a value that is no list) removes nothing.
void __tamil_list_remove(int64_t* list, int64_t index) {
    list = registered_list(list);
    if (!list || index < 0 || index >= list[0]) return;
    memmove(list + 1 + index, list + 2 + index, (size_t)(list[0] - index - 1) * sizeof(int64_t));
    --list[0];
}

// Elements of a list, pairs of a map, bytes of a text. `isPointer` says the
// generated value was a pointer: a pointer nobody entered is a text the
// program made (literals are not entered). Any other number has no length: 0.
int64_t __tamil_length(int64_t value, int64_t isPointer) {
    value = __tamil_current_address(value);
    switch (__tamil_kind_of(value)) {
        case TAMIL_LIST:
        case TAMIL_MAP: return *(int64_t const*)(intptr_t)value;
        case TAMIL_TEXT: return tamil_text_length((char const*)(intptr_t)value);
        case TAMIL_NONE: return isPointer && value ? (int64_t)strlen((char const*)(intptr_t)value) : 0;
        default: return 0;
    }
}

static int64_t find_key(int64_t const* map, char const* key) { return tamil_map_find_key(map, key); }

// The value under the key; 0 for a missing key or a value that is no map.
int64_t __tamil_map_get(int64_t map, char const* key) {
    map = __tamil_current_address(map);
    if (!key || __tamil_kind_of(map) != TAMIL_MAP) return 0;
    int64_t const* block = (int64_t const*)(intptr_t)map;
    int64_t word = find_key(block, key);
    return word < 0 ? 0 : block[word + 1];
}

// The value stored under the key; the map it now lives in is the result:
// the same map, or (a new key meeting a full map) a map of twice the room
// holding every pair, which the old one sends every other holder to. 0 when
// the value is no map or there is no memory.
int64_t __tamil_map_store(int64_t map, char const* key, int64_t value, int64_t mayMove) {
    (void)mayMove;
    map = __tamil_current_address(map);
    int64_t info = __tamil_reg_find(map);
    if (!key || (info & TAMIL_KIND_MASK) != TAMIL_MAP) return 0;
    int64_t* block = (int64_t*)(intptr_t)map;
    int64_t word = find_key(block, key);
    if (word >= 0) {
        block[word + 1] = value;
        return map;
    }
    int64_t room = info >> TAMIL_KIND_BITS;
    if (block[0] >= room && !(block = grown_block(block, room, 2, TAMIL_MAP))) return 0;
    word = 2 * block[0] + 1;
    block[word] = __tamil_dynamic_from_pointer((char*)key);
    block[word + 1] = value;
    ++block[0];
    return address_of(block);
}

// 0 when stored; 1 when the value is no map or a new key finds no room left.
int64_t __tamil_map_put(int64_t map, char const* key, int64_t value) {
    return __tamil_map_store(map, key, value, 0) ? 0 : 1;
}
