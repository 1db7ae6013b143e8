/* The word-count benchmark in C: the same work as wordcount.இர்வம், the map a hash table of keys and counts. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWords = 1000000, kSlots = 1 << 12 };  /* slots: far more than the 1000 distinct words */

struct pair {
    char const* key;
    long long count;
};

/* Static storage starts zeroed, and a null key marks a free slot. */
static struct pair pairs[kSlots];
static long long used;

static uint64_t text_hash(char const* text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    /* Bytes are read as unsigned: a negative char from the UTF-8 text would otherwise flip the
       hash's upper bits as well. */
    for (unsigned char const* p = (unsigned char const*)text; *p; ++p) hash = (hash ^ *p) * 0x100000001B3ull;
    return hash;
}

static struct pair* find_or_add(char const* key) {
    /* Masking works as modulo because kSlots is a power of two; probing wraps from slot 4095 to 0.
       The loop needs a match or a free slot to end, which at most 1000 distinct keys in 4096 slots
       guarantee. */
    for (uint64_t i = text_hash(key) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        if (!pairs[i].key) {
            /* The table keeps the caller's pointer, so the words must stay allocated while it is
               used. */
            pairs[i].key = key;
            ++used;
            return &pairs[i];
        }
        if (strcmp(pairs[i].key, key) == 0) return &pairs[i];
    }
}

int main(void) {
    char** words = malloc(kWords * sizeof *words);
    long long x = 12345;
    for (long long i = 0; i < kWords; ++i) {
        x = (x * 1103515245 + 12345) % 2147483648LL;
        char digits[24];
        snprintf(digits, sizeof digits, "%lld", x % 1000);
        char* word = malloc(strlen("சொல்") + strlen(digits) + 1);
        strcpy(word, "சொல்");
        strcat(word, digits);
        words[i] = word;
    }
    for (long long i = 0; i < kWords; ++i) find_or_add(words[i])->count += 1;
    printf("%d %lld %lld\n", kWords, used, find_or_add("சொல்7")->count);
    return 0;
}
