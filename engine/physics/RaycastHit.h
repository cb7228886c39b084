#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // unit, facing the ray's origin
    float distance = 0.0f;
    int triangleIndex = -1;  // mesh colliders: the triangle hit

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
