// The key search of map blocks, through a per-map hash index once a map has many pairs.
#ifndef IRVAM_RUNTIME_MAP_INDEX_H
#define IRVAM_RUNTIME_MAP_INDEX_H

#include <stdint.h>

// The word number of the first pair's key equal to `key` (2k + 1 for pair k), or -1.
int64_t tamil_map_find_key(int64_t const* map, char const* key);

#endif
