#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Mesh;
class Sprite;
class Transform;
}  // namespace engine

namespace content {
namespace TutorialHand {

// A white cartoon glove pointing up with its index finger, the fingertip at the origin, facing
// -z; about two units tall.
std::unique_ptr<engine::Mesh> HandMesh();

// The hand's animator on `hand`, moving its child "Visual": "HandHold" presses in, "HandRelease"
// lifts back, "HandClick" taps again and again. `pressed` is where the press moves the visual,
// in its parent's units.
void AddHandAnimator(engine::GameObject* hand, engine::Vector3 pressed);

// The same glove painted as a picture for the interface.
engine::Sprite* HandSprite();

}  // namespace TutorialHand
}  // namespace content
