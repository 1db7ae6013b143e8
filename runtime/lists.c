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

// A block of twice the room holding the full block's words; the old block is
// marked with the new address, so every other holder follows it there.
static int64_t* moved_block(int64_t* full, int64_t room, int64_t wordsPerEntry, int64_t kind) {
    int64_t* bigger = new_block(room > 0 ? 2 * room : TAMIL_CONCAT_SPARE, wordsPerEntry, kind);
    if (!bigger) return NULL;
    memcpy(bigger, full, (size_t)(full[0] * wordsPerEntry + 1) * sizeof(int64_t));
    __tamil_mark_moved(address_of(full), address_of(bigger));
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

struct sort_key {
    int rank;
    double decimal;  // RANK_NUMBER with a boxed decimal
    int isDecimal;
    int64_t word;
};

static struct sort_key key_of(int64_t word) {
    struct sort_key key = {RANK_NUMBER, 0.0, 0, word};
    switch (__tamil_kind_of(word)) {
        case TAMIL_NONE: break;
        case TAMIL_DECIMAL:
            key.isDecimal = 1;
            key.decimal = *(double const*)(intptr_t)word;
            break;
        case TAMIL_TEXT: key.rank = RANK_TEXT; break;
        default: key.rank = RANK_BLOCK;
    }
    return key;
}

static int order_of_keys(struct sort_key const* a, struct sort_key const* b) {
    if (a->rank != b->rank) return a->rank < b->rank ? -1 : 1;
    if (a->rank == RANK_TEXT) return strcmp((char const*)(intptr_t)a->word, (char const*)(intptr_t)b->word);
    if (a->rank == RANK_NUMBER && (a->isDecimal || b->isDecimal)) {
        double x = a->isDecimal ? a->decimal : (double)a->word;
        double y = b->isDecimal ? b->decimal : (double)b->word;
        return x < y ? -1 : x > y;
    }
    return a->word < b->word ? -1 : a->word > b->word;
}

// Stable merge of the runs [from, middle) and [middle, to) of `keys` through `spare`.
static void merge_runs(struct sort_key* keys, struct sort_key* spare, int64_t from, int64_t middle, int64_t to) {
    int64_t left = from, right = middle, out = from;
    while (left < middle && right < to)
        spare[out++] = order_of_keys(&keys[right], &keys[left]) < 0 ? keys[right++] : keys[left++];
    while (left < middle) spare[out++] = keys[left++];
    while (right < to) spare[out++] = keys[right++];
    memcpy(keys + from, spare + from, (size_t)(to - from) * sizeof *keys);
}

// Ascending, equal elements keeping their order; each element's kind is asked
// of the registry once, so a list of texts is ordered by the texts' letters.
// Bottom-up merge sort: n log n comparisons, no recursion.
int64_t* __tamil_list_sort(int64_t* list) {
    if (!registered_list(list)) return list;
    list = registered_list(list);
    if (list[0] < 2) return list;
    int64_t n = list[0];
    struct sort_key* keys = malloc((size_t)n * sizeof *keys);
    struct sort_key* spare = malloc((size_t)n * sizeof *spare);
    if (!keys || !spare) {
        free(keys);
        free(spare);
        return list;  // no memory to sort in: the list stays as it was
    }
    for (int64_t i = 0; i < n; ++i) keys[i] = key_of(list[i + 1]);
    for (int64_t width = 1; width < n; width *= 2)
        for (int64_t from = 0; from + width < n; from += 2 * width)
            merge_runs(keys, spare, from, from + width, from + 2 * width < n ? from + 2 * width : n);
    for (int64_t i = 0; i < n; ++i) list[i + 1] = keys[i].word;
    free(keys);
    free(spare);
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

// Appends the value. A full block is never written past: the elements move to
// a block of twice the room, which is the result; the old block sends every
// other holder there. `mayMove` is kept for the callers' sake: every holder
// follows a move, so any list may grow. Null when the value is no list or
// there is no memory.
int64_t* __tamil_list_append(int64_t* list, int64_t value, int64_t mayMove) {
    (void)mayMove;
    list = registered_list(list);
    if (!list) return NULL;
    int64_t room = __tamil_reg_find(address_of(list)) >> TAMIL_KIND_BITS;
    if (list[0] >= room && !(list = moved_block(list, room, 1, TAMIL_LIST))) return NULL;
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
    if (block[0] >= room && !(block = moved_block(block, room, 2, TAMIL_MAP))) return 0;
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
