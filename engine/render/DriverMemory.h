#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// While one lives, memory the graphics driver allocates on this thread is left out of leak
// reports: Mesa keeps (and at exit drops without freeing) caches that are not ours to free.
// Scopes hold SDL and GL calls only, so that our own allocations are always checked.
// Does nothing outside sanitizer builds.
class DriverMemoryScope {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverMemoryScope() {
        __lsan_disable();
    }
    ~DriverMemoryScope() {
        __lsan_enable();
    }
#else
    // Not trivial, so that a scope variable is not an unused one.
    DriverMemoryScope() {}
    ~DriverMemoryScope() {}
#endif
    DriverMemoryScope(const DriverMemoryScope&) = delete;
    DriverMemoryScope& operator=(const DriverMemoryScope&) = delete;
};

}  // namespace engine
