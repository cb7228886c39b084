#include "bench/support/ColdCaches.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace benchsupport {

void EvictCaches() {
    // Larger than the last-level cache of any machine the benchmarks run on.
    constexpr std::size_t kBytes = std::size_t{96} << 20;
    static std::vector<std::uint8_t> block(kBytes);
    static std::uint8_t round = 0;
    ++round;
    for (std::size_t i = 0; i < block.size(); i += 64)
        block[i] = static_cast<std::uint8_t>(block[i] + round);
}

}  // namespace benchsupport
