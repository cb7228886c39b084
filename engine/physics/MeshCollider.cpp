#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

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

void MeshCollider::SetSharedMesh(std::shared_ptr<const MeshData> mesh) {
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
    ShapeChanged();
}

WorldShape MeshCollider::BuildShape(const Matrix4x4& toWorld, float, bool forRays) const {
    if (!mesh_ || mesh_->triangles.empty()) {
        WorldShape none;
        none.bounds.center = toWorld.MultiplyPoint3x4(Vector3::zero());
        return none;
    }
    return geometry::MakeMesh(toWorld, mesh_.get(), localBounds_, forRays);
}

}  // namespace engine
