#pragma once

#include <cstddef>

// Asking for memory ahead of its use, for walks over many objects that the rest of a frame has
// pushed out of the caches. The helpers are always put in line: a function of prefetches alone
// reads to the compiler as one without effects, and its calls would be dropped.
#if defined(__GNUC__) || defined(__clang__)
#define TESSEL_PREFETCH_INLINE inline __attribute__((always_inline))
#else
#define TESSEL_PREFETCH_INLINE inline
#endif

namespace engine {

// The cache lines of `bytes` bytes from `p` (nothing for a null pointer).
TESSEL_PREFETCH_INLINE void PrefetchBytes(const void* p, std::size_t bytes) {
#if defined(__GNUC__) || defined(__clang__)
    if (p == nullptr || bytes == 0)
        return;
    const char* at = static_cast<const char*>(p);
    for (std::size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(at + offset);
    __builtin_prefetch(at + bytes - 1);
#else
    (void)p;
    (void)bytes;
#endif
}

// The lines of an object.
template <class T>
TESSEL_PREFETCH_INLINE void PrefetchObject(const T* p) {
    PrefetchBytes(p, sizeof(T));
}

}  // namespace engine
