/*
 * Adds the pointer controller and an invisible box collider to the scene, and makes sure the
 * ObjectManager has its price settings. Register comes first: it defines the layer name that Build
 * and RayLayer look up, and registers the Prices asset that Build may load. The scene's
 * ObjectManager must also exist before Build runs, because its Prices field is filled there.
 */
#include "content/PointerContent.h"

#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/fields/PlayerController.h"
#include "game/scene/ObjectManager.h"
#include "game/tuning/Prices.h"

namespace content {
namespace PointerContent {

namespace {

constexpr int kDragSurfaceLayer = 10;
const char* const kSettings = "Settings";
const char* const kPricesName = "Prices";

// Below the ground and the sea, and wide enough for the whole chain of islands.
constexpr float kSurfaceDepth = -0.6f;
const engine::Vector3 kSurfaceSize{400.0f, 0.1f, 160.0f};

}  // namespace

void Register(engine::World& world) {
    world.System<engine::LayerNames>().Define(kDragSurfaceLayer, "DragSurface");
    // An asset already found under this name is kept, so a repeated call doesn't replace prices
    // that other objects may point to.
    if (world.LoadAsset(kSettings, kPricesName) == nullptr)
        world.RegisterAsset(kSettings, kPricesName, std::make_unique<tessel::Prices>());
}

int RayLayer() {
    return engine::LayerMask::GetMask({"GridCell", "UI", "DragSurface"});
}

void Build(engine::Camera* worldCamera) {
    engine::GameObject* pointer = engine::GameObject::Create("PlayerController");
    auto* player = pointer->AddComponent<tessel::PlayerController>();
    player->rayLayer = RayLayer();
    player->mainCam = worldCamera;

    engine::GameObject* surface = engine::GameObject::Create("DragSurface");
    surface->SetLayer(engine::LayerMask::NameToLayer("DragSurface"));
    surface->transform()->SetPosition({0.0f, kSurfaceDepth, 0.0f});
    auto* box = surface->AddComponent<engine::BoxCollider>();
    box->SetSize(kSurfaceSize);

    tessel::ObjectManager* objects = tessel::ObjectManager::Instance();
    ENGINE_ASSERT(objects != nullptr, "the pointer is built after the scene's ObjectManager");
    // Prices the ObjectManager already holds win; the registered asset only fills an empty field.
    if (objects->Prices == nullptr)
        objects->Prices = engine::Resources::Load<tessel::Prices>(kSettings, kPricesName);
    ENGINE_ASSERT(objects->Prices != nullptr, "the ObjectManager needs the Prices settings");
}

}  // namespace PointerContent
}  // namespace content
