// Where rendered values go: standard output, or a growing text of the run-time helpers' own.
#ifndef IRVAM_RUNTIME_SINK_H
#define IRVAM_RUNTIME_SINK_H

#include <stddef.h>
#include <stdint.h>

struct tamil_sink {
    int toOutput;  // 1: standard output; 0: the text below
    char* text;
    size_t length;
    size_t room;
    int failed;  // an allocation of the text failed: the text is gone
};

void tamil_sink_write(struct tamil_sink* sink, char const* bytes);
// A dynamic value as the print statement shows it; lists and maps nested, a
// collection met again inside itself as "[...]" or "{...}".
void tamil_render_dynamic(struct tamil_sink* sink, int64_t value);
void tamil_render_list(struct tamil_sink* sink, int64_t const* list);
void tamil_render_map(struct tamil_sink* sink, int64_t const* map);

#endif
