// The run-time helpers of an in-process run as a shared object, opened from the tool's own bytes by the system's loader.
#include "codegen/shared_helpers.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "runtime/bitcode.h"

namespace {

// The bytes go into an anonymous file of this process alone: no path that
// another user could replace lies between the tool and the loader.
int anonymousFileWithHelpers() {
    int descriptor = memfd_create("irvam_helpers", MFD_CLOEXEC);
    if (descriptor < 0) return -1;
    std::size_t done = 0;
    while (done < kRuntimeSharedObjectSize) {
        ssize_t wrote = write(descriptor, kRuntimeSharedObject + done, kRuntimeSharedObjectSize - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            close(descriptor);
            return -1;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return descriptor;
}

}  // namespace

SharedHelpers::SharedHelpers() {
    int descriptor = anonymousFileWithHelpers();
    if (descriptor < 0) return;
    // Every anonymous file is a new file to the loader, so every run gets
    // helpers of its own. Local: their names never bind anything else.
    std::string const path = "/proc/self/fd/" + std::to_string(descriptor);
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    close(descriptor);
}

SharedHelpers::~SharedHelpers() {
    if (handle_) dlclose(handle_);
}

void* SharedHelpers::address(std::string const& name) const { return handle_ ? dlsym(handle_, name.c_str()) : nullptr; }
