#pragma once

#include <cstdint>

namespace benchsupport {

// Heap allocations made through the global operator new since the program started.
std::uint64_t AllocationCount();

// Counts allocations made in its lifetime; use around the measured loop body.
class AllocScope {
public:
    AllocScope() : start_(AllocationCount()) {}
    std::uint64_t count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace benchsupport
