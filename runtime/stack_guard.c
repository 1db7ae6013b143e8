// The stack guard: recursion that exhausts the stack ends with the coded error and status 1, the output printed so far kept.
//
// The fault of an exhausted stack is caught on a stack of its own. It is told
// from other faults by where it hit: just beside the stack pointer of the
// faulting code. Any other fault ends the program as before.
#define _GNU_SOURCE  // REG_RSP
#include "runtime/runtime.h"

uint64_t __tamil_stack_limit;

#ifdef __wasm__
// A page has no signals: the browser itself ends a run that exhausts its stack.
void __tamil_guard_stack(char const* line) { (void)line; }
#else
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <ucontext.h>
#include <unistd.h>

enum { kGuardStackBytes = 1 << 16, kNearStackPointer = 1 << 16 };

static char guardStack[kGuardStackBytes];
static char const* overflowLine = "";  // the generated code's coded error line

static int hit_beside_stack_pointer(siginfo_t const* info, void const* context) {
    ucontext_t const* state = context;
    uintptr_t pointer = (uintptr_t)state->uc_mcontext.gregs[REG_RSP];
    uintptr_t hit = (uintptr_t)info->si_addr;
    return hit < pointer ? pointer - hit < kNearStackPointer : hit - pointer < kNearStackPointer;
}

static void on_fault(int signal_number, siginfo_t* info, void* context) {
    if (!hit_beside_stack_pointer(info, context)) {
        signal(signal_number, SIG_DFL);  // the fault happens again and ends the program as it would have
        return;
    }
    fflush(stdout);  // what the program printed before, even when its output is a pipe or a file
    ssize_t written = write(STDOUT_FILENO, overflowLine, strlen(overflowLine));
    written = write(STDOUT_FILENO, "\n", 1);
    (void)written;
    _exit(1);
}

void __tamil_guard_stack(char const* line) {
    overflowLine = line;
    stack_t spare;
    memset(&spare, 0, sizeof spare);
    spare.ss_sp = guardStack;
    spare.ss_size = sizeof guardStack;
    if (sigaltstack(&spare, NULL) != 0) return;
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, NULL);
}
#endif
