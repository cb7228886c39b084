#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/MeshData.h"

namespace engine {

enum class ShapeKind { None, Box, Sphere, Mesh };

// A collider's volume placed in the world. Boxes are a centre and three half-extent vectors
// (orthogonal unless a parent's non-uniform scale shears them); meshes keep their placement
// matrix and read their triangles from the shared mesh data.
struct WorldShape {
    ShapeKind kind = ShapeKind::None;
    Bounds bounds;
    Vector3 center;
    Vector3 axes[3];
    Vector3 unitAxes[3];  // boxes: axes[i] = unitAxes[i] * halfLengths[i]
    float halfLengths[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    const MeshData* mesh = nullptr;
    Bounds meshLocalBounds;
    Matrix4x4 toWorld;
    Matrix4x4 toLocal;  // meshes only, for rays
    bool mirrored = false;
};

struct ShapeRayHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    int triangleIndex = -1;
};

namespace geometry {

WorldShape MakeBox(const Matrix4x4& toWorld, Vector3 center, Vector3 size);
WorldShape MakeSphere(const Matrix4x4& toWorld, float maxAbsScale, Vector3 center, float radius);
// `localBounds` must enclose the mesh's vertices; `withInverse` prepares the shape for rays.
WorldShape MakeMesh(const Matrix4x4& toWorld, const MeshData* mesh, const Bounds& localBounds,
                    bool withInverse);

// Closest front hit within maxDistance; a ray starting inside a box or sphere misses it.
bool Raycast(const WorldShape& shape, const Ray& ray, float maxDistance, ShapeRayHit& hit);
bool Overlap(const WorldShape& a, const WorldShape& b);

// The smallest width of the shape, and up to eight points whose motion bounds the motion of
// every point of it.
float Thickness(const WorldShape& shape);
int ProbePoints(const WorldShape& shape, Vector3 out[8]);

}  // namespace geometry
}  // namespace engine
