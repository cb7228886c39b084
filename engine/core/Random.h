#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "engine/core/WorldSystem.h"

namespace engine {

// One world's random stream: an unpredictable seed until told otherwise. Reseed draws a fresh
// seed from the seed source, which tests and `--seed` can replace to make runs repeatable.
class RandomStream : public WorldSystem {
public:
    using SeedSource = std::function<std::uint32_t()>;

    RandomStream();

    void InitState(std::uint32_t seed) { generator_.seed(seed); }
    void Reseed();
    // Replaces where Reseed takes its seeds; an empty source restores the unpredictable one.
    void SetSeedSource(SeedSource source) { source_ = std::move(source); }

    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float value();

private:
    std::mt19937 generator_;
    SeedSource source_;
};

// The current world's random stream.
struct Random {
    using SeedSource = RandomStream::SeedSource;

    static void InitState(std::uint32_t seed);
    static void Reseed();
    static void SetSeedSource(SeedSource source);

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
};

}  // namespace engine
