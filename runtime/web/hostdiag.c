// The diagnostics reporter of the web runtime: a failure of the runtime itself, or a program's run-time error, written to the browser console.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "runtime/web/web_runtime.h"

// The script shows the standard error output as console errors.
void irvam_web_report_failure(char const* what) {
    int const cause = errno;
    if (cause) {
        fprintf(stderr, "🚨 இர்வம் வலை இயக்கம்: %s (%s)\n", what, strerror(cause));
    } else {
        fprintf(stderr, "🚨 இர்வம் வலை இயக்கம்: %s\n", what);
    }
    fflush(stderr);
}

// A run-time error the program did not catch (its coded text): one error line,
// as the console program prints it; the generated code then ends the program.
void irvam_web_report_error(char const* caught) {
    fprintf(stderr, "🚨 %s\n", caught ? caught : "");
    fflush(stderr);
}
