#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace tessel {

// A point the tutorial's hand goes to: it keeps its object on the line from `viewCamera` to its
// target (a transform, or a fixed world point), `depth` units in front of the camera, so that a
// hand moving between such points keeps its size on screen and is drawn over the shop and the
// farm alike. Without a camera it stays right over its target (an element of the interface).
class TutorialPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> viewCamera;
    engine::Ref<engine::Transform> target;
    engine::Vector3 worldPoint;
    float depth = 1.75f;
    // Where the point stands from its target on screen, in pixels of a screen 1920 high
    // (x right, y up), so that a hand on it stands beside the target instead of over it.
    engine::Vector2 screenOffset;
    // How far the hand on this point is turned from pointing straight up, in degrees
    // (counter-clockwise).
    float handRoll = 0.0f;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};

}  // namespace tessel
