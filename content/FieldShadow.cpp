/*
 * Makes the flat shadow that lies under a piece: two tiles per triangle, a wide faint one and a
 * narrower dark one on top. Register builds a pair of meshes for each shape and two translucent
 * materials, and stores them in the world under one folder. AddTo then builds two renderers under
 * a hidden object and fetches meshes and materials back by name, so Register has to run first and
 * both sides have to form names through MeshName.
 */
#include "content/FieldShadow.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/fields/FieldController.h"

namespace content {
namespace FieldShadow {

namespace {

const char* const kFolder = "FieldShadow";
// How much of its cell a shadow tile covers: the dark core and the lighter rim around it.
constexpr float kCoreScale = 0.74f;
constexpr float kRimScale = 0.93f;
// Where core and rim lie over each other, ordinary alpha blending gives 0.34 + 0.66 * 0.16, about
// 0.45, against 0.16 at the border.
const engine::Color kCore{0.06f, 0.16f, 0.10f, 0.34f};
const engine::Color kRim{0.06f, 0.16f, 0.10f, 0.16f};

std::string MeshName(tessel::FieldShape shape, bool core) {
    return std::string(core ? "ShadowCore " : "ShadowRim ") + std::string(tessel::EnumName(shape));
}

// The triangles of the shape, each shrunk about its own centre, flat at height 0 and facing up.
std::unique_ptr<engine::Mesh> BuildMesh(const ShapeEntry& shape, float scale, const char* name) {
    // The offsets count from the first triangle, so the base cell must point the same way as that
    // one: {0, 0} for up, {1, 0} for down. The shape needs at least one triangle, as front() has
    // no meaning on an empty list.
    tessel::TriCoord base = shape.triangles.front().direction == tessel::TriDirection::Up
                                ? tessel::TriCoord{0, 0}
                                : tessel::TriCoord{1, 0};
    engine::Vector3 origin = tessel::TriGrid::CellCentre(base);
    engine::MeshBuilder builder;
    for (const ShapeTriangle& triangle : shape.triangles) {
        tessel::TriCoord cell{base.x + triangle.dx, base.y + triangle.dy};
        engine::Vector3 centre = tessel::TriGrid::CellCentre(cell);
        std::array<engine::Vector3, 3> corners = tessel::TriGrid::CellCorners(cell);
        for (engine::Vector3& corner : corners)
            corner = centre + (corner - centre) * scale - origin;
        // The reference point lies one unit below the cell's centre, so the outward side is the
        // upper one whatever the winding of the corners.
        builder.AddTriangleOutward(corners[0], corners[1], corners[2],
                                   centre - origin - engine::Vector3::up());
    }
    return builder.Build(name);
}

engine::MeshRenderer* Tile(engine::GameObject* shadow, const std::string& name,
                           const std::string& mesh, const std::string& material, float height) {
    engine::GameObject* go = engine::GameObject::Create(name, shadow->transform());
    go->transform()->SetLocalPosition({0.0f, height, 0.0f});
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Resources::Load<engine::Mesh>(kFolder, mesh));
    renderer->SetSharedMaterial(engine::Resources::Load<engine::Material>(kFolder, material));
    return renderer;
}

}  // namespace

void Register(engine::World& world) {
    // The rim material is registered last, so finding it means the whole set is there. The meshes
    // can't be mistaken for it, as their names carry a space and the shape's name.
    if (world.LoadAsset(kFolder, "ShadowRim") != nullptr)
        return;
    for (const ShapeEntry& shape : ShapeTable()) {
        std::string core = MeshName(shape.shape, true), rim = MeshName(shape.shape, false);
        world.RegisterAsset(kFolder, core, BuildMesh(shape, kCoreScale, core.c_str()));
        world.RegisterAsset(kFolder, rim, BuildMesh(shape, kRimScale, rim.c_str()));
    }
    auto material = [](const char* name, engine::Color color) {
        auto made = std::make_unique<engine::Material>(name, engine::Shading::Unlit,
                                                       engine::BlendMode::Transparent);
        made->SetColor(color);
        return made;
    };
    world.RegisterAsset(kFolder, "ShadowCore", material("ShadowCore", kCore));
    world.RegisterAsset(kFolder, "ShadowRim", material("ShadowRim", kRim));
}

void AddTo(engine::GameObject* piece, const ShapeEntry& shape) {
    auto* field = piece->GetComponent<tessel::FieldController>();
    if (field == nullptr)
        return;
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", piece->transform());
    Tile(shadow, "Rim", MeshName(shape.shape, false), "ShadowRim", 0.0f);
    // Raised by 0.002 so that the core doesn't share a plane with the rim and flicker against it.
    Tile(shadow, "Core", MeshName(shape.shape, true), "ShadowCore", 0.002f);
    shadow->SetActive(false);
    field->fieldShadow = shadow;
}

}  // namespace FieldShadow
}  // namespace content
