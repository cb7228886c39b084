/*
 * Turns each plant kind into templates the game can create by name: one look per growth state and
 * one crop. Every mesh is built once, given to the world to own, and then shared by raw pointer
 * among the objects its template makes, all with a single material. The template names are also
 * written to the prefab catalogue, which is how a kind and state lead back to a template.
 */
#include "content/PlantTemplates.h"

#include <memory>

#include "content/PlantModels.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/farming/PlantCollectable.h"
#include "game/farming/PlantTextureController.h"

namespace content {

namespace {

using engine::GameObject;
using tessel::GrowthState;
using tessel::PoolType;

engine::Mesh* Keep(engine::World& world, std::unique_ptr<engine::Mesh> mesh) {
    // The raw pointer is taken before ownership moves to the world; it is also what the name is
    // read through, since `mesh` may already be emptied by then.
    engine::Mesh* kept = mesh.get();
    world.RegisterAsset("Meshes", kept->name(), std::move(mesh));
    return kept;
}

GameObject* MeshObject(const std::string& name, engine::Mesh* mesh, engine::Material* material) {
    GameObject* object = GameObject::Create(name);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(material);
    return object;
}

}  // namespace

std::string PlantLookTemplateName(PoolType plant, GrowthState state) {
    return std::string(tessel::EnumName(plant)) + " " + std::string(tessel::EnumName(state));
}

std::string CollectableTemplateName(PoolType plant) {
    return std::string(tessel::EnumName(plant)) + " Crop";
}

void RegisterPlantTemplates(engine::World& world, Velmora::PrefabManager& prefabs) {
    auto ownMaterial = std::make_unique<engine::Material>("Plant");
    engine::Material* material = ownMaterial.get();
    world.RegisterAsset("Materials", "Plant", std::move(ownMaterial));

    // Clearing first keeps a repeated call from appending every kind a second time.
    prefabs.plants.clear();
    for (int i = 0; i < tessel::EnumCount<PoolType>(); ++i) {
        auto plant = static_cast<PoolType>(i);
        tessel::PlantPhasePrefabs entry;
        entry.plantType = plant;
        // Phases are pushed in enum order, so an entry's index in `phases` equals the state's
        // numeric value.
        for (int s = 0; s < tessel::EnumCount<GrowthState>(); ++s) {
            auto state = static_cast<GrowthState>(s);
            engine::Mesh* mesh = Keep(world, BuildPlantLook(plant, state));
            // The plain mesh is registered as an asset of its own, because the full mesh is only
            // given a pointer to it.
            mesh->SetLowDetail(Keep(world, BuildPlantLook(plant, state, true)));
            std::string name = PlantLookTemplateName(plant, state);
            // Only the seed look starts active; the looks for the other states are created hidden.
            bool shown = state == GrowthState::Seed;
            world.RegisterTemplate(name, [name, mesh, material, shown, plant] {
                GameObject* look = MeshObject(name, mesh, material);
                // Each plant faces its own way, so a field of one kind does not look stamped.
                auto* texture = look->AddComponent<tessel::PlantTextureController>();
                texture->plantType = plant;
                texture->plant3DModel = look->transform();
                look->SetActive(shown);
                return look;
            });
            entry.phases.push_back(name);
        }
        engine::Mesh* cropMesh = Keep(world, BuildCollectableMesh(plant));
        cropMesh->SetLowDetail(Keep(world, BuildCollectableMesh(plant, true)));
        entry.collectablePrefab = CollectableTemplateName(plant);
        // The name is copied into the capture because `entry` is moved into the catalogue at the
        // end of this pass, while the builder outlives it.
        world.RegisterTemplate(entry.collectablePrefab,
                               [name = entry.collectablePrefab, cropMesh, material, plant] {
                                   GameObject* crop = MeshObject(name, cropMesh, material);
                                   crop->AddComponent<tessel::PlantCollectable>()->type = plant;
                                   crop->AddComponent<engine::SphereCollider>()->SetRadius(0.22f);
                                   return crop;
                               });
        prefabs.plants.push_back(std::move(entry));
    }
}

}  // namespace content
