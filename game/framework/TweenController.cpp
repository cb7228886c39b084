/*
 * Turns the component's settings into an endless tween on its own transform. SetMovement settles
 * the delay, builds the tween for the chosen motion, moves it to the fixed step through
 * OnPhysicsStep and tags it with the component's instance id. KillTweens finds the motion again by
 * that id. SetMovement does not stop a motion already running, so call KillTweens before starting
 * another.
 */
#include "game/framework/TweenController.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Velmora {

namespace {

// Every loop runs on the physics step by real time, so a paused or slowed game does not change
// the decorations' pace.
engine::Tween& OnPhysicsStep(engine::Tween& tween) {
    return tween.SetUpdate(engine::TweenUpdate::Fixed, true);
}

}  // namespace

engine::Vector3 TweenController::AxisVector(RotationAxis axis) {
    switch (axis) {
        case RotationAxis::X:
            return engine::Vector3::right();
        case RotationAxis::Y:
            return engine::Vector3::up();
        case RotationAxis::Z:
            return engine::Vector3::forward();
    }
    return engine::Vector3::up();
}

engine::Vector3 TweenController::DirectionVector(MovementDirection direction) {
    // The magnitude picks the axis and the sign its direction: Left is -2, hence right() times -1.
    int value = static_cast<int>(direction);
    float sign = value < 0 ? -1.0f : 1.0f;
    switch (value < 0 ? -value : value) {
        case 1:
            return engine::Vector3::up() * sign;
        case 2:
            return engine::Vector3::right() * sign;
        default:
            return engine::Vector3::forward() * sign;
    }
}

void TweenController::SetMovement() {
    // Overwrites the delay field, so each call draws a new one.
    if (randomDelay)
        delay = engine::Random::Range(randomDelayLimits.x, randomDelayLimits.y);
    engine::Transform* t = transform();
    int id = GetInstanceID();
    switch (type) {
        case MovementType::BasicMovement: {
            engine::Vector3 direction = DirectionVector(movementDirection);
            // Starts one range back so that the run of twice the range is centred on the original
            // place. Without a parent, at x = 0 with range 3 and direction Right, it moves between
            // -3 and 3 instead of 0 and 6. Each further call shifts the start again.
            if (symmetrical)
                t->SetPosition(t->position() - direction * movementRange);
            engine::Tween move =
                engine::Tweens::LocalMove(t, direction * (2.0f * movementRange), tweenTime);
            OnPhysicsStep(move.SetRelative().SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo))
                .SetDelay(delay)
                .SetId(id);
            break;
        }
        case MovementType::Circular: {
            // rotationSpeed is the angle added per loop, not per second: 30 with a tweenTime of 2
            // averages 15 degrees a second. Incremental loops carry on from the angle reached.
            engine::Tween spin =
                engine::Tweens::LocalRotate(t, AxisVector(rotationAxis) * rotationSpeed, tweenTime,
                                            engine::RotateMode::LocalAxisAdd);
            OnPhysicsStep(spin.SetEase(ease).SetLoops(-1, engine::LoopType::Incremental))
                .SetDelay(delay)
                .SetId(id);
            break;
        }
        case MovementType::Oscillation: {
            engine::Vector3 axis = AxisVector(rotationAxis);
            // The opening move covers half a swing, from rest to maxDegree, and so gets half the
            // time. With 45 degrees and one second, it turns 45 degrees in 0.5 s, then 90 in each
            // full second.
            engine::Tween first =
                engine::Tweens::LocalRotate(t, axis * maxDegree, tweenTime * 0.5f);
            OnPhysicsStep(first).SetDelay(delay).SetId(id).OnComplete([this, t, axis, id] {
                // Built only once the first tween has ended, so that it starts from maxDegree. It
                // takes no delay of its own but carries the same id, which lets KillTweens reach
                // it too.
                engine::Tween swing = engine::Tweens::LocalRotate(t, axis * -maxDegree, tweenTime);
                OnPhysicsStep(swing.SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo)).SetId(id);
            });
            break;
        }
        case MovementType::Slice: {
            // Swings to one side only, between the starting rotation and maxDegree.
            engine::Tween slice =
                engine::Tweens::LocalRotate(t, AxisVector(rotationAxis) * maxDegree, tweenTime);
            OnPhysicsStep(slice.SetEase(ease, 1.0f).SetLoops(-1, engine::LoopType::Yoyo))
                .SetDelay(delay)
                .SetId(id);
            break;
        }
    }
}

void TweenController::SetDelayTime(float seconds) {
    // Needed because SetMovement would otherwise replace the fixed delay with a random one. A
    // motion already started is not affected.
    randomDelay = false;
    delay = seconds;
}

void TweenController::KillTweens() {
    engine::Tweens::Kill(GetInstanceID());
}

}  // namespace Velmora
