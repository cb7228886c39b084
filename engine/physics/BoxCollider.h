#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box given by its centre and size in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    void SetCenter(Vector3 center);
    void SetSize(Vector3 size);

protected:
    WorldShape BuildShape(const Matrix4x4& toWorld, float maxAbsScale, bool forRays) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
