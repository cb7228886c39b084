#include "content/PlantSculptor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"

namespace content {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// In the plain look, balls at least this big (mean radius, in the plant's own units: a bush,
// a big fruit) stay icosahedra, and balls at least a fifth of a cell are fruit.
constexpr float kRoundBallRadius = 0.15f;
constexpr float kFruitRadius = 0.09f;
// Balls smaller than this (a seed, a bud) are specks of a pixel or two.
constexpr float kSpeckRadius = 0.06f;
// In the plain look a frustum whose top is this much narrower than its foot is drawn as a cone.
constexpr float kConeTop = 0.35f;
// And one thinner than this is a stalk, drawn as one.
constexpr float kStalkRadius = 0.04f;
// And a leaf shorter than this (a sepal, a sunflower's leaf: a few pixels) is one pointed face.
constexpr float kSmallLeaf = 0.2f;

// The order of the arguments matters: swapping them flips the result, and with it the side a
// leaf's ridge rises on.
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

float PlantSculptor::FrameScale() const {
    const engine::Matrix4x4& f = frame_;
    return std::max({Vector3(f.m[0][0], f.m[0][1], f.m[0][2]).magnitude(),
                     Vector3(f.m[1][0], f.m[1][1], f.m[1][2]).magnitude(),
                     Vector3(f.m[2][0], f.m[2][1], f.m[2][2]).magnitude()});
}

void PlantSculptor::Ball(Vector3 centre, Vector3 radii, int detail) {
    Place(Matrix4x4::TRS(centre, Quaternion::identity(), radii));
    // From afar a big ball keeps the twenty faces it needs to look round; a fruit of a few
    // pixels is round enough with twelve, a smaller ball (a seed, an ear of wheat) with eight
    // and a speck with six.
    const float size = (radii.x + radii.y + radii.z) / 3.0f * FrameScale();
    if (!lowDetail_ || size >= kRoundBallRadius) {
        builder_.AddSphere(Vector3::zero(), 1.0f, lowDetail_ ? 0 : detail);
        return;
    }
    // A double pyramid round the upright axis, turned a little so that no edge faces the
    // camera square on.
    const int sides = size >= kFruitRadius ? 6 : (size >= kSpeckRadius ? 4 : 3);
    constexpr float kTau = 6.2831853f;
    const Vector3 top{0, 1, 0}, bottom{0, -1, 0};
    for (int i = 0; i < sides; ++i) {
        float a0 = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        float a1 = kTau * (static_cast<float>(i) + 1.5f) / static_cast<float>(sides);
        Vector3 r0{std::cos(a0), 0.0f, std::sin(a0)};
        Vector3 r1{std::cos(a1), 0.0f, std::sin(a1)};
        builder_.AddTriangleOutward(top, r0, r1, Vector3::zero());
        builder_.AddTriangleOutward(bottom, r0, r1, Vector3::zero());
    }
}

void PlantSculptor::PlainFrustum(float baseRadius, float topRadius, float length, int segments) {
    constexpr float kTau = 6.2831853f;
    const Vector3 inside{0.0f, length * 0.5f, 0.0f};
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 b0{std::cos(a0) * baseRadius, 0.0f, std::sin(a0) * baseRadius};
        Vector3 b1{std::cos(a1) * baseRadius, 0.0f, std::sin(a1) * baseRadius};
        Vector3 t0{std::cos(a0) * topRadius, length, std::sin(a0) * topRadius};
        Vector3 t1{std::cos(a1) * topRadius, length, std::sin(a1) * topRadius};
        if (topRadius <= 0.0f) {
            builder_.AddTriangleOutward(b0, b1, Vector3{0.0f, length, 0.0f}, inside);
            continue;
        }
        builder_.AddQuadOutward(b0, b1, t1, t0, inside);
    }
    if (topRadius > 0.0f) {
        const Vector3 below{0.0f, length - 1.0f, 0.0f};
        for (int i = 1; i + 1 < segments; ++i) {
            auto at = [&](int k) {
                float a = kTau * static_cast<float>(k) / static_cast<float>(segments);
                return Vector3{std::cos(a) * topRadius, length, std::sin(a) * topRadius};
            };
            builder_.AddTriangleOutward(at(0), at(i), at(i + 1), below);
        }
    }
}

void PlantSculptor::Frustum(Vector3 base, Vector3 direction, float baseRadius, float topRadius,
                            float length, int segments) {
    if (lowDetail_ && baseRadius * FrameScale() < kStalkRadius) {
        Stem(base, base + direction.normalized() * length, baseRadius);
        return;
    }
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), direction.normalized());
    Place(Matrix4x4::TRS(base, turn, Vector3::one()));
    if (lowDetail_)
        PlainFrustum(baseRadius, topRadius < baseRadius * kConeTop ? 0.0f : topRadius, length, 3);
    else
        builder_.AddFrustum(Vector3::zero(), baseRadius, topRadius, length, segments);
}

void PlantSculptor::Stem(Vector3 a, Vector3 b, float radius) {
    Vector3 d = b - a;
    if (lowDetail_) {
        // Two slim faces crossed along the stalk: thin from any side.
        Place(Matrix4x4::identity());
        Vector3 along = d.normalized();
        Vector3 first = Cross(along, std::fabs(along.y) > 0.9f ? Vector3{1, 0, 0} : Vector3::up());
        first = first.normalized() * radius;
        Vector3 second = Cross(along, first).normalized() * radius;
        for (Vector3 side : {first, second})
            builder_.AddTriangle(a - side, a + side, b);
        return;
    }
    Frustum(a, d, radius, radius * 0.8f, d.magnitude(), 4);
}

void PlantSculptor::Leaf(Vector3 base, Vector3 direction, float length, float width, Vector3 up) {
    Place(Matrix4x4::identity());
    Vector3 d = direction.normalized();
    Vector3 side = Cross(d, up).normalized() * (width * 0.5f);
    if (side.magnitude() < 1e-5f)
        side = Vector3{width * 0.5f, 0.0f, 0.0f};
    Vector3 lift = Cross(side, d).normalized() * (width * 0.18f);
    Vector3 tip = base + d * length;
    Vector3 middle = base + d * (length * 0.45f);
    Vector3 left = middle + side;
    Vector3 right = middle - side;
    Vector3 rib = middle + lift;
    if (lowDetail_) {
        if (length * FrameScale() < kSmallLeaf) {
            builder_.AddTriangle(base - side * 0.7f, base + side * 0.7f, tip);
            return;
        }
        builder_.AddTriangle(base, left, tip);
        builder_.AddTriangle(base, tip, right);
        return;
    }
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
    if (lowDetail_) {
        builder_.AddTriangle(base - side, base + side, tip);
        return;
    }
    builder_.AddTriangle(base - side, base + side, bend);
    builder_.AddTriangle(base - side, bend, tip);
}

void PlantSculptor::Berry(Vector3 centre, float radius, float above, float below) {
    Place(Matrix4x4::Translate(centre));
    const float c = 0.7071f * radius;
    const Vector3 ring[4] = {{c, 0, c}, {-c, 0, c}, {-c, 0, -c}, {c, 0, -c}};
    const Vector3 top{0, above, 0}, bottom{0, -below, 0};
    for (int i = 0; i < 4; ++i) {
        builder_.AddTriangleOutward(top, ring[i], ring[(i + 1) % 4], Vector3::zero());
        builder_.AddTriangleOutward(bottom, ring[i], ring[(i + 1) % 4], Vector3::zero());
    }
}

void PlantSculptor::Box(Vector3 centre, Vector3 size, float yawDegrees) {
    Place(Matrix4x4::TRS(centre, Quaternion::Euler(0.0f, yawDegrees, 0.0f), Vector3::one()));
    builder_.AddBox(Vector3::zero(), size);
}

void PlantSculptor::Mound(float radius, float height) {
    if (lowDetail_) {
        // A low four-sided pyramid: from above, as round as the dome.
        Place(Matrix4x4::Translate({0.0f, -0.005f, 0.0f}));
        PlainFrustum(radius, 0.0f, height, 4);
        return;
    }
    Place(Matrix4x4::identity());
    builder_.AddFrustum({0.0f, -0.005f, 0.0f}, radius, radius * 0.45f, height, 7);
}

}  // namespace content
