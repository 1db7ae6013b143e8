// The stack guard: recursion that exhausts the stack ends with the coded error and status 1, the output printed so far kept.
//
// The fault of an exhausted stack is caught on a stack of its own. It is told
// from other faults by where it hit: just beside the stack pointer of the
// faulting code. A fault through the null block after value memory was refused
// ends with the out-of-memory line (memory_refused.c); any other fault ends
// the program as before.
#define _GNU_SOURCE  // REG_RSP
#include "runtime/runtime.h"

uint64_t __tamil_stack_limit;
// Program functions entered and not yet left, as a call through a door of the
// generated code reads it (codegen/call_depth.cpp).
int64_t __tamil_call_depth;

#ifdef __wasm__
// A page has no signals: the browser itself ends a run that exhausts its stack.
void __tamil_guard_stack(char const* line) { (void)line; }
// A page has one stack, the browser's: the program runs on it.
int __tamil_run_program(int (*body)(int, char**), int argc, char** argv) { return body(argc, argv); }
#else
#include <pthread.h>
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
    if (tamil_fault_from_refused_memory(info->si_addr)) tamil_end_out_of_memory();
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

// ---- The program's own stack ----
// The program runs on a thread whose stack holds the deepest recursion the
// generated code allows (its call-depth limit) with room to spare, the same
// whether it runs inside the tool or as an executable: the depth a program
// reaches does not depend on how it was started. Only touched pages cost memory.
enum { kProgramStackBytes = 1 << 30 };

struct ProgramRun {
    int (*body)(int, char**);
    int argc;
    char** argv;
    int result;
};

static void* run_body(void* given) {
    struct ProgramRun* run = given;
    // The guard puts its own signal stack on this thread; the thread's own is
    // given back when it ends, so whoever set it (a sanitizer) finds it again.
    stack_t own;
    int saved = sigaltstack(NULL, &own) == 0;
    run->result = run->body(run->argc, run->argv);
    if (saved) sigaltstack(&own, NULL);
    return NULL;
}

int __tamil_run_program(int (*body)(int, char**), int argc, char** argv) {
    struct ProgramRun run = {body, argc, argv, 0};
    pthread_attr_t attributes;
    pthread_t thread;
    int started = pthread_attr_init(&attributes) == 0 &&
                  pthread_attr_setstacksize(&attributes, kProgramStackBytes) == 0 &&
                  pthread_create(&thread, &attributes, run_body, &run) == 0;
    pthread_attr_destroy(&attributes);
    // Under a limit on address space the program runs where it is: the
    // stack guard still ends too deep a recursion with the coded error.
    if (!started) return body(argc, argv);
    pthread_join(thread, NULL);
    return run.result;
}
#endif
