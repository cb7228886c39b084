#include "content/MillTemplate.h"

#include <iterator>
#include <memory>
#include <string>

#include "content/FacingFaces.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameEnums.h"
#include "game/farming/MillController.h"
#include "game/framework/PrefabManager.h"
#include "game/tuning/FarmMillSettings.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vector3;

// Meshes and both materials share this folder, and the loaders below read from it.
constexpr const char* kFolder = "MillMeshes";

namespace colour {
constexpr Color kStone{0.80f, 0.78f, 0.74f};
constexpr Color kStoneDark{0.62f, 0.60f, 0.58f};
constexpr Color kWall{0.99f, 0.95f, 0.86f};
constexpr Color kTimber{0.64f, 0.40f, 0.24f};
constexpr Color kRoof{0.90f, 0.33f, 0.27f};
constexpr Color kRoofDark{0.74f, 0.24f, 0.21f};
constexpr Color kWindow{0.32f, 0.52f, 0.78f};
constexpr Color kBrass{1.0f, 0.78f, 0.30f};
constexpr Color kSeed{0.58f, 0.38f, 0.20f};
constexpr Color kWater{0.30f, 0.66f, 0.98f};
constexpr Color kHarvest{1.0f, 0.80f, 0.22f};
}  // namespace colour

// Seconds and steps of the mill. At length level 0 the arm sweeps the start cells and the first
// three areas (the first ring pair); each length level reaches 0.8 further, so level 3 sweeps
// the second pair (Area4 and Area5) and the highest, 5, the sixth area.
void AuthorSettings(tessel::FarmMillSettings& s) {
    s.initialRotationLapTime = 5.0f;
    s.rotationLapTimeLimits = {1.5f, 12.0f};
    s.maxLengthlevel = 5;
    s.lengthUpgradeAmount = 0.8f;
    s.lentghSpeedFactor = 0.4f;
    s.maxSpeedlevel = 10;
    s.speedUpgradeAmount = 0.35f;
}
// The tip's distance from the centre at length level 0 (the trigger reaches 0.15 further).
constexpr float kTipStart = 3.2f;

// A squat tower, low enough that from the island camera it hides no cell beyond the ones it
// stands on; the arm turns round it just under the roof.
void BuildTower(MeshBuilder& b) {
    b.SetColor(colour::kStoneDark);
    b.AddCylinder({0, 0, 0}, 0.78f, 0.10f, 8);
    b.SetColor(colour::kStone);
    b.AddFrustum({0, 0.10f, 0}, 0.70f, 0.62f, 0.26f, 8);
    b.SetColor(colour::kWall);
    b.AddFrustum({0, 0.36f, 0}, 0.52f, 0.41f, 0.50f, 8);
    b.SetColor(colour::kTimber);
    b.AddFrustum({0, 0.86f, 0}, 0.44f, 0.42f, 0.06f, 8);
    b.SetColor(colour::kRoof);
    b.AddFrustum({0, 0.92f, 0}, 0.42f, 0.0f, 0.42f, 8);
    b.SetColor(colour::kRoofDark);
    b.AddFrustum({0, 0.92f, 0}, 0.43f, 0.41f, 0.04f, 8);
    // A door facing the camera and two small windows.
    b.SetColor(colour::kTimber);
    b.AddBox({0, 0.50f, -0.52f}, {0.24f, 0.28f, 0.06f});
    b.SetColor(colour::kWindow);
    b.AddBox({0.24f, 0.72f, -0.41f}, {0.12f, 0.13f, 0.05f});
    b.AddBox({-0.24f, 0.72f, -0.41f}, {0.12f, 0.13f, 0.05f});
    // The weather vane on the top.
    b.SetColor(colour::kBrass);
    b.AddCylinder({0, 1.32f, 0}, 0.03f, 0.10f, 4);
    b.AddSphere({0, 1.44f, 0}, 0.05f, 0);
}

// The hub round the tower that carries the arm.
void BuildHub(MeshBuilder& b) {
    b.SetColor(colour::kTimber);
    b.AddCylinder({0, -0.08f, 0}, 0.66f, 0.16f, 8);
    b.SetColor(colour::kBrass);
    b.AddCylinder({0, 0.08f, 0}, 0.58f, 0.03f, 8);
}

// One unit of arm along +z from the hub: a timber beam with a brass strip, stretched by the
// mill to the tip.
void BuildBeam(MeshBuilder& b) {
    b.SetColor(colour::kTimber);
    // Centred at z = 0.5 with length 1, the box runs from 0 to 1. Scaling z by a length therefore
    // keeps the inner end in place and puts the outer end exactly at that length.
    b.AddBox({0, 0, 0.5f}, {0.28f, 0.14f, 1.0f});
    b.SetColor(colour::kBrass);
    b.AddBox({0, 0.08f, 0.5f}, {0.10f, 0.02f, 1.0f});
}

// The sprinkler head at the tip.
void BuildTip(MeshBuilder& b) {
    b.SetColor(colour::kBrass);
    b.AddSphere({0, 0, 0}, 0.16f, 1);
    b.SetColor(colour::kRoof);
    b.AddFrustum({0, -0.30f, 0}, 0.05f, 0.14f, 0.16f, 6);
}

// Hangs below its origin: the string runs from -0.08 up to 0 and the bag sits beneath it, so an
// effect placed at the height of the arm dangles from it.
void BuildSeedBag(MeshBuilder& b) {
    b.SetColor(colour::kSeed);
    b.AddSphere({0, -0.16f, 0}, 0.09f, 0);
    b.SetColor(colour::kTimber);
    b.AddCylinder({0, -0.08f, 0}, 0.015f, 0.08f, 4);
}

// A drop of a few pixels: a plain faceted ball is round enough.
void BuildDroplet(MeshBuilder& b) {
    b.SetColor(colour::kWater);
    b.AddSphere({0, -0.20f, 0}, 0.08f, 0);
    b.AddFrustum({0, -0.16f, 0}, 0.07f, 0.0f, 0.12f, 6);
}

// Two four-sided cones share their wide side at -0.18, which makes a diamond from -0.30 to -0.06.
void BuildSickle(MeshBuilder& b) {
    b.SetColor(colour::kHarvest);
    b.AddFrustum({0, -0.30f, 0}, 0.0f, 0.10f, 0.12f, 4);
    b.AddFrustum({0, -0.18f, 0}, 0.10f, 0.0f, 0.12f, 4);
}

struct MeshEntry {
    const char* name;
    void (*build)(MeshBuilder&);
    // Stays upright below the farm's camera, which never sees its undersides.
    bool upright;
};
constexpr MeshEntry kMeshes[] = {
    {"MillTower", BuildTower, true},      {"MillHub", BuildHub, true},
    {"MillBeam", BuildBeam, true},        {"MillTip", BuildTip, false},
    {"MillSeedBag", BuildSeedBag, false}, {"MillDroplet", BuildDroplet, false},
    {"MillSickle", BuildSickle, false},
};

struct StateLook {
    const char* name;
    const char* mesh;
    Color particle;
    float gravity;
};
// Seed: seeds dropped on the soil; water: drops falling; harvest: golden sparks rising.
constexpr StateLook kStateLooks[] = {
    {"SeedEffects", "MillSeedBag", colour::kSeed, 0.6f},
    {"WaterEffects", "MillDroplet", colour::kWater, 0.8f},
    {"HarvestEffects", "MillSickle", colour::kHarvest, -0.15f},
};
// The mill shows the group of its state's index (stateParticleParents).
static_assert(static_cast<int>(std::size(kStateLooks)) == tessel::EnumCount<tessel::GrowthState>(),
              "one look for every growth state");
constexpr int kEffectsAlongArm = 4;

// Finds a mesh only after RegisterMillTemplate has registered it.
engine::Mesh* MillMesh(const std::string& name) {
    return engine::Resources::Load<engine::Mesh>(kFolder, name);
}
engine::Material* MillMaterial() {
    return engine::Resources::Load<engine::Material>(kFolder, "MillMaterial");
}
engine::Material* SparkMaterial() {
    return engine::Resources::Load<engine::Material>(kFolder, "MillSparkMaterial");
}

// Creates a child with a mesh and the common mill material. The parts can share one material
// because their colours were set while the meshes were built.
GameObject* Model(const std::string& name, const char* mesh, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(MillMesh(mesh));
    renderer->SetSharedMaterial(MillMaterial());
    return go;
}

// A steady stream that starts by itself. At 7 particles a second living at most 0.6 seconds, about
// 4 exist at once, far below the cap of 24.
engine::ParticleSystem* Stream(GameObject* go, Color colour, float gravity) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->SetSharedMaterial(SparkMaterial());
    p->looping = true;
    p->playOnAwake = true;
    // With the bursts removed, particles come from the steady rate alone.
    p->bursts.clear();
    p->rateOverTime = 7.0f;
    p->duration = 1.0f;
    p->shape = engine::ParticleShape::Sphere;
    p->radius = 0.06f;
    p->startSpeed = {0.1f, 0.4f};
    p->startLifetime = {0.35f, 0.6f};
    p->startSize = {0.07f, 0.13f};
    p->startColorA = colour;
    p->startColorB = colour * 1.1f;
    // The end tint has alpha 0, so particles fade out instead of vanishing abruptly.
    p->endTint = {1.0f, 1.0f, 1.0f, 0.0f};
    p->gravityModifier = gravity;
    p->maxParticles = 24;
    return p;
}

// A single puff of 36 particles at time 0. It does not play on its own and waits to be started.
engine::ParticleSystem* UpgradeBurst(GameObject* go, Color colour) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->SetSharedMaterial(SparkMaterial());
    p->playOnAwake = false;
    p->bursts = {{0.0f, 36}};
    p->duration = 0.8f;
    p->shape = engine::ParticleShape::Hemisphere;
    p->radius = 0.6f;
    p->startSpeed = {2.0f, 4.0f};
    p->startLifetime = {0.4f, 0.8f};
    p->startSize = {0.12f, 0.24f};
    p->startColorA = colour;
    p->startColorB = Color::white();
    p->endTint = {1.0f, 1.0f, 1.0f, 0.0f};
    p->gravityModifier = 0.5f;
    p->drag = 1.5f;
    return p;
}

GameObject* BuildMill() {
    GameObject* root = GameObject::Create(kMillTemplateName);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* mill = root->AddComponent<tessel::MillController>();
    mill->millSettings =
        engine::Resources::Load<tessel::FarmMillSettings>(kMillSettingsFolder, kMillSettingsName);
    Model("Tower", "MillTower", root->transform());

    // The arm turns about the tower; its trigger runs from the hub out past the tip.
    GameObject* armObject = GameObject::Create("Arm", root->transform());
    armObject->transform()->SetLocalPosition({0.0f, tessel::MillController::kSeedArmHeight, 0.0f});
    auto* trigger = armObject->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // It answers plants only, whose contacts are triggers: the cells and pieces it sweeps over
    // are not looked at.
    trigger->SetMeetsOnlyTriggers(true);
    // Taps go through the arm's volume to the cells and areas below.
    armObject->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    Model("Hub", "MillHub", armObject->transform());
    mill->arm = armObject->transform();

    // The bones look back along the arm: their +z points where the trigger reaches.
    GameObject* bones = GameObject::Create("Bones", armObject->transform());
    bones->transform()->SetLocalRotation(engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    GameObject* armRoot = GameObject::Create("ArmRoot", bones->transform());
    armRoot->transform()->SetLocalPosition({0.0f, 0.0f, 0.55f});
    GameObject* beam = Model("Beam", "MillBeam", bones->transform());
    beam->transform()->SetLocalScale({1.0f, 1.0f, kTipStart});
    GameObject* tip = GameObject::Create("ArmTip", bones->transform());
    tip->transform()->SetLocalPosition({0.0f, 0.0f, kTipStart});
    Model("TipHead", "MillTip", tip->transform());
    mill->armBones = {armRoot->transform(), tip->transform()};
    mill->armBeam = beam->transform();

    for (const StateLook& look : kStateLooks) {
        GameObject* group = GameObject::Create(look.name, armObject->transform());
        for (int i = 0; i < kEffectsAlongArm; ++i) {
            GameObject* effect = Model(look.name + std::string(" ") + std::to_string(i + 1),
                                       look.mesh, group->transform());
            Stream(effect, look.particle, look.gravity);
        }
        mill->stateParticleParents.emplace_back(group);
    }

    GameObject* trail = GameObject::Create("Trail", root->transform());
    trail->transform()->SetLocalPosition({0.0f, 0.25f, 0.0f});
    auto* ribbon = trail->AddComponent<engine::TrailRenderer>();
    ribbon->SetSharedMaterial(SparkMaterial());
    ribbon->time = 0.55f;
    ribbon->startWidth = 0.30f;
    ribbon->endWidth = 0.0f;
    ribbon->startColor = Color(1.0f, 1.0f, 1.0f, 0.75f);
    ribbon->endColor = Color(0.70f, 0.95f, 1.0f, 0.0f);
    mill->trail = trail->transform();

    GameObject* speedBurst = GameObject::Create("SpeedUpgradeEffect", root->transform());
    speedBurst->transform()->SetLocalPosition({0.0f, 2.2f, 0.0f});
    GameObject* lengthBurst = GameObject::Create("LengthUpgradeEffect", tip->transform());
    mill->upgradeEffects = {UpgradeBurst(speedBurst, colour::kWater),
                            UpgradeBurst(lengthBurst, colour::kHarvest)};
    return root;
}

}  // namespace

void RegisterMillTemplate(engine::World& world, Velmora::PrefabManager& prefabs) {
    for (const MeshEntry& entry : kMeshes) {
        MeshBuilder builder;
        entry.build(builder);
        std::unique_ptr<engine::Mesh> mesh = builder.Build(entry.name);
        world.RegisterAsset(kFolder, entry.name,
                            entry.upright ? WithoutUndersides(*mesh) : std::move(mesh));
    }
    world.RegisterAsset(kFolder, "MillMaterial",
                        std::make_unique<engine::Material>("MillMaterial"));
    world.RegisterAsset(
        kFolder, "MillSparkMaterial",
        std::make_unique<engine::Material>("MillSparkMaterial", engine::Shading::Unlit,
                                           engine::BlendMode::Transparent));
    auto settings = std::make_unique<tessel::FarmMillSettings>();
    AuthorSettings(*settings);
    world.RegisterAsset(kMillSettingsFolder, kMillSettingsName, std::move(settings));

    world.RegisterTemplate(kMillTemplateName, BuildMill);
    prefabs.farmMilPrefab = kMillTemplateName;
}

}  // namespace content
