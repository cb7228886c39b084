/*
 * Remembers the starting rotation of two optional nodes, then turns them to face the main camera.
 * It all happens in Start, so later camera movement does not turn them again.
 */
#include "game/camera/CameraLookAt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace tessel {

namespace {

constexpr float kMinDepth = 3.0f;

}  // namespace

void CameraLookAt::Start() {
    engine::Transform* topNode = top.get();
    engine::Transform* bottomNode = bottom.get();
    if (topNode != nullptr)
        topRotation_ = topNode->rotation();
    if (bottomNode != nullptr)
        bottomRotation_ = bottomNode->rotation();
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return;
    engine::Vector3 eye = camera->transform()->position();
    // The gap is measured along z only: with this object at z 10, a camera at z 7 leaves both
    // nodes alone, and one at z 6 turns them.
    if (transform()->position().z - eye.z <= kMinDepth)
        return;
    if (topNode != nullptr) {
        engine::Vector3 look = (eye - topNode->position()).normalized();
        engine::Vector3 angles = engine::Quaternion::LookRotation(look).eulerAngles();
        topNode->SetEulerAngles({angles.x, angles.y, 0.0f});
    }
    if (bottomNode != nullptr) {
        engine::Vector3 look = (eye - bottomNode->position()).normalized();
        engine::Vector3 angles = engine::Quaternion::LookRotation(look).eulerAngles();
        // Pitch is dropped so that this node stays upright.
        bottomNode->SetEulerAngles({0.0f, angles.y, 0.0f});
    }
}

}  // namespace tessel
