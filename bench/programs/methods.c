/*
 * Adds i % 7 through a struct pointer ten million times, then prints the total, 29999994.
 */
#include <stdio.h>

struct counter {
    long total;
};

static long counter_add(struct counter* self, long x) {
    self->total = self->total + x;
    return self->total;
}

int main(void) {
    struct counter c = {0};
    for (long i = 0; i < 10000000; i++) counter_add(&c, i % 7);
    printf("%ld\n", c.total);
    return 0;
}
