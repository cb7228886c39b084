/*
 * Builds the decoration meshes in code and keeps them as assets. Register runs the builders of the
 * model table one after another, each on a fresh MeshBuilder, and stores the results with two
 * materials under FOLDER. Mesh, Material and CloudMaterial later load them back by the same names,
 * so Register has to come first. Inside a builder the colour and transform are running state: they
 * apply to the shapes added after them, which is why a builder that sets a transform puts identity
 * back.
 */
#include "content/DecorationModels.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "content/FacingFaces.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace palette {
constexpr Color kWhite{0.98f, 0.97f, 0.93f};
constexpr Color kCoral{0.96f, 0.42f, 0.36f};
constexpr Color kSunYellow{1.0f, 0.80f, 0.28f};
constexpr Color kOcean{0.20f, 0.52f, 0.86f};
constexpr Color kWood{0.62f, 0.40f, 0.25f};
constexpr Color kDarkWood{0.45f, 0.29f, 0.19f};
constexpr Color kLeaf{0.36f, 0.74f, 0.31f};
constexpr Color kLeafLight{0.55f, 0.84f, 0.36f};
constexpr Color kPine{0.20f, 0.55f, 0.34f};
constexpr Color kPalm{0.42f, 0.78f, 0.30f};
constexpr Color kRock{0.64f, 0.66f, 0.70f};
constexpr Color kWingTip{0.36f, 0.38f, 0.44f};
constexpr Color kBeak{1.0f, 0.62f, 0.18f};
}  // namespace palette

// A both-sided flat triangle (sails, flags, wings).
void AddCard(MeshBuilder& b, Vector3 p, Vector3 q, Vector3 r) {
    // The second triangle swaps two corners and so winds the other way; with one alone the card
    // would vanish from behind wherever back faces are culled.
    b.AddTriangle(p, q, r);
    b.AddTriangle(p, r, q);
}

// A hull stretched along z: a tapered octagonal tub with a gunwale stripe and a wooden deck.
void AddHull(MeshBuilder& b, Color body, Color rim, float length) {
    // Stretches the round tub into a boat: radius 0.30 becomes 0.66 along z for a length of 2.2.
    // This replaces the builder's transform, and identity is back at the end, so the mast and
    // cabin added by the callers keep their true proportions.
    b.SetTransform(Matrix4x4::Scale({1.0f, 1.0f, length}));
    b.SetColor(body);
    b.AddFrustum({0, -0.12f, 0}, 0.16f, 0.30f, 0.24f, 8);
    b.SetColor(rim);
    b.AddFrustum({0, 0.10f, 0}, 0.30f, 0.31f, 0.05f, 8);
    b.SetColor(palette::kWood);
    b.AddCylinder({0, 0.15f, 0}, 0.26f, 0.012f, 8);
    b.SetTransform(Matrix4x4::identity());
}

void BuildSailboat(MeshBuilder& b) {
    AddHull(b, palette::kWhite, palette::kOcean, 2.2f);
    b.SetColor(palette::kWood);
    b.AddCylinder({0, 0.1f, 0.05f}, 0.03f, 1.15f, 6);
    b.SetColor(palette::kCoral);
    AddCard(b, {0, 1.25f, 0.05f}, {0, 1.13f, 0.05f}, {0, 1.19f, -0.18f});  // pennant
}

// The sails are a model of their own, in the hull's coordinates, so that a node can swing them
// while the hull keeps its own motion.
void BuildSail(MeshBuilder& b) {
    b.SetColor(palette::kWhite);
    AddCard(b, {0, 0.22f, 0.09f}, {0, 1.10f, 0.09f}, {0, 0.22f, 0.62f});
    b.SetColor(palette::kSunYellow);
    AddCard(b, {0, 0.24f, 0.0f}, {0, 0.95f, 0.0f}, {0, 0.24f, -0.50f});
}

void BuildFishingBoat(MeshBuilder& b) {
    AddHull(b, palette::kCoral, palette::kWhite, 2.0f);
    b.SetColor(palette::kWhite);
    b.AddBox({0, 0.30f, -0.12f}, {0.34f, 0.30f, 0.36f});  // wheelhouse
    b.SetColor(palette::kOcean);
    b.AddBox({0, 0.48f, -0.12f}, {0.40f, 0.06f, 0.44f});  // roof
    b.SetColor(palette::kSunYellow);
    // The band is 0.02 thick about z = 0.07, so it starts at the cabin's front, -0.12 + 0.18 =
    // 0.06. Its face therefore stands off the wall instead of sharing the wall's plane, which
    // would flicker.
    b.AddBox({0, 0.32f, 0.07f}, {0.30f, 0.10f, 0.02f});  // window band
    b.SetColor(palette::kWood);
    b.AddCylinder({0, 0.51f, -0.18f}, 0.025f, 0.45f, 5);
}

void BuildRoundTree(MeshBuilder& b) {
    b.SetColor(palette::kDarkWood);
    b.AddCylinder({0, 0, 0}, 0.08f, 0.45f, 6);
    b.SetColor(palette::kLeaf);
    b.AddSphere({0, 0.72f, 0}, 0.38f, 0);
    b.SetColor(palette::kLeafLight);
    b.AddSphere({0.16f, 0.86f, -0.12f}, 0.22f, 0);
}

void BuildPineTree(MeshBuilder& b) {
    b.SetColor(palette::kDarkWood);
    b.AddCylinder({0, 0, 0}, 0.07f, 0.30f, 6);
    b.SetColor(palette::kPine);
    // The cones close to a point, and the next one up starts below that point to hide it: the
    // tiers span 0.25 to 0.80, 0.55 to 1.05 and 0.84 to 1.26.
    b.AddFrustum({0, 0.25f, 0}, 0.40f, 0.0f, 0.55f, 7);
    b.AddFrustum({0, 0.55f, 0}, 0.31f, 0.0f, 0.50f, 7);
    b.AddFrustum({0, 0.84f, 0}, 0.22f, 0.0f, 0.42f, 7);
}

void BuildPalmTree(MeshBuilder& b) {
    // A trunk of short drums leaning a little further at each step.
    b.SetColor(palette::kWood);
    Vector3 base{0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        b.SetColor(i % 2 == 0 ? palette::kWood : palette::kDarkWood);
        // The top of a drum matches the foot of the next: 0.07 for i = 0, and 0.075 - 0.005 = 0.07
        // for i = 1.
        b.AddFrustum(base, 0.075f - i * 0.005f, 0.07f - i * 0.005f, 0.2f, 6);
        // Rising 0.18 for a drum 0.2 tall makes the drums overlap, which closes the gaps between
        // them. After the loop base is the crown, (0.18, 1.08, 0), from which the fronds and
        // coconuts hang.
        base = base + Vector3{0.012f * i, 0.18f, 0};
    }
    // Six drooping fronds from the crown.
    b.SetColor(palette::kPalm);
    for (int i = 0; i < 6; ++i) {
        float yaw = 60.0f * i + 15.0f;
        b.SetTransform(Matrix4x4::TRS(base, Quaternion::Euler(0, yaw, 0), Vector3::one()));
        AddCard(b, {0, 0.02f, -0.07f}, {0, 0.02f, 0.07f}, {0.55f, -0.16f, 0});
        AddCard(b, {0, 0.02f, 0.0f}, {0.30f, 0.05f, 0.09f}, {0.55f, -0.16f, 0});
    }
    b.SetTransform(Matrix4x4::identity());
    b.SetColor(palette::kDarkWood);
    b.AddSphere(base + Vector3{0.05f, -0.04f, 0.04f}, 0.05f, 0);  // coconuts
    b.AddSphere(base + Vector3{-0.04f, -0.05f, -0.03f}, 0.05f, 0);
}

// Drawn unlit: white puffs on top, a soft blue-white underside, no dark shading. The puffs
// overlap: a face that lies inside another puff never shows and is left out.
void BuildCloud(MeshBuilder& b) {
    struct Puff {
        // Given before squashing, which scales the centre too: the flat base at y = -0.55 ends up
        // at -0.55 * 0.25 = -0.1375.
        Vector3 centre;
        float radius;
        Vector3 squash;
        Color colour;
    };
    const Vector3 round{1.0f, 0.7f, 0.8f};
    const Vector3 flat{1.0f, 0.25f, 0.8f};
    const Color shade{0.90f, 0.94f, 0.99f};
    const Color white{1.0f, 1.0f, 1.0f};
    const Puff puffs[] = {{{0, 0, 0}, 0.6f, round, shade},
                          {{0.7f, -0.1f, 0.1f}, 0.45f, round, shade},
                          {{-0.7f, -0.12f, -0.05f}, 0.42f, round, shade},
                          {{0.3f, 0.3f, -0.05f}, 0.42f, round, white},
                          {{-0.3f, 0.25f, 0.1f}, 0.38f, round, white},
                          {{0, -0.55f, 0}, 0.7f, flat, Color(0.82f, 0.88f, 0.96f)}};  // flat base
    // Inside puff `j`'s faceted ball: within the radius its flat faces keep from the centre.
    auto inside = [&](Vector3 p, const Puff& j) {
        // Undoes the puff's own squash first, so that the test is against a plain ball and can use
        // one radius.
        Vector3 q{p.x / j.squash.x, p.y / j.squash.y, p.z / j.squash.z};
        return (q - j.centre).magnitude() < j.radius * 0.93f;
    };
    b.SetTransform(Matrix4x4::identity());
    for (const Puff& puff : puffs) {
        // A scratch builder turns the puff into finished triangles, already squashed, that can be
        // tested before they are copied. The target builder stays at identity, or the squash would
        // be applied twice.
        MeshBuilder one;
        one.SetColor(puff.colour);
        one.SetTransform(Matrix4x4::Scale(puff.squash));
        one.AddSphere(puff.centre, puff.radius, 1);
        std::unique_ptr<engine::Mesh> mesh = one.Build();
        b.SetColor(puff.colour);
        for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
            Vector3 corner[3];
            for (int k = 0; k < 3; ++k)
                corner[k] = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t + k])];
            bool hidden = false;
            for (const Puff& other : puffs) {
                // All three corners must lie in the same other puff. A ball has no hollows, so the
                // whole face is then inside it; with the corners in different puffs, part of the
                // face could still show.
                if (&other != &puff && inside(corner[0], other) && inside(corner[1], other) &&
                    inside(corner[2], other))
                    hidden = true;
            }
            if (!hidden)
                b.AddTriangle(corner[0], corner[1], corner[2]);
        }
    }
    b.SetTransform(Matrix4x4::identity());
}

void BuildGull(MeshBuilder& b) {
    b.SetColor(palette::kWhite);
    b.SetTransform(Matrix4x4::Scale({0.55f, 0.5f, 1.3f}));
    b.AddSphere({0, 0, 0}, 0.12f, 0);
    b.SetTransform(Matrix4x4::identity());
    b.AddSphere({0, 0.05f, 0.15f}, 0.07f, 0);
    b.SetColor(palette::kBeak);
    b.AddFrustum({0, 0.04f, 0.2f}, 0.025f, 0.0f, 0.0f, 4);
    // The turn of 90 degrees about x lays the cone's upward axis along +z, the way the gull looks,
    // so the beak points forwards.
    b.SetTransform(Matrix4x4::TRS({0, 0.04f, 0.21f}, Quaternion::Euler(90, 0, 0), Vector3::one()));
    b.AddFrustum({0, 0, 0}, 0.025f, 0.0f, 0.08f, 4);
    b.SetTransform(Matrix4x4::identity());
    b.SetColor(palette::kWingTip);
    AddCard(b, {0, 0.02f, -0.12f}, {0, 0.06f, -0.24f}, {0.05f, 0.02f, -0.16f});  // tail
}

// One wing, reaching out along +x from the shoulder.
void BuildWing(MeshBuilder& b) {
    b.SetColor(palette::kWhite);
    // The root edge lies at x = 0, so turning the wing's node flaps it from the shoulder. The
    // three cards share their inner corners, leaving no gap between the white part and the dark
    // tip.
    AddCard(b, {0, 0, 0.07f}, {0, 0, -0.06f}, {0.28f, 0.02f, -0.04f});
    b.SetColor(palette::kWingTip);
    AddCard(b, {0.28f, 0.02f, -0.04f}, {0.22f, 0.015f, 0.035f}, {0.42f, 0.03f, -0.08f});
    b.SetColor(palette::kWhite);
    AddCard(b, {0, 0, 0.07f}, {0.28f, 0.02f, -0.04f}, {0.22f, 0.015f, 0.035f});
}

// Six sides: the buoys bob far out at sea, a few pixels across.
void BuildBuoy(MeshBuilder& b) {
    b.SetColor(palette::kCoral);
    // The parts stack end to end, meeting at 0.05 and 0.23 and ending at 0.45; the ball on top
    // dips to 0.44 so that it touches.
    b.AddFrustum({0, -0.15f, 0}, 0.2f, 0.22f, 0.2f, 6);
    b.SetColor(palette::kWhite);
    b.AddFrustum({0, 0.05f, 0}, 0.18f, 0.12f, 0.18f, 6);
    b.SetColor(palette::kCoral);
    b.AddFrustum({0, 0.23f, 0}, 0.12f, 0.04f, 0.22f, 6);
    b.SetColor(palette::kSunYellow);
    b.AddSphere({0, 0.5f, 0}, 0.06f, 0);
}

void BuildRock(MeshBuilder& b) {
    b.SetColor(palette::kRock);
    b.SetTransform(Matrix4x4::Scale({1.2f, 0.6f, 1.0f}));
    b.AddSphere({0, 0, 0}, 0.4f, 0);
    b.SetTransform(Matrix4x4::identity());
    b.SetColor(Color(0.56f, 0.58f, 0.63f));
    b.SetTransform(Matrix4x4::Scale({1.0f, 0.7f, 1.0f}));
    b.AddSphere({0.35f, -0.05f, 0.15f}, 0.25f, 0);
    b.SetTransform(Matrix4x4::identity());
}

// A calm patch of sea to show the decorations on.
void BuildWater(MeshBuilder& b) {
    b.SetColor(Color(0.27f, 0.62f, 0.90f));
    b.AddCylinder({0, -0.08f, 0}, 12.0f, 0.04f, 6);
}

struct ModelEntry {
    const char* name;
    void (*build)(MeshBuilder&);
    // Stays (nearly) upright below the farm's camera, which never sees its undersides; clouds
    // drift high and gulls bank, so theirs stay.
    bool upright;
};

// The names are the keys that Mesh is asked for, so a rename here must be followed by the code
// that loads the model.
constexpr ModelEntry kModels[] = {
    {"Sailboat", BuildSailboat, true},
    {"Sail", BuildSail, false},
    {"FishingBoat", BuildFishingBoat, true},
    {"RoundTree", BuildRoundTree, true},
    {"PineTree", BuildPineTree, true},
    {"PalmTree", BuildPalmTree, true},
    {"Cloud", BuildCloud, false},
    {"Gull", BuildGull, false},
    {"Wing", BuildWing, false},
    {"Buoy", BuildBuoy, true},
    {"Rock", BuildRock, true},
    {"Water", BuildWater, true},
};

constexpr const char* kMaterialName = "DecorationMaterial";
constexpr const char* kCloudMaterialName = "CloudMaterial";

}  // namespace

void DecorationModels::Register(engine::World& world) {
    std::string folder(FOLDER);
    for (const ModelEntry& entry : kModels) {
        MeshBuilder builder;
        entry.build(builder);
        std::unique_ptr<engine::Mesh> mesh = builder.Build(entry.name);
        // Upright models go through WithoutUndersides; the others hand their mesh over whole.
        world.RegisterAsset(folder, entry.name,
                            entry.upright ? WithoutUndersides(*mesh) : std::move(mesh));
    }
    world.RegisterAsset(folder, kMaterialName, std::make_unique<engine::Material>(kMaterialName));
    world.RegisterAsset(
        folder, kCloudMaterialName,
        std::make_unique<engine::Material>(kCloudMaterialName, engine::Shading::Unlit));
}

engine::Mesh* DecorationModels::Mesh(std::string_view name) {
    return engine::Resources::Load<engine::Mesh>(std::string(FOLDER), std::string(name));
}

engine::Material* DecorationModels::Material() {
    return engine::Resources::Load<engine::Material>(std::string(FOLDER), kMaterialName);
}

engine::Material* DecorationModels::CloudMaterial() {
    return engine::Resources::Load<engine::Material>(std::string(FOLDER), kCloudMaterialName);
}

}  // namespace content
