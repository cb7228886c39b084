#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content {

// Shapes plants are made of, in the flat low-poly look: balls, stems, cones, folded leaves and
// blades, each in the current colour, placed in the plant's own frame (y up, the front of the
// plant towards -z, where the camera is).
class PlantSculptor {
public:
    void SetColor(engine::Color c) { builder_.SetColor(c); }
    // The plain look for plants seen from afar: every shape with as few faces as still shows
    // it (a ball of eight, a speck of six, a stem of two crossed faces, a three-sided prism or
    // cone, a leaf of two, a sepal or a blade of one), and the plants
    // themselves draw fewer of their repeated parts (looks ask lowDetail()).
    void SetLowDetail(bool low) { lowDetail_ = low; }
    bool lowDetail() const { return lowDetail_; }
    // `full` repeated parts in the full look, `low` in the plain one.
    int Count(int full, int low) const { return lowDetail_ ? low : full; }
    // Everything added afterwards is placed through `frame` (for a smaller or shifted crop).
    void SetFrame(const engine::Matrix4x4& frame) { frame_ = frame; }
    const engine::Matrix4x4& frame() const { return frame_; }

    // A faceted ball of three radii.
    void Ball(engine::Vector3 centre, engine::Vector3 radii, int detail = 1);
    void Ball(engine::Vector3 centre, float radius, int detail = 1) {
        Ball(centre, {radius, radius, radius}, detail);
    }
    // A cone or frustum from `base` along `direction`.
    void Frustum(engine::Vector3 base, engine::Vector3 direction, float baseRadius, float topRadius,
                 float length, int segments = 6);
    // A thin stalk from a to b.
    void Stem(engine::Vector3 a, engine::Vector3 b, float radius = 0.012f);
    // A leaf folded along its midrib, from `base` along `direction`; it lies across `up`.
    void Leaf(engine::Vector3 base, engine::Vector3 direction, float length, float width,
              engine::Vector3 up = {0.0f, 1.0f, 0.0f});
    // A long pointed blade of grass from `base` to `tip`.
    void Blade(engine::Vector3 base, engine::Vector3 tip, float width);
    // A berry of the plain look: a four-sided double pyramid round the upright axis through
    // `centre`, `radius` across, its tip `above` over the middle and `below` under it.
    void Berry(engine::Vector3 centre, float radius, float above, float below);
    // A box turned about the y axis.
    void Box(engine::Vector3 centre, engine::Vector3 size, float yawDegrees = 0.0f);
    // A low dome of earth the plant grows from.
    void Mound(float radius, float height);

    int triangleCount() const { return builder_.triangleCount(); }
    // Leaves, blades and open-bottomed stems are seen from both sides.
    std::unique_ptr<engine::Mesh> Build(std::string name) {
        auto mesh = builder_.Build(std::move(name));
        mesh->SetDoubleSided(true);
        return mesh;
    }

private:
    // How much the frame enlarges what is added.
    float FrameScale() const;
    void Place(const engine::Matrix4x4& local) { builder_.SetTransform(frame_ * local); }

    // An open-bottomed prism or cone of `segments` sides, standing on the origin along +y.
    void PlainFrustum(float baseRadius, float topRadius, float length, int segments);

    engine::MeshBuilder builder_;
    engine::Matrix4x4 frame_;
    bool lowDetail_ = false;
};

}  // namespace content
