/*
 * Validates and measures the triangles a mesh collider uses, and shares copies of drawing meshes
 * between colliders. Given a drawing mesh, SetSharedMesh gets its copy from the world's
 * MeshTriangleCache and passes it to the other overload, which checks it, computes the local box
 * and marks the shape as changed. BuildShape later places that data in the world.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

bool Valid(const MeshData& mesh) {
    if (mesh.triangles.size() % 3 != 0)
        return false;
    int n = static_cast<int>(mesh.vertices.size());
    for (int i : mesh.triangles) {
        if (i < 0 || i >= n)
            return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const MeshData> MeshTriangleCache::TrianglesOf(const Mesh& mesh) {
    // A new mesh gets an empty entry here, whose weak pointer cannot lock, so it takes the same
    // path as a changed mesh.
    Copy& copy = copies_[mesh.GetInstanceID()];
    if (auto data = copy.data.lock(); data && copy.version == mesh.version())
        return data;
    auto data = std::make_shared<MeshData>();
    data->vertices = mesh.vertices;
    data->triangles = mesh.triangles;
    copy.data = data;
    copy.version = mesh.version();
    // The local data pointer still owns the new copy, so pruning cannot drop its entry.
    if (copies_.size() >= pruneAt_)
        Prune();
    return data;
}

void MeshTriangleCache::Prune() {
    std::erase_if(copies_, [](const auto& entry) { return entry.second.data.expired(); });
    // Pruning again only once the cache has doubled keeps the cost per lookup constant.
    pruneAt_ = std::max<std::size_t>(kFirstPrune, copies_.size() * 2);
}

void MeshCollider::SetSharedMesh(const Mesh* mesh) {
    SetSharedMesh(mesh != nullptr ? World::Current().System<MeshTriangleCache>().TrianglesOf(*mesh)
                                  : nullptr);
    // Must follow the call, which clears sourceMesh_. A refused mesh leaves it null.
    sourceMesh_ = mesh_ ? mesh : nullptr;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const MeshData> mesh) {
    sourceMesh_.reset();
    if (mesh && !Valid(*mesh)) {
        Debug::LogError("mesh collider on \"" +
                        (gameObject() ? gameObject()->name() : std::string()) +
                        "\": the triangle list does not index the mesh's vertices; mesh ignored");
        mesh.reset();
    }
    mesh_ = std::move(mesh);
    localBounds_ = Bounds();
    if (mesh_ && !mesh_->vertices.empty()) {
        Vector3 lo = mesh_->vertices[0], hi = lo;
        for (const Vector3& v : mesh_->vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        localBounds_.SetMinMax(lo, hi);
    }
    // Without this the cached shape would go on pointing at the previous mesh.
    ShapeChanged();
}

WorldShape MeshCollider::BuildShape(const Matrix4x4& toWorld, float, bool forRays) const {
    // A shape of kind None is missed by every ray and overlaps nothing.
    if (!mesh_ || mesh_->triangles.empty()) {
        WorldShape none;
        none.bounds.center = toWorld.MultiplyPoint3x4(Vector3::zero());
        return none;
    }
    return geometry::MakeMesh(toWorld, mesh_.get(), localBounds_, forRays);
}

}  // namespace engine
