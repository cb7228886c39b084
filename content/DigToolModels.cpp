#include "content/DigToolModels.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace content {
namespace DigToolModels {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

constexpr Color kHandle{0.78f, 0.52f, 0.30f};
constexpr Color kGrip{0.86f, 0.28f, 0.24f};
constexpr Color kSteel{0.80f, 0.84f, 0.90f};
constexpr Color kSteelDark{0.52f, 0.57f, 0.66f};
constexpr Color kCollar{0.98f, 0.78f, 0.26f};
constexpr Color kPlate{0.99f, 0.93f, 0.74f};
constexpr Color kRim{0.93f, 0.60f, 0.22f};
constexpr Color kRimDark{0.74f, 0.42f, 0.16f};
constexpr Color kBadge{0.93f, 0.22f, 0.30f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f};

// Everything after this faces -z: the builder's upright shapes are turned a quarter about x.
Matrix4x4 FacingCamera(Vector3 at) {
    return Matrix4x4::TRS(at, Quaternion::Euler({-90.0f, 0.0f, 0.0f}), Vector3::one());
}

// One arm of the pick's head: a tapered bar from the collar out to a point, bending downwards.
void AddPickArm(MeshBuilder& b, float side) {
    const int segments = 4;
    const float length = 0.5f;
    for (int i = 0; i < segments; ++i) {
        float t0 = static_cast<float>(i) / segments;
        float t1 = static_cast<float>(i + 1) / segments;
        auto at = [&](float t) { return Vector3{side * length * t, -0.20f * t * t, 0.0f}; };
        Vector3 a = at(t0), c = at(t1);
        float h0 = 0.10f * (1.0f - t0) + 0.018f, h1 = 0.10f * (1.0f - t1) + 0.018f;
        float d0 = 0.07f * (1.0f - 0.6f * t0), d1 = 0.07f * (1.0f - 0.6f * t1);
        Vector3 centre = (a + c) * 0.5f;
        b.SetColor(i == segments - 1 ? kSteelDark : kSteel);
        Vector3 q[8] = {a + Vector3{0, h0, -d0}, a + Vector3{0, -h0, -d0}, c + Vector3{0, -h1, -d1},
                        c + Vector3{0, h1, -d1}, a + Vector3{0, h0, d0},   a + Vector3{0, -h0, d0},
                        c + Vector3{0, -h1, d1}, c + Vector3{0, h1, d1}};
        b.AddQuadOutward(q[0], q[1], q[2], q[3], centre);
        b.AddQuadOutward(q[4], q[5], q[6], q[7], centre);
        b.AddQuadOutward(q[0], q[3], q[7], q[4], centre);
        b.AddQuadOutward(q[1], q[2], q[6], q[5], centre);
        if (i == segments - 1)
            b.AddQuadOutward(q[3], q[2], q[6], q[7], centre);
    }
}

}  // namespace

std::unique_ptr<engine::Mesh> Pickaxe() {
    MeshBuilder b;
    // The handle, with a red grip wrapped round its end.
    b.SetColor(kHandle);
    b.AddBox({0.0f, -kHandleLength * 0.5f, 0.0f}, {0.085f, kHandleLength, 0.085f});
    b.SetColor(kGrip);
    b.AddBox({0.0f, -kHandleLength + 0.13f, 0.0f}, {0.11f, 0.24f, 0.11f});
    // The head: a collar over the handle's top and two curved arms.
    b.SetColor(kCollar);
    b.AddBox({0.0f, 0.0f, 0.0f}, {0.16f, 0.2f, 0.16f});
    AddPickArm(b, 1.0f);
    AddPickArm(b, -1.0f);
    return b.Build("Pickaxe");
}

std::unique_ptr<engine::Mesh> ButtonPlate() {
    // A thick orange rim with a darker underside, the cream face set just in front of it.
    MeshBuilder b;
    b.SetTransform(FacingCamera({0.0f, -0.02f, 0.04f}));
    b.SetColor(kRimDark);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.5f, 0.04f, 24);
    b.SetTransform(FacingCamera({0.0f, 0.0f, 0.0f}));
    b.SetColor(kRim);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.48f, 0.05f, 24);
    b.SetTransform(FacingCamera({0.0f, 0.0f, -0.05f}));
    b.SetColor(kPlate);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.40f, 0.012f, 24);
    return b.Build("DigButtonPlate");
}

std::unique_ptr<engine::Mesh> AdBadge() {
    MeshBuilder b;
    b.SetTransform(FacingCamera({0.0f, 0.0f, 0.0f}));
    b.SetColor(kBadge);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.5f, 0.05f, 16);
    b.SetTransform(Matrix4x4::identity());
    b.SetColor(kWhite);
    const float r = 0.24f;
    b.AddTriangle({-r * 0.5f, r, -0.06f}, {r, 0.0f, -0.06f}, {-r * 0.5f, -r, -0.06f});
    return b.Build("DigAdBadge");
}

}  // namespace DigToolModels
}  // namespace content
