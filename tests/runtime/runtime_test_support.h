// Helpers shared by the run-time helper tests: a pointer as a dynamic word, and a registered text.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/runtime.h"

namespace runtime_test {

inline int64_t word(void const* pointer) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)); }

// A heap copy of the bytes, entered in the registry as a text.
inline char* text(const char* bytes) {
    char* copy = strdup(bytes);
    __tamil_dynamic_from_pointer(copy);
    return copy;
}

}  // namespace runtime_test
