/*
 * Stores a local box, calls ShapeChanged whenever it is set, and builds the world shape from the
 * given matrix.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

WorldShape BoxCollider::BuildShape(const Matrix4x4& toWorld, float, bool) const {
    return geometry::MakeBox(toWorld, center_, size_);
}

}  // namespace engine
