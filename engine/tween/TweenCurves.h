#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

// The geometry behind path, jump and shake tweens. `fraction` is the eased progress: 0 at the
// start, 1 at the end, and a little beyond either end for curves that overshoot.
struct TweenCurves {
    // Drops repeated neighbouring points and fills `lengths` with the distance along the path
    // at each of `resolution` samples per segment (straight paths use one sample).
    static void BuildPath(PathType type, int resolution, std::vector<Vector3>& points,
                          std::vector<float>& lengths);
    // The point at `fraction` of the path's length: speed along the path is even, and every
    // point of the path is passed exactly.
    static Vector3 PathPoint(PathType type, int resolution, const std::vector<Vector3>& points,
                             const std::vector<float>& lengths, float fraction);

    // A straight move from `start` to `end` with `jumps` hops of height `power` on top.
    static Vector3 JumpPoint(Vector3 start, Vector3 end, float power, int jumps, float fraction);

    // Offsets of a shake: from 0 through `vibrato` swings a second back to 0, each swing
    // turned up to `randomness` degrees off the strength's axis and, with `fadeOut`, smaller
    // than the one before. No axis moves further than its strength.
    static void BuildShake(float duration, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut, std::uint32_t& randomState, std::vector<Vector3>& offsets);
    static Vector3 ShakeOffset(const std::vector<Vector3>& offsets, float fraction);

    // A number in [0, 1) from a small private generator (tweens leave the game's shared
    // random sequence alone).
    static float Random01(std::uint32_t& state);
};

}  // namespace engine
