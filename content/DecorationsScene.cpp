/*
 * Registers a scene that shows one copy of each decoration template over a sheet of water. Loading
 * it runs BuildSheet, which sets up camera, sun and water and then instantiates and places the
 * rows of kSheet. The movement comes from the templates themselves; nothing here animates.
 */
#include "content/DecorationsScene.h"

#include "content/DecorationModels.h"
#include "content/DecorationTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

struct Placed {
    // Must be a name registered by RegisterDecorationTemplates.
    const char* decoration;
    engine::Vector3 position;
    float yaw;
};

// Two rows: the sea's decorations in front, the land's behind, sky above.
constexpr Placed kSheet[] = {
    {"Sailboat", {-1.4f, 0.0f, -2.0f}, 60.0f}, {"FishingBoat", {0.0f, 0.0f, -2.4f}, -30.0f},
    {"Buoy", {1.3f, 0.0f, -2.2f}, 0.0f},       {"Rock", {1.1f, 0.0f, -1.0f}, 20.0f},
    {"RoundTree", {-1.2f, 0.0f, 0.6f}, 0.0f},  {"PineTree", {0.0f, 0.0f, 0.8f}, 0.0f},
    {"PalmTree", {1.2f, 0.0f, 0.6f}, 30.0f},   {"Cloud", {0.0f, 3.4f, 4.0f}, 0.0f},
    {"GullFlight", {-1.0f, 2.4f, 0.0f}, 0.0f},
};

void BuildSheet() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    camera->backgroundColor = engine::Color(0.62f, 0.84f, 0.96f);
    cameraObject->transform()->SetPosition({0.0f, 3.0f, -8.5f});
    // Aims from the current position, so it has to follow SetPosition.
    cameraObject->transform()->LookAt({0.0f, 1.0f, 0.0f});
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.75f;
    sun->transform()->SetEulerAngles({42.0f, -35.0f, 0.0f});

    engine::GameObject* water = engine::GameObject::Create("Water");
    auto* renderer = water->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(DecorationModels::Mesh("Water"));
    renderer->SetSharedMaterial(DecorationModels::Material());

    for (const Placed& p : kSheet) {
        engine::GameObject* go = engine::Instantiate(p.decoration);
        // Position and yaw go on the root; motions on child nodes carry on relative to it.
        go->transform()->SetPosition(p.position);
        go->transform()->SetEulerAngles({0.0f, p.yaw, 0.0f});
    }
}

}  // namespace

void RegisterDecorationsScene(engine::World& world) {
    // Needed first, for the templates and the water mesh alike. Harmless if another caller has
    // already done it.
    RegisterDecorationTemplates(world);
    world.RegisterScene("Decorations", BuildSheet);
}

}  // namespace content
