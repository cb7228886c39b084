#pragma once

#include <cstdint>

#include "engine/tween/TweenSystem.h"

namespace engine {

// How a tween record turns its start, target and eased progress into a value, by kind.
struct TweenValues {
    // Reads the current value and fixes start and target (relative, from, path points, shake).
    static void Start(TweenRecord& r, std::uint32_t& randomState);
    // The value at eased progress `eased` (0 start, 1 target) into four floats.
    static void Evaluate(const TweenRecord& r, float eased, float* out);
    // Moves start and target on by one loop, for incremental loops.
    static void Increment(TweenRecord& r);
    // Meaningful floats in the value of a plain (non-rotation) kind.
    static int Components(TweenValueKind kind);
};

}  // namespace engine
