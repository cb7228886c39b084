#pragma once

#include <cstdint>

namespace benchsupport {

// Heap allocations made through the global operator new since the program started.
std::uint64_t AllocationCount();

// Starts (true) or stops printing the call stack of every allocation to standard error. Only
// when the environment has TESSEL_ALLOC_TRACE set; its number, if any, caps the stacks printed.
void TraceAllocations(bool on);

// Counts allocations made in its lifetime; use around the measured loop body. With
// TESSEL_ALLOC_TRACE set it prints the stack of each one, to find what allocates a frame
// (`addr2line -Cfe PROGRAM OFFSET` names the frames).
class AllocScope {
public:
    AllocScope() : start_(AllocationCount()) { TraceAllocations(true); }
    ~AllocScope() { TraceAllocations(false); }
    AllocScope(const AllocScope&) = delete;
    AllocScope& operator=(const AllocScope&) = delete;
    std::uint64_t count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace benchsupport
