/* 10^6 numbers appended to an array that doubles when full. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    size_t room = 16, count = 0;
    int64_t* l = malloc(room * sizeof *l);
    for (int64_t i = 0; i < 1000000; i++) {
        if (count == room) l = realloc(l, (room *= 2) * sizeof *l);
        l[count++] = i;
    }
    printf("%zu %ld\n", count, (long)l[999999]);
    return 0;
}
