#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Transform;

// What a track moves: a transform's local position, local rotation (Euler angles, degrees) or
// local scale.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationKey {
    float time = 0.0f;  // seconds from the start of the clip
    Vector3 value;
};

// One property of one transform over time: the animated object itself (empty path) or a
// descendant named by a path such as "Body/Arm". Between keys the value eases in and out
// (smooth) or runs straight (linear); before the first key and after the last it holds.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // by ascending time
    bool smooth = true;

    Vector3 Sample(float time) const;
    static Vector3 Read(const Transform& transform, AnimatedProperty property);
    static void Write(Transform& transform, AnimatedProperty property, Vector3 value);
};

// A named motion of `length` seconds made of tracks; it plays once and holds its end, or loops.
struct AnimationClip {
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine
