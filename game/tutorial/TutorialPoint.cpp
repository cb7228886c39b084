/*
 * Recomputes the object's position from the target, the camera and the screen size whenever Place
 * runs, so a moving target or camera is followed. With a camera the work is done in its local
 * space, where z is the distance ahead; without one the target's position is shifted directly.
 */
#include "game/tutorial/TutorialPoint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace tessel {

namespace {

constexpr float kReferenceHeight = 1920.0f;

}  // namespace

void TutorialPoint::Place() {
    engine::Transform* camera = viewCamera.get();
    engine::Transform* followed = target.get();
    float pixel = static_cast<float>(engine::Screen::height()) / kReferenceHeight;
    if (camera == nullptr) {
        // On the interface: over the target, moved by the offset.
        if (followed != nullptr) {
            transform()->SetPosition(followed->position() +
                                     engine::Vector3(screenOffset.x, screenOffset.y, 0.0f) * pixel);
        }
        return;
    }
    engine::Vector3 point = followed != nullptr ? followed->position() : worldPoint;
    engine::Vector3 local = camera->InverseTransformPoint(point);
    // A point level with or behind the camera would divide by zero or flip over below, so the
    // object keeps its last position.
    if (local.z <= 0.0f)
        return;
    // Scaling all three coordinates slides the point along its line of sight: (2, 1, 7) at depth
    // 1.75 becomes (0.5, 0.25, 1.75).
    local = local * (depth / local.z);
    if (screenOffset.x != 0.0f || screenOffset.y != 0.0f) {
        const auto* lens = camera->gameObject()->GetComponent<engine::Camera>();
        if (lens != nullptr && engine::Screen::height() > 0) {
            // The size of a screen pixel at the point's depth.
            float halfHeight = depth * std::tan(lens->fieldOfView * 0.5f * 3.14159265f / 180.0f);
            float unit = 2.0f * halfHeight / static_cast<float>(engine::Screen::height());
            local.x += screenOffset.x * pixel * unit;
            local.y += screenOffset.y * pixel * unit;
        }
    }
    transform()->SetPosition(camera->TransformPoint(local));
}

}  // namespace tessel
