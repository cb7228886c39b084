#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace Velmora {

enum class MovementType { BasicMovement = 0, Circular = 1, Oscillation = 2, Slice = 3 };
enum class RotationAxis { X = 0, Y = 1, Z = 2 };
// The sign is the direction along the axis: 1 y, 2 x, 3 z.
enum class MovementDirection { Up = 1, Down = -1, Right = 2, Left = -2, Forth = 3, Back = -3 };

// An endless motion that a decoration plays on its own from the moment it starts: back and
// forth along an axis, a steady spin, a swing either side, or a swing out and back. It runs on
// the physics step, whatever the game's time scale.
class TweenController : public engine::Behaviour {
public:
    MovementType type = MovementType::Circular;
    engine::Ease ease = engine::Ease::Linear;
    float tweenTime = 1.0f;
    bool randomDelay = false;
    float delay = 0.0f;
    engine::Vector2 randomDelayLimits;
    float rotationSpeed = 30.0f;
    RotationAxis rotationAxis = RotationAxis::Y;
    MovementDirection movementDirection = MovementDirection::Right;
    float movementRange = 0.0f;
    bool symmetrical = false;
    float maxDegree = 45.0f;

    void Start() override { SetMovement(); }

    // Picks the delay (random within the limits when asked) and starts the motion.
    void SetMovement();
    // A fixed delay from now on.
    void SetDelayTime(float seconds);
    // Stops the motion where it is.
    void KillTweens();

    // The unit vector of an axis, and of a direction (with its sign).
    static engine::Vector3 AxisVector(RotationAxis axis);
    static engine::Vector3 DirectionVector(MovementDirection direction);
};

}  // namespace Velmora
