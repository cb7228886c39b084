#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere given by its centre in the object's local space and its radius, scaled by the
// largest axis of the object's scale (a sphere stays a sphere).
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(Vector3 center);
    void SetRadius(float radius);

protected:
    WorldShape BuildShape(const Matrix4x4& toWorld, float maxAbsScale, bool forRays) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
