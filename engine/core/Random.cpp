/*
 * Draws integers and floats from a generator belonging to the current world, to which the static
 * Random calls forward. Equal seeds followed by the same sequence of calls repeat the same
 * results, so adding or removing a draw shifts those after it.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

RandomStream::RandomStream() : generator_(std::random_device{}()) {}

void RandomStream::Reseed() {
    // A new seed source has no effect on the stream until this runs.
    generator_.seed(source_ ? source_() : std::random_device{}());
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the stream does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator_);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float RandomStream::value() {
    // 24 random bits give every float step in [0, 1], both ends included.
    return static_cast<float>(generator_() >> 8) / static_cast<float>((1u << 24) - 1);
}

namespace {
RandomStream& Stream() {
    return World::Current().System<RandomStream>();
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    Stream().InitState(seed);
}
void Random::Reseed() {
    Stream().Reseed();
}
void Random::SetSeedSource(SeedSource source) {
    Stream().SetSeedSource(std::move(source));
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Stream().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Stream().Range(minInclusive, maxInclusive);
}
float Random::value() {
    return Stream().value();
}

}  // namespace engine
