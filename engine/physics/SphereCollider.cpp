/*
 * Holds a sphere's local centre and radius, calls ShapeChanged after either is set, and builds its
 * world shape from both.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

WorldShape SphereCollider::BuildShape(const Matrix4x4& toWorld, float maxAbsScale, bool) const {
    return geometry::MakeSphere(toWorld, maxAbsScale, center_, radius_);
}

}  // namespace engine
