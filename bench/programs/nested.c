// The nested-loop benchmark in C: the same work as nested.இர்வம்.
#include <stdio.h>

int main(void) {
    long long total = 0;
    long long i = 0;
    while (i < 10000) {
        long long j = 0;
        while (j < 10000) {
            total = total + (i + j) % 7;
            j += 1;
        }
        i += 1;
    }
    printf("%lld\n", total);
    return 0;
}
