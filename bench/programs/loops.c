// The loop benchmark in C: the same work as loops.இர்வம், joining texts as the language does.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    long long items[] = {3, 1, 4, 1, 5, 9, 2, 6};
    long long total = 0;
    long long i = 0;
    while (i < 5000) {
        long long j = 0;
        while (j < 4000) {
            total = total + (i * j % 7) + items[j % 8];
            j += 1;
        }
        i += 1;
    }
    printf("%lld\n", total);
    char* text = "";
    long long k = 0;
    while (k < 5000) {
        char* joined = malloc(strlen(text) + strlen("அ") + 1);
        strcpy(joined, text);
        strcat(joined, "அ");
        text = joined;
        k += 1;
    }
    puts(text[0] == '\0' ? "மெய்" : "பொய்");
    return 0;
}
