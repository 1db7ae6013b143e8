// Named UI state: a number and a text per name, set by press handlers, text fields and fetch replies, read by widgets.
#include <stdlib.h>
#include <string.h>

#include "runtime/web/web_runtime.h"

struct named_entry {
    struct named_entry* next;
    char* name;
    int32_t number;
    int hasNumber;
    // The default the widgets last asked with: what a toggle starts from
    // before anything set the number. A name is asked for by its widget and
    // by the layout around it, not always with the same default; it shows only
    // when every one of them does, so once any asked with 0 it starts hidden.
    int32_t seenDefault;
    int hasSeenDefault;
    int seenHidden;
    char* text;  // owned copy; NULL while no text was set
};

enum { kBuckets = 256 };
static struct named_entry* g_buckets[kBuckets];

static uint32_t name_hash(char const* name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char const* at = (unsigned char const*)name; *at; ++at) hash = (hash ^ *at) * 16777619u;
    return hash;
}

static struct named_entry* find_entry(char const* name) {
    for (struct named_entry* entry = g_buckets[name_hash(name) % kBuckets]; entry; entry = entry->next) {
        if (strcmp(entry->name, name) == 0) return entry;
    }
    return NULL;
}

static struct named_entry* find_or_add_entry(char const* name) {
    struct named_entry* entry = find_entry(name);
    if (entry) return entry;
    entry = calloc(1, sizeof *entry);
    if (!entry) return NULL;
    entry->name = strdup(name);
    if (!entry->name) {
        free(entry);
        return NULL;
    }
    uint32_t const bucket = name_hash(name) % kBuckets;
    entry->next = g_buckets[bucket];
    g_buckets[bucket] = entry;
    return entry;
}

int32_t irvam_ui_get_named_state(char const* name, int32_t fallback) {
    if (!name) return fallback;
    struct named_entry* entry = find_or_add_entry(name);
    if (!entry) return fallback;
    if (entry->hasNumber) return entry->number;
    entry->seenDefault = fallback;
    entry->hasSeenDefault = 1;
    if (fallback == 0) entry->seenHidden = 1;
    return fallback;
}

void irvam_ui_set_named_state(char const* name, int32_t value) {
    if (!name) return;
    struct named_entry* entry = find_or_add_entry(name);
    if (!entry) return;
    entry->number = value;
    entry->hasNumber = 1;
}

static int32_t number_before_any_set(struct named_entry const* entry) {
    if (entry->seenHidden) return 0;
    return entry->hasSeenDefault ? entry->seenDefault : 0;
}

// Flips 0 and 1; with a cycle above 1 steps through 0 .. cycle-1 instead (tabs, pages).
// A name never set starts from the default its widget shows it with, so the
// first toggle of a widget shown by default hides it, and of one hidden by any
// default shows it.
int32_t irvam_ui_toggle_named_state(char const* name, int32_t cycle) {
    if (!name) return 0;
    struct named_entry* entry = find_or_add_entry(name);
    if (!entry) return 0;
    int32_t const current = entry->hasNumber ? entry->number : number_before_any_set(entry);
    int32_t const next = cycle > 1 ? (int32_t)(((int64_t)current + 1) % cycle) : current == 0;
    entry->number = next < 0 ? 0 : next;
    entry->hasNumber = 1;
    return entry->number;
}

// A copy: the caller's text may live in a frame's arena or be changed later.
char* irvam_ui_get_named_str(char const* name, char const* fallback) {
    struct named_entry* entry = name ? find_entry(name) : NULL;
    return irvam_text_copy(entry && entry->text ? entry->text : fallback);
}

void irvam_ui_set_named_str(char const* name, char const* text) {
    if (!name) return;
    struct named_entry* entry = find_or_add_entry(name);
    if (!entry) return;
    char* copy = strdup(text ? text : "");
    if (!copy) return;
    free(entry->text);
    entry->text = copy;
}

void irvam_named_state_reset(void) {
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        while (g_buckets[bucket]) {
            struct named_entry* entry = g_buckets[bucket];
            g_buckets[bucket] = entry->next;
            free(entry->name);
            free(entry->text);
            free(entry);
        }
    }
}
