// Lists and maps: reverse, sort, join and pop of list blocks, key reads and writes of map blocks.
#include <stdlib.h>
#include <string.h>

#include "runtime/runtime.h"

int64_t* __tamil_list_reverse(int64_t* list) {
    if (!list) return list;
    int64_t n = list[0];
    for (int64_t i = 1; i <= n / 2; ++i) {
        int64_t kept = list[i];
        list[i] = list[n + 1 - i];
        list[n + 1 - i] = kept;
    }
    return list;
}

// Ascending signed order; equal elements keep their order.
int64_t* __tamil_list_sort(int64_t* list) {
    if (!list) return list;
    int64_t n = list[0];
    for (int64_t i = 2; i <= n; ++i) {
        int64_t moving = list[i];
        int64_t j = i - 1;
        while (j >= 1 && list[j] > moving) {
            list[j + 1] = list[j];
            --j;
        }
        list[j + 1] = moving;
    }
    return list;
}

// A new list with room for both and 1024 more; a null operand counts as empty.
int64_t* __tamil_list_concat(int64_t* first, int64_t* second) {
    int64_t firstCount = first ? first[0] : 0;
    int64_t secondCount = second ? second[0] : 0;
    int64_t total = firstCount + secondCount;
    int64_t room = total + TAMIL_CONCAT_SPARE;
    int64_t* raw = malloc((size_t)(room + 2) * sizeof(int64_t));
    if (!raw) return NULL;
    raw[0] = (int64_t)TAMIL_LIST_TAG;
    int64_t* list = raw + 1;
    list[0] = total;
    if (firstCount) memcpy(list + 1, first + 1, (size_t)firstCount * sizeof(int64_t));
    if (secondCount) memcpy(list + 1 + firstCount, second + 1, (size_t)secondCount * sizeof(int64_t));
    __tamil_reg_put((int64_t)(intptr_t)list, room << TAMIL_KIND_BITS | TAMIL_LIST, 1);
    return list;
}

int64_t __tamil_list_pop(int64_t* list) {
    if (!list || list[0] <= 0) return 0;
    return list[list[0]--];
}

// The word number of the key's pair's key, or -1.
static int64_t find_key(int64_t const* map, char const* key) {
    for (int64_t i = 0; i < map[0]; ++i)
        if (strcmp((char const*)(intptr_t)map[2 * i + 1], key) == 0) return 2 * i + 1;
    return -1;
}

// The value under the key; 0 for a missing key or a value that is no map.
int64_t __tamil_map_get(int64_t map, char const* key) {
    if (!key || __tamil_kind_of(map) != TAMIL_MAP) return 0;
    int64_t const* block = (int64_t const*)(intptr_t)map;
    int64_t word = find_key(block, key);
    return word < 0 ? 0 : block[word + 1];
}

// 0 when stored; 1 when the value is no map or a new key finds no room left.
int64_t __tamil_map_put(int64_t map, char const* key, int64_t value) {
    int64_t info = __tamil_reg_find(map);
    if (!key || (info & TAMIL_KIND_MASK) != TAMIL_MAP) return 1;
    int64_t* block = (int64_t*)(intptr_t)map;
    int64_t word = find_key(block, key);
    if (word >= 0) {
        block[word + 1] = value;
        return 0;
    }
    int64_t room = info >> TAMIL_KIND_BITS;
    if (block[0] >= room) return 1;
    word = 2 * block[0] + 1;
    block[word] = __tamil_dynamic_from_pointer((char*)key);
    block[word + 1] = value;
    ++block[0];
    return 0;
}
