#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;

// Pans its object (a camera) by finger drag: the ground point under the fingers stays under them.
// After the fingers lift the camera glides on and slows down; it never leaves `bounds` when
// `useBounds` is set. Switching the component off stops panning and gliding at once; switched
// on during a drag it pans from that moment, without a jump.
class TouchCamera : public Behaviour {
public:
    // The ground dragged: the plane through planeNormal * planeHeight.
    Vector3 planeNormal = Vector3::up();
    float planeHeight = 0.0f;
    // 1 keeps the ground under the finger; more pans faster.
    float dragSensitivity = 1.0f;
    bool inertia = true;
    // How fast the glide dies down, per second (the speed falls by e every 1 / damping s).
    float inertiaDamping = 4.0f;
    bool useBounds = false;
    Bounds bounds;  // where the camera's position may go
    // Fingers that went down on the interface do not pan.
    bool ignoreStartedOverUI = true;
    // The camera whose rays map the drag; this object's camera when unset.
    Camera* camera = nullptr;

    Vector3 velocity() const { return velocity_; }
    void StopGlide() { velocity_ = Vector3::zero(); }

    void Update() override;
    void OnDisable() override { StopGlide(); }

private:
    bool GroundPoint(const Camera& cam, Vector2 screen, Vector3* point) const;
    void Clamp();

    Vector3 velocity_;
};

}  // namespace engine
