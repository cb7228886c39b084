#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Triangle geometry. The arrays are public so that builders, colliders and tests read and write
// them directly; after changing them call MarkModified() so that drawing picks up the change.
// `colors` and `uv`, when present, have one entry per vertex; `normals` are kept for colliders
// and tools (drawing shades every triangle flat from its own plane).
class Mesh : public Object {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle, clockwise seen from outside

    Mesh() = default;
    explicit Mesh(std::string name) { SetName(std::move(name)); }

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    void Clear();
    // Face normals averaged per vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Bumps the version and refreshes the bounds.
    void MarkModified();
    std::uint64_t version() const { return version_; }

    // A deep copy (new instance id).
    std::unique_ptr<Mesh> Clone() const;

    // A plainer look of the same thing in far fewer faces, drawn in its place by cameras that
    // ask for it (Camera::lowDetailLooks: a field of crops seen from afar). It must outlive
    // this mesh; nullptr draws this mesh everywhere.
    void SetLowDetail(const Mesh* lowDetail) { lowDetail_ = lowDetail; }
    const Mesh* lowDetail() const { return lowDetail_; }

    // A closed shape shows only its outside: drawing leaves out the faces turned away from the
    // camera (the far half of every solid), which costs nothing to look at. An open shape (a
    // leaf, a petal, a blade of grass) is seen from both sides and is marked double-sided.
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }
    bool doubleSided() const { return doubleSided_; }

private:
    const Mesh* lowDetail_ = nullptr;
    bool doubleSided_ = false;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
