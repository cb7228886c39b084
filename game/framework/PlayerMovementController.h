#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace Velmora {

class PlayerMovementSettings;

// Drives its body forward while play runs and steers it sideways by the drag of the first
// finger, as seen through the scene's orthographic camera; the key T switches a faster pace.
class PlayerMovementController : public engine::Behaviour {
public:
    PlayerMovementSettings* settings = nullptr;
    engine::Ref<engine::Camera> orthoCamera;
    engine::Ref<engine::Rigidbody> body;
    engine::Vector3 firstPos;
    engine::Vector3 mousePos;
    engine::Vector3 diff;
    bool fastMode = false;
    float fastModeSpeedMultiplier = 3.0f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadTouch();
};

}  // namespace Velmora
