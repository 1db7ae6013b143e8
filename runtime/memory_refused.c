// Value memory the system refuses: the program ends with the coded out-of-memory line and status 1, its output kept.
//
// Most code that asks for a block tests for null and raises the coded error
// where a try block can catch it. Some does not (a structure's instance, the
// argument list): once the system has refused memory, a fault on the lowest
// addresses, where nothing is ever mapped, is such code writing through the
// null block, and ends the program the same way instead of as a crash.
#include <stdio.h>
#include <unistd.h>

#include "runtime/runtime.h"

// Set once the system refused the value memory address space or pages.
static int memoryRefused;

// The lowest 64 KB are never mapped (the system's smallest mapping address).
enum { kNeverMapped = 1 << 16 };

void tamil_note_memory_refused(void) { memoryRefused = 1; }

int tamil_fault_from_refused_memory(void const* address) {
    return memoryRefused && (uintptr_t)address < kNeverMapped;
}

void tamil_end_out_of_memory(void) {
    static char const line[] = TAMIL_OUT_OF_MEMORY_LINE "\n";
    fflush(stdout);  // what the program printed before, even when its output is a pipe or a file
    ssize_t written = write(STDOUT_FILENO, line, sizeof line - 1);
    (void)written;
    _exit(1);
}
