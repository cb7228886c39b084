#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

// Builds low-poly meshes in code. Every triangle gets its own three vertices in the current
// colour (flat look, one colour per face), placed through the current transform. Triangles run
// clockwise seen from outside (the engine's front side); the solid shapes orient their faces
// outwards from their own centre by themselves.
class MeshBuilder {
public:
    MeshBuilder() = default;

    void SetColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    // Applied to every point added after it (identity to start with).
    void SetTransform(const Matrix4x4& m) { transform_ = m; }
    const Matrix4x4& transform() const { return transform_; }

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // a, b, c, d in order around the quad.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    // Same, flipped where needed so that the front faces away from `inside`.
    void AddTriangleOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside);
    void AddQuadOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside);

    void AddBox(Vector3 center, Vector3 size);
    // An upright prism with `segments` sides (6 gives a hexagonal prism) standing on `base`.
    void AddCylinder(Vector3 base, float radius, float height, int segments);
    // Like a cylinder with a different top radius (0 for a cone).
    void AddFrustum(Vector3 base, float bottomRadius, float topRadius, float height, int segments);
    // A faceted ball: an icosahedron subdivided `detail` times (0..3).
    void AddSphere(Vector3 center, float radius, int detail = 1);
    // Copies another mesh's triangles (its vertex colours times `tint`).
    void Append(const Mesh& mesh, Color tint = Color::white());

    int triangleCount() const { return static_cast<int>(mesh_.triangles.size() / 3); }
    // The mesh built so far (the builder starts empty again).
    std::unique_ptr<Mesh> Build(std::string name = "Mesh");

private:
    Mesh mesh_;
    Color color_ = Color::white();
    Matrix4x4 transform_;
};

// Ready-made shapes, one colour each.
struct MeshPrimitives {
    static std::unique_ptr<Mesh> Cube(Vector3 size = Vector3::one(), Color c = Color::white());
    // A flat square in the x-z plane facing up, or in the x-y plane facing -z (towards a camera
    // that looks along +z) when `upright`.
    static std::unique_ptr<Mesh> Quad(float size = 1.0f, Color c = Color::white(),
                                      bool upright = false);
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f,
                                          int segments = 12, Color c = Color::white());
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int detail = 1,
                                        Color c = Color::white());
};

}  // namespace engine
