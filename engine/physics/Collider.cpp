/*
 * Links a collider to the physics world and caches its world-space shape. Enabling registers it,
 * and later changes are reported through physics_ while that is set. The shape itself is rebuilt
 * lazily, when worldShape() is next asked for it, so several changes in a row cost one rebuild.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
float MaxAbs(Vector3 v) {
    return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
}
}  // namespace

Transform* RaycastHit::transform() const {
    return collider != nullptr ? collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    changedSinceStep_ = true;
    if (physics_ != nullptr)
        physics_->Changed(this);
}

void Collider::PlacementChanged() {
    if (physics_ != nullptr)
        physics_->Changed(this);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    changedSinceStep_ = true;
    if (physics_ != nullptr)
        physics_->Changed(this);
}

// The version catches transform changes, the dirty flag those of the collider itself, which leave
// the version alone. The reference points at the cache, so a later rebuild changes what it shows.
const WorldShape& Collider::worldShape() const {
    const Transform* t = transform();
    unsigned long long v = t->version();
    if (shapeDirty_ || v != shapeVersion_) {
        shape_ = BuildShape(t->localToWorldMatrix(), MaxAbs(t->lossyScale()), true);
        shapeVersion_ = v;
        shapeDirty_ = false;
    }
    return shape_;
}

// Builds for a given pose without touching the cache, and passes forRays as false.
WorldShape Collider::ShapeAt(Vector3 position, Quaternion rotation, Vector3 scale) const {
    return BuildShape(Matrix4x4::TRS(position, rotation, scale), MaxAbs(scale), false);
}

Bounds Collider::bounds() const {
    return worldShape().bounds;
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    ShapeRayHit h;
    // A unit direction has squared length 1 and a zero one 0, so 0.5 separates them despite
    // rounding.
    if (ray.direction.sqrMagnitude() < 0.5f)
        return false;
    // The result goes to h first, so a miss leaves the caller's hit untouched.
    if (!geometry::Raycast(worldShape(), ray, maxDistance, h))
        return false;
    hit.collider = const_cast<Collider*>(this);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.triangleIndex = h.triangleIndex;
    return true;
}

void Collider::OnEnable() {
    if (World* world = World::CurrentOrNull())
        world->System<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    if (World* world = World::CurrentOrNull()) {
        if (PhysicsWorld* physics = world->FindSystem<PhysicsWorld>())
            physics->Remove(this);
    }
}

}  // namespace engine
