#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshData.h"
#include "engine/render/Mesh.h"

namespace engine {

// The triangles of a mesh in the object's local space. Rays hit triangles from the front only
// (see MeshData). The mesh is shared, not copied: many colliders may use one.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshData>& sharedMesh() const { return mesh_; }
    // A mesh whose triangle list is not whole triples of valid vertex indices is refused with an
    // error in the log, and the collider is left without a mesh.
    void SetSharedMesh(std::shared_ptr<const MeshData> mesh);
    // Takes the triangles of a drawing mesh as they are now (set it again after changing the
    // mesh). Colliders given the same unchanged mesh share one copy of its triangles.
    void SetSharedMesh(const Mesh* mesh);
    // The drawing mesh last given, while it exists.
    const Mesh* mesh() const { return sourceMesh_.get(); }

protected:
    WorldShape BuildShape(const Matrix4x4& toWorld, float maxAbsScale, bool forRays) const override;

private:
    std::shared_ptr<const MeshData> mesh_;
    Ref<const Mesh> sourceMesh_;
    Bounds localBounds_;
};

// One world's copies of drawing meshes' triangles, one per mesh while some collider uses it.
// Copies no collider holds any more are dropped as the cache grows.
class MeshTriangleCache : public WorldSystem {
public:
    std::shared_ptr<const MeshData> TrianglesOf(const Mesh& mesh);
    std::size_t size() const { return copies_.size(); }

private:
    static constexpr std::size_t kFirstPrune = 64;
    struct Copy {
        std::weak_ptr<const MeshData> data;
        std::uint64_t version = 0;
    };
    void Prune();

    std::unordered_map<int, Copy> copies_;
    std::size_t pruneAt_ = kFirstPrune;
};

}  // namespace engine
