/*
 * Keeps the values derived from a mesh's public arrays in step with them. Clear and Clone finish
 * through MarkModified, which recomputes the bounds and raises the version, while
 * RecalculateNormals touches neither, since the positions stay put. Direct edits of the arrays
 * change none of this until one of these methods runs.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    MarkModified();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount() || b >= vertexCount() ||
            c >= vertexCount())
            continue;
        // Clockwise winding seen from outside in a left-handed frame.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Added at full length, which is twice the triangle's area, so larger faces weigh more in
        // a shared vertex's normal.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = n.normalized();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        // There is no first vertex to start from, so the box goes back to its default.
        bounds_ = Bounds{};
        return;
    }
    Vector3 lo = vertices[0];
    Vector3 hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::MarkModified() {
    RecalculateBounds();
    ++version_;
}

std::unique_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_unique<Mesh>(name());
    copy->vertices = vertices;
    copy->normals = normals;
    copy->colors = colors;
    copy->uv = uv;
    copy->triangles = triangles;
    copy->doubleSided_ = doubleSided_;
    copy->MarkModified();
    return copy;
}

}  // namespace engine
