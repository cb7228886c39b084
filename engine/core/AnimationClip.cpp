/*
 * Works out a track's value at a given time, and carries values to and from a transform, with the
 * property choosing the getter or setter. Sampling touches no transform; the caller decides where
 * the value goes.
 */
#include "engine/core/AnimationClip.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 AnimationTrack::Sample(float time) const {
    if (keys.empty())
        return Vector3::zero();
    if (time <= keys.front().time)
        return keys.front().value;
    // Relies on ascending times: the first key not before `time` ends the segment. Where two keys
    // share a time, exactly that time gives the first one's value and a later time starts from the
    // second.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& to = keys[i];
        if (time > to.time)
            continue;
        const AnimationKey& from = keys[i - 1];
        float span = to.time - from.time;
        // With keys at 1 and 3 seconds, a time of 1.5 gives t = 0.25, which smoothing turns into
        // 0.15625.
        float t = span > 0.0f ? (time - from.time) / span : 1.0f;
        if (smooth)
            t = t * t * (3.0f - 2.0f * t);
        return Vector3::LerpUnclamped(from.value, to.value, t);
    }
    return keys.back().value;
}

Vector3 AnimationTrack::Read(const Transform& transform, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return transform.localPosition();
        case AnimatedProperty::LocalEulerAngles:
            return transform.localEulerAngles();
        case AnimatedProperty::LocalScale:
            return transform.localScale();
    }
    return Vector3::zero();
}

void AnimationTrack::Write(Transform& transform, AnimatedProperty property, Vector3 value) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            transform.SetLocalPosition(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            transform.SetLocalEulerAngles(value);
            break;
        case AnimatedProperty::LocalScale:
            transform.SetLocalScale(value);
            break;
    }
}

}  // namespace engine
