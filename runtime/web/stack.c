// The stack helpers the web link exports: the stack pointer global read and moved for the browser script.
#include <stdint.h>

#include "runtime/runtime.h"

// With --stack-first the stack lies below the data and grows down from its base.
static uintptr_t g_stackBase;
static uintptr_t g_stackEnd;
enum { kStackBytes = 65536 };  // the link's "-z stack-size"
// Room kept below the limit for what a function at the limit still calls
// (the C library's formatting, the error report and exit).
enum { kGuardBytes = 8192 };

uintptr_t emscripten_stack_get_current(void) {
    uintptr_t pointer;
    __asm__ volatile(".globaltype __stack_pointer, i32\n\tglobal.get __stack_pointer\n\tlocal.set %0" : "=r"(pointer));
    return pointer;
}

void _emscripten_stack_restore(uintptr_t pointer) {
    __asm__ volatile(".globaltype __stack_pointer, i32\n\tlocal.get %0\n\tglobal.set __stack_pointer" ::"r"(pointer));
}

// Room on the stack for the script's arguments, 16-byte aligned as the C stack is.
uintptr_t _emscripten_stack_alloc(uintptr_t size) {
    uintptr_t const pointer = (emscripten_stack_get_current() - size) & ~(uintptr_t)15;
    _emscripten_stack_restore(pointer);
    return pointer;
}

void emscripten_stack_init(void) {
    g_stackBase = emscripten_stack_get_current();
    g_stackEnd = g_stackBase > kStackBytes ? g_stackBase - kStackBytes : 0;
    __tamil_stack_limit = (uint64_t)g_stackEnd + kGuardBytes;
}

uintptr_t emscripten_stack_get_base(void) {
    if (!g_stackBase) emscripten_stack_init();
    return g_stackBase;
}

uintptr_t emscripten_stack_get_end(void) {
    if (!g_stackBase) emscripten_stack_init();
    return g_stackEnd;
}

uintptr_t emscripten_stack_get_free(void) { return emscripten_stack_get_current() - emscripten_stack_get_end(); }
