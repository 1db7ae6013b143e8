// The run-time helpers of an in-process run as a shared object, opened from the tool's own bytes by the system's loader.
#pragma once

#include <string>

class SharedHelpers {
public:
    // A fresh copy of the helpers (their own state, apart from every other
    // copy), placed and bound by the system's loader. Not opened when the
    // system cannot: no anonymous file or no loader for it.
    SharedHelpers();
    ~SharedHelpers();
    SharedHelpers(SharedHelpers const&) = delete;
    SharedHelpers& operator=(SharedHelpers const&) = delete;

    bool opened() const { return handle_ != nullptr; }
    // The address of a helper of that name; null when there is none.
    void* address(std::string const& name) const;

private:
    void* handle_ = nullptr;
};
