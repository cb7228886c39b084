/*
 * Turns each entry of the shape table into a piece that can be spawned by name. Registration
 * builds a full and a plain mesh per shape, hands both to the world, then registers a factory and
 * a matching prefab entry with the shape's footprint. The factory runs later and assembles the
 * object tree: the mesh, one child per triangle with its plant spot, and the shadow.
 */
#include "content/FieldTemplates.h"

#include <memory>
#include <string>

#include "content/FieldMeshBuilder.h"
#include "content/FieldShadow.h"
#include "content/ShapeTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldController.h"
#include "game/fields/FieldTri.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// How far the mill arm reaches for a plant spot.
constexpr float kPlantContactRadius = 0.22f;

// Uses the same base cell as the mesh builder, (0, 0) for a first triangle pointing up and (1, 0)
// otherwise, so the children line up with the tile. The shape must have at least one triangle.
Vector3 TriangleOffset(const ShapeEntry& shape, const ShapeTriangle& triangle) {
    tessel::TriCoord base = shape.triangles.front().direction == tessel::TriDirection::Up
                                ? tessel::TriCoord{0, 0}
                                : tessel::TriCoord{1, 0};
    return tessel::TriGrid::CellCentre({base.x + triangle.dx, base.y + triangle.dy}) -
           tessel::TriGrid::CellCentre(base);
}

// A plant spot on the top of a triangle: the growth looks appear under it once the piece is
// placed, and its trigger meets the mill arm.
void AddPlantSpot(engine::Transform* triangle) {
    GameObject* spot = GameObject::Create("Plant", triangle);
    spot->transform()->SetLocalPosition({0.0f, kFieldTopHeight, 0.0f});
    auto* plant = spot->AddComponent<tessel::PlantController>();
    GameObject* states = GameObject::Create("States", spot->transform());
    plant->statesParent = states->transform();
    auto* contact = spot->AddComponent<engine::SphereCollider>();
    contact->SetIsTrigger(true);
    // The spot stands at 0.16 and the centre 0.2 above it, so at unit scale the sphere spans
    // heights 0.14 to 0.58 over the piece's bottom.
    contact->SetRadius(kPlantContactRadius);
    contact->SetCenter({0.0f, 0.2f, 0.0f});
    contact->SetEnabled(false);
    plant->contactCollider = contact;
}

GameObject* BuildField(const ShapeEntry& shape, engine::Mesh* mesh, engine::Material* material) {
    GameObject* root = GameObject::Create(FieldTemplateName(shape.shape));
    auto* field = root->AddComponent<tessel::FieldController>();
    field->shape = shape.shape;

    GameObject* meshObject = GameObject::Create("Mesh", root->transform());
    auto* renderer = meshObject->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(material);
    field->fieldMeshRenderer = renderer;

    int gridLayer = engine::LayerMask::GetMask({"GridCell"});
    int index = 0;
    for (const ShapeTriangle& triangle : shape.triangles) {
        GameObject* tri = GameObject::Create("Tri " + std::to_string(index++), root->transform());
        tri->transform()->SetLocalPosition(TriangleOffset(shape, triangle));
        auto* fieldTri = tri->AddComponent<tessel::FieldTri>();
        fieldTri->direction = triangle.direction;
        fieldTri->gridLayer = gridLayer;
        AddPlantSpot(tri->transform());
    }
    FieldShadow::AddTo(root, shape);
    return root;
}

}  // namespace

std::string FieldTemplateName(tessel::FieldShape shape) {
    return "Field " + std::string(tessel::EnumName(shape));
}

void RegisterFieldTemplates(engine::World& world, Velmora::PrefabManager& prefabs,
                            const Velmora::MaterialManager& materials) {
    // Starting from an empty list keeps a repeated call from leaving two entries per shape.
    prefabs.fieldPrefabs.clear();
    FieldShadow::Register(world);
    engine::Material* material = materials.DefaultFieldMat();
    for (const ShapeEntry& shape : ShapeTable()) {
        std::unique_ptr<engine::Mesh> built = BuildFieldMesh(shape);
        // The raw pointer is taken before ownership moves to the world; the name is read through
        // it because `built` may already be emptied when the arguments are evaluated.
        engine::Mesh* mesh = built.get();
        world.RegisterAsset("Meshes", mesh->name(), std::move(built));
        std::unique_ptr<engine::Mesh> builtPlain = BuildFieldMesh(shape, true);
        engine::Mesh* plain = builtPlain.get();
        world.RegisterAsset("Meshes", plain->name(), std::move(builtPlain));
        mesh->SetLowDetail(plain);
        std::string name = FieldTemplateName(shape.shape);
        // The factory holds a reference to the table entry and bare pointers to the mesh and
        // material, so all three must outlive the template.
        world.RegisterTemplate(
            name, [&shape, mesh, material] { return BuildField(shape, mesh, material); });
        tessel::FieldPrefab entry{shape.shape, name, {}};
        for (const ShapeTriangle& tri : shape.triangles)
            entry.footprint.push_back({tri.dx, tri.dy, tri.direction});
        prefabs.fieldPrefabs.push_back(std::move(entry));
    }
}

}  // namespace content
