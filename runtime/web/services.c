// Browser services of web programs: local storage, the clipboard, HTTP requests, JSON paths and opening addresses.
#include "runtime/web/js_imports.h"
#include "runtime/web/web_runtime.h"

static char const* text_or_empty(char const* text) { return text ? text : ""; }

void irvam_ui_copy_to_clipboard(char const* text) { irvam_js_copy_text(text_or_empty(text)); }

void irvam_ui_local_storage_set(char const* key, char const* value) {
    irvam_js_storage_set(text_or_empty(key), text_or_empty(value));
}

// The script answers with a malloc'd copy, which the program owns.
char* irvam_ui_local_storage_get(char const* key, char const* fallback) {
    char* value = irvam_js_storage_get(text_or_empty(key), text_or_empty(fallback));
    return value ? value : irvam_text_copy(fallback);
}

void irvam_ui_local_storage_remove(char const* key) { irvam_js_storage_remove(text_or_empty(key)); }

int32_t irvam_ui_local_storage_has(char const* key) { return irvam_js_storage_has(text_or_empty(key)); }

void irvam_ui_local_storage_clear(void) { irvam_js_storage_clear(); }

// Returns at once; the reply and its status arrive later as the named texts of the two keys.
void irvam_ui_fetch_advanced(char const* method, char const* url, char const* headers, char const* auth,
                             char const* body, int32_t timeoutMs, char const* responseKey, char const* statusKey) {
    irvam_js_fetch_advanced(text_or_empty(method), text_or_empty(url), text_or_empty(headers), text_or_empty(auth),
                            text_or_empty(body), timeoutMs, text_or_empty(responseKey), text_or_empty(statusKey));
}

char* irvam_json_get(char const* json, char const* path) {
    char* value = irvam_js_json_get(text_or_empty(json), text_or_empty(path));
    return value ? value : irvam_text_copy("");
}

// The script opens only http, https and mailto addresses.
void irvam_open_url(char const* url, int32_t newTab) {
    if (url && *url) irvam_js_open_url(url, newTab);
}
