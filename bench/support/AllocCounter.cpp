/*
 * Replaces the global operator new and delete with versions built on malloc and free, so that each
 * allocation through operator new raises one atomic counter. AllocationCount reads that counter,
 * and TraceAllocations sets the flag and the budget that Trace checks before it writes a call
 * stack to standard error.
 */
#include "bench/support/AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> tracing{false};
std::atomic<long> traceLeft{0};
// backtrace may itself allocate and so come back into Trace through operator new; this flag, one
// per thread, ends that recursion.
thread_local bool inTrace = false;

void Trace() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace)
        return;
    // fetch_sub returns the old value, so a budget of 2 prints for the old values 2 and 1 and
    // returns from 0 down.
    if (traceLeft.fetch_sub(1, std::memory_order_relaxed) <= 0)
        return;
    inTrace = true;
    void* frames[32];
    int depth = ::backtrace(frames, 32);
    static const char kHeader[] = "--- allocation\n";
    (void)!::write(2, kHeader, sizeof kHeader - 1);
    ::backtrace_symbols_fd(frames, depth, 2);
    inTrace = false;
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    // malloc(0) may return null, which operator new would report as bad_alloc, so an empty request
    // takes one byte.
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

namespace benchsupport {
std::uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    static const char* setting = std::getenv("TESSEL_ALLOC_TRACE");
    if (setting == nullptr)
        return;
    // The budget is refilled only when tracing goes from off to on; a setting without a positive
    // number gives 1000 stacks.
    if (on && !tracing.load()) {
        void* warm[1];
        ::backtrace(warm, 1);  // the unwinder loads on its first use: not inside operator new
        long cap = std::strtol(setting, nullptr, 10);
        traceLeft.store(cap > 0 ? cap : 1000);
    }
    tracing.store(on);
}
}  // namespace benchsupport

// Every benchmark program that reads the counter links these replacements.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
