/*
 * Turns simple plant shapes into triangles in one mesh builder. Each shape first sets the
 * builder's transform through Place, which puts the current frame in front of the shape's own
 * placement, and then adds geometry. Colour and frame are shared state that lasts until changed,
 * so they must be set before the shapes they should affect.
 */
#include "content/PlantSculptor.h"

#include <cmath>

#include "engine/core/Quaternion.h"

namespace content {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The order of the arguments matters: swapping them flips the result, and with it the side a
// leaf's ridge rises on.
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

void PlantSculptor::Ball(Vector3 centre, Vector3 radii, int detail) {
    Place(Matrix4x4::TRS(centre, Quaternion::identity(), radii));
    builder_.AddSphere(Vector3::zero(), 1.0f, detail);
}

void PlantSculptor::Frustum(Vector3 base, Vector3 direction, float baseRadius, float topRadius,
                            float length, int segments) {
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), direction.normalized());
    Place(Matrix4x4::TRS(base, turn, Vector3::one()));
    builder_.AddFrustum(Vector3::zero(), baseRadius, topRadius, length, segments);
}

// Tapers to 80% at b, so the default radius of 0.012 ends at 0.0096.
void PlantSculptor::Stem(Vector3 a, Vector3 b, float radius) {
    Vector3 d = b - a;
    Frustum(a, d, radius, radius * 0.8f, d.magnitude(), 4);
}

void PlantSculptor::Leaf(Vector3 base, Vector3 direction, float length, float width, Vector3 up) {
    // The points below are already in plant space, so this replaces the placement left by the
    // previous shape.
    Place(Matrix4x4::identity());
    Vector3 d = direction.normalized();
    Vector3 side = Cross(d, up).normalized() * (width * 0.5f);
    // A direction parallel to `up` gives a zero cross product; the x axis then supplies the width.
    if (side.magnitude() < 1e-5f)
        side = Vector3{width * 0.5f, 0.0f, 0.0f};
    // Perpendicular to the leaf and on the `up` side: a width of 0.1 raises the midrib by 0.018.
    Vector3 lift = Cross(side, d).normalized() * (width * 0.18f);
    Vector3 tip = base + d * length;
    Vector3 middle = base + d * (length * 0.45f);
    Vector3 left = middle + side;
    Vector3 right = middle - side;
    Vector3 rib = middle + lift;
    // All four triangles wind the same way, with their normals towards the raised side; keep the
    // vertex order.
    builder_.AddTriangle(base, left, rib);
    builder_.AddTriangle(rib, left, tip);
    builder_.AddTriangle(base, rib, right);
    builder_.AddTriangle(rib, tip, right);
}

void PlantSculptor::Blade(Vector3 base, Vector3 tip, float width) {
    Place(Matrix4x4::identity());
    Vector3 d = tip - base;
    Vector3 side = Cross(d, Vector3::up()).normalized() * (width * 0.5f);
    if (side.magnitude() < 1e-5f)
        side = Vector3{width * 0.5f, 0.0f, 0.0f};
    Vector3 bend = base + d * 0.5f + side * 0.4f;
    builder_.AddTriangle(base - side, base + side, bend);
    builder_.AddTriangle(base - side, bend, tip);
}

void PlantSculptor::Box(Vector3 centre, Vector3 size, float yawDegrees) {
    Place(Matrix4x4::TRS(centre, Quaternion::Euler(0.0f, yawDegrees, 0.0f), Vector3::one()));
    builder_.AddBox(Vector3::zero(), size);
}

void PlantSculptor::Mound(float radius, float height) {
    Place(Matrix4x4::identity());
    // Starts slightly below y = 0 so that the rim is sunk into the ground.
    builder_.AddFrustum({0.0f, -0.005f, 0.0f}, radius, radius * 0.45f, height, 7);
}

}  // namespace content
