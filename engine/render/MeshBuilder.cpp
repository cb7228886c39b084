/*
 * Turns shapes into triangles that share no vertices. The builder's shapes all end in AddTriangle,
 * which writes position, colour, uv, normal and index together, so the arrays stay the same
 * length. Solids first pass through AddTriangleOutward, which settles the winding from a point
 * inside them. Build hands the collected arrays to a new mesh. The primitives each use a fresh
 * builder, except the quad, which fills a mesh directly and shares its four vertices.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace engine {

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    int base = mesh_.vertexCount();
    for (Vector3 p : {a, b, c}) {
        mesh_.vertices.push_back(transform_.MultiplyPoint3x4(p));
        mesh_.colors.push_back(color_);
        mesh_.uv.push_back(Vector2::zero());
    }
    // Taken from the stored, already transformed corners, so the normal follows rotation and
    // uneven scale without a separate normal matrix.
    Vector3 n = Vector3::Cross(mesh_.vertices[base + 1] - mesh_.vertices[base],
                               mesh_.vertices[base + 2] - mesh_.vertices[base])
                    .normalized();
    for (int i = 0; i < 3; ++i) {
        mesh_.normals.push_back(n);
        mesh_.triangles.push_back(base + i);
    }
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// The cross product points to the front side; if it points towards `inside`, swapping b and c
// reverses the winding. The test uses the points before the transform, so `inside` must be given
// in that same space.
void MeshBuilder::AddTriangleOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    Vector3 centroid = (a + b + c) * (1.0f / 3.0f);
    if (Vector3::Dot(n, centroid - inside) < 0.0f)
        AddTriangle(a, c, b);
    else
        AddTriangle(a, b, c);
}

void MeshBuilder::AddQuadOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
    AddTriangleOutward(a, b, c, inside);
    AddTriangleOutward(a, c, d, inside);
}

void MeshBuilder::AddBox(Vector3 c, Vector3 size) {
    Vector3 h = size * 0.5f;
    Vector3 p[8];
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 (binary 101)
    // is at +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    // Each row runs around its face's edge, as a quad needs, but in either direction: the box
    // centre passed below settles the winding.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        AddQuadOutward(p[f[0]], p[f[1]], p[f[2]], p[f[3]], c);
}

void MeshBuilder::AddCylinder(Vector3 base, float radius, float height, int segments) {
    AddFrustum(base, radius, radius, height, segments);
}

void MeshBuilder::AddFrustum(Vector3 base, float r0, float r1, float height, int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(3, segments);
    Vector3 top = base + Vector3{0, height, 0};
    // Halfway up the axis lies within the solid, so one point serves to orient the sides and both
    // caps.
    Vector3 inside = base + Vector3{0, height * 0.5f, 0};
    auto ring = [&](float r, float y, int i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        return base + Vector3{std::cos(a) * r, y, std::sin(a) * r};
    };
    for (int i = 0; i < segments; ++i) {
        Vector3 b0 = ring(r0, 0, i), b1 = ring(r0, 0, i + 1);
        Vector3 t0 = ring(r1, height, i), t1 = ring(r1, height, i + 1);
        // With a top radius near zero t0 and t1 coincide, so each side becomes one triangle to the
        // apex, and the top cap is left out below. A cylinder of 6 segments gets 6 * (2 + 1 + 1) =
        // 24 triangles.
        if (r1 > 1e-5f)
            AddQuadOutward(b0, t0, t1, b1, inside);
        else
            AddTriangleOutward(b0, top, b1, inside);
        if (r0 > 1e-5f)
            AddTriangleOutward(base, b0, b1, inside);
        if (r1 > 1e-5f)
            AddTriangleOutward(top, t0, t1, inside);
    }
}

void MeshBuilder::AddSphere(Vector3 center, float radius, int detail) {
    // The golden ratio, about 1.618: with it the twelve points below are the corners of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (Vector3& p : v)
        p = p.normalized();
    // Each round splits every triangle into four: 20 faces become 80, 320 and then 1280 at the
    // limit of 3.
    for (int d = 0; d < std::clamp(detail, 0, 3); ++d) {
        // Neighbouring triangles share an edge, so its midpoint is remembered under the sorted
        // index pair and made once: the first round adds 30 points to the 12, one per edge.
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end())
                return it->second;
            // Normalizing pushes the midpoint out from the flat edge onto the unit sphere; without
            // it the subdivided faces would stay in the icosahedron's planes.
            v.push_back(((v[a] + v[b]) * 0.5f).normalized());
            return mid[key] = static_cast<int>(v.size() - 1);
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& tri : f) {
            int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]),
                c = midpoint(tri[2], tri[0]);
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f = std::move(next);
    }
    for (const auto& tri : f)
        AddTriangleOutward(center + v[tri[0]] * radius, center + v[tri[1]] * radius,
                           center + v[tri[2]] * radius, center);
}

// The source's points go through this builder's transform, and its uv and normals are not carried
// over: AddTriangle writes zero uv and a fresh face normal.
void MeshBuilder::Append(const Mesh& mesh, Color tint) {
    Color saved = color_;
    bool hasColors = mesh.colors.size() == mesh.vertices.size();
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= mesh.vertexCount() || b >= mesh.vertexCount() ||
            c >= mesh.vertexCount())
            continue;
        // One colour per face, taken from its first corner; vertex colours count only when there
        // is one for each vertex.
        color_ = (hasColors ? mesh.colors[a] : Color::white()) * tint;
        AddTriangle(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c]);
    }
    color_ = saved;
}

std::unique_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto out = std::make_unique<Mesh>(std::move(name));
    out->vertices = std::move(mesh_.vertices);
    out->normals = std::move(mesh_.normals);
    out->colors = std::move(mesh_.colors);
    out->uv = std::move(mesh_.uv);
    out->triangles = std::move(mesh_.triangles);
    out->MarkModified();
    // Leaves the moved-from arrays definitely empty, so the next triangle's indices start at 0
    // again. Colour and transform carry over to the next mesh.
    mesh_.Clear();
    return out;
}

std::unique_ptr<Mesh> MeshPrimitives::Cube(Vector3 size, Color c) {
    MeshBuilder b;
    b.SetColor(c);
    b.AddBox(Vector3::zero(), size);
    return b.Build("Cube");
}

std::unique_ptr<Mesh> MeshPrimitives::Quad(float size, Color c, bool upright) {
    float h = size * 0.5f;
    auto mesh = std::make_unique<Mesh>("Quad");
    if (upright)
        mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    else
        mesh->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->colors.assign(4, c);
    // Both triangles run clockwise as seen from the front, and share the diagonal from corner 0 to
    // corner 2.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->MarkModified();
    return mesh;
}

std::unique_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments, Color c) {
    MeshBuilder b;
    b.SetColor(c);
    // The base sits half the height below the origin, which centres the cylinder on it.
    b.AddCylinder({0, -height * 0.5f, 0}, radius, height, segments);
    return b.Build("Cylinder");
}

std::unique_ptr<Mesh> MeshPrimitives::Sphere(float radius, int detail, Color c) {
    MeshBuilder b;
    b.SetColor(c);
    b.AddSphere(Vector3::zero(), radius, detail);
    return b.Build("Sphere");
}

}  // namespace engine
