/* 10^6 pseudo-random numbers appended to a growing array, then sorted with qsort. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static int order(const void* a, const void* b) {
    int64_t x = *(const int64_t*)a, y = *(const int64_t*)b;
    /* Gives -1, 0 or 1; returning x - y would squeeze a 64-bit difference into an int and could
       flip its sign. */
    return (x > y) - (x < y);
}

int main(void) {
    size_t room = 16, count = 0;
    int64_t* l = malloc(room * sizeof *l);
    int64_t x = 12345;
    for (int i = 0; i < 1000000; i++) {
        /* x stays below 2^31, so the product stays under about 2.4 * 10^18 and fits in int64_t. */
        x = (x * 1103515245 + 12345) % 2147483648;
        if (count == room) l = realloc(l, (room *= 2) * sizeof *l);
        l[count++] = x;
    }
    qsort(l, count, sizeof *l, order);
    printf("%ld %ld %ld\n", (long)l[0], (long)l[500000], (long)l[999999]);
    return 0;
}
