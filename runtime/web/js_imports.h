// The browser functions the C half calls: each is an "env" import that the browser script provides by this name.
#ifndef IRVAM_WEB_JS_IMPORTS_H
#define IRVAM_WEB_JS_IMPORTS_H

#include <stdint.h>

#include "runtime/web/frame_facts.h"

#define IRVAM_JS_IMPORT(name) __attribute__((import_module("env"), import_name(#name))) name

// The script's "env" functions, as the interface description has them.
#define IRVAM_WEB_SCRIPT_IMPORT(result, name, params) result IRVAM_JS_IMPORT(name) params;
#include "runtime/web/web_interface.def"

#endif
