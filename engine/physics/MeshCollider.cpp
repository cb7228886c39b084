#include "engine/physics/MeshCollider.h"

#include <string>
#include <unordered_map>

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

// One copy of each drawing mesh's triangles, while some collider uses it.
std::shared_ptr<const MeshData> TrianglesOf(const Mesh& mesh) {
    struct Copy {
        std::weak_ptr<const MeshData> data;
        std::uint64_t version = 0;
    };
    static std::unordered_map<int, Copy> copies;
    Copy& copy = copies[mesh.GetInstanceID()];
    if (auto data = copy.data.lock(); data && copy.version == mesh.version())
        return data;
    auto data = std::make_shared<MeshData>();
    data->vertices = mesh.vertices;
    data->triangles = mesh.triangles;
    copy.data = data;
    copy.version = mesh.version();
    return data;
}

}  // namespace

void MeshCollider::SetSharedMesh(const Mesh* mesh) {
    SetSharedMesh(mesh != nullptr ? TrianglesOf(*mesh) : nullptr);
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
