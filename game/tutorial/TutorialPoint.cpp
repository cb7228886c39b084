/*
 * Recomputes the position at start and in every late update, so the object follows a moving target
 * or camera.
 */
#include "game/tutorial/TutorialPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tessel {

void TutorialPoint::Place() {
    engine::Transform* camera = viewCamera.get();
    engine::Transform* followed = target.get();
    if (camera == nullptr) {
        // On the interface: right over the target.
        if (followed != nullptr)
            transform()->SetPosition(followed->position());
        return;
    }
    engine::Vector3 point = followed != nullptr ? followed->position() : worldPoint;
    engine::Vector3 local = camera->InverseTransformPoint(point);
    // At or behind the camera plane the division below has no usable result, so the last position
    // stays.
    if (local.z <= 0.0f)
        return;
    // Scaling keeps the point on its line of sight: with depth 1.75, local (2, 1, 7) becomes (0.5,
    // 0.25, 1.75).
    transform()->SetPosition(camera->TransformPoint(local * (depth / local.z)));
}

}  // namespace tessel
