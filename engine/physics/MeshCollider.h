#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshData.h"

namespace engine {

// The triangles of a mesh in the object's local space. Rays hit triangles from the front only
// (see MeshData). The mesh is shared, not copied: many colliders may use one.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshData>& sharedMesh() const { return mesh_; }
    // A mesh whose triangle list is not whole triples of valid vertex indices is refused with an
    // error in the log, and the collider is left without a mesh.
    void SetSharedMesh(std::shared_ptr<const MeshData> mesh);

protected:
    WorldShape BuildShape(const Matrix4x4& toWorld, float maxAbsScale, bool forRays) const override;

private:
    std::shared_ptr<const MeshData> mesh_;
    Bounds localBounds_;
};

}  // namespace engine
