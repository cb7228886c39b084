#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The one shared random generator. Reseed draws a fresh seed from the seed source, which
// tests and `--seed` can replace to make runs repeatable.
struct Random {
    using SeedSource = std::function<std::uint32_t()>;

    static void InitState(std::uint32_t seed);
    static void Reseed();
    // Replaces where Reseed takes its seeds; an empty source restores the unpredictable one.
    static void SetSeedSource(SeedSource source);

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
};

}  // namespace engine
