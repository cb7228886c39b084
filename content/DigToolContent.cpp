#include "content/DigToolContent.h"

#include <memory>
#include <string>

#include "content/DigToolModels.h"
#include "content/FacingFaces.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/fields/DigButtonController.h"

namespace content {
namespace DigToolContent {

namespace {

using engine::GameObject;
using engine::Vector3;

const char* const kFolder = "DigTool";

// Where the button stands on the shop (whose units are the slot pads': a hundred pixels each on a
// phone): at the right end of the plant row under the table, where the row leaves it room.
const Vector3 kButtonPosition{4.42f, -1.98f, -0.2f};
constexpr float kButtonSize = 1.55f;
// The pickaxe lies tilted on the button.
constexpr float kRestTilt = 28.0f;

// The type and name must match what Register stored in the folder.
template <class T>
T* Look(const std::string& name) {
    return engine::Resources::Load<T>(kFolder, name);
}

// Drawn by the shop's camera, over the farm.
int DrawLayer() {
    // Looked up at each call, not kept in a constant, because layers get their names at run time.
    return engine::LayerMask::NameToLayer("SecondCameraRender");
}

GameObject* MeshChild(const std::string& name, engine::Transform* parent, const std::string& mesh) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(DrawLayer());
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(Look<engine::Mesh>(mesh));
    renderer->SetSharedMaterial(Look<engine::Material>("DigToolMaterial"));
    return go;
}

// The tool the finger carries: its origin at the middle of the head (where it digs), swinging
// about the grip.
GameObject* BuildPickaxe(engine::Transform* button) {
    GameObject* pickaxe = GameObject::Create("Pickaxe", button);
    pickaxe->SetLayer(DrawLayer());
    pickaxe->transform()->SetLocalPosition({0.0f, 0.16f, -0.1f});
    pickaxe->transform()->SetLocalEulerAngles({0.0f, 0.0f, kRestTilt});
    GameObject* swing = GameObject::Create("Swing", pickaxe->transform());
    swing->SetLayer(pickaxe->layer());
    // Swing sits down at the grip and the model goes back up by the same length. The offsets
    // cancel, so at rest the head lies on the pickaxe's origin, while turning Swing moves the head
    // in an arc about the grip.
    swing->transform()->SetLocalPosition({0.0f, -DigToolModels::kHandleLength, 0.0f});
    GameObject* model = MeshChild("Model", swing->transform(), "Pickaxe");
    model->transform()->SetLocalPosition({0.0f, DigToolModels::kHandleLength, 0.0f});
    pickaxe->SetActive(false);
    return pickaxe;
}

}  // namespace

void Register(engine::World& world) {
    world.RegisterAsset(kFolder, "Pickaxe", DigToolModels::Pickaxe());
    // The shop's camera sees the button from the front: the backs of its plate and badge never
    // show.
    world.RegisterAsset(kFolder, "DigButtonPlate",
                        WithoutBacks(*DigToolModels::ButtonPlate(), {0.0f, 0.0f, -1.0f}));
    world.RegisterAsset(kFolder, "DigAdBadge",
                        WithoutBacks(*DigToolModels::AdBadge(), {0.0f, 0.0f, -1.0f}));
    world.RegisterAsset(kFolder, "DigToolMaterial",
                        std::make_unique<engine::Material>("DigToolMaterial"));
}

void Build(engine::GameObject* shop) {
    ENGINE_ASSERT(shop != nullptr, "the dig button is built on the FieldShop");
    GameObject* go = GameObject::Create("DigButton", shop->transform());
    go->SetLayer(engine::LayerMask::NameToLayer("UI"));
    go->transform()->SetLocalPosition(kButtonPosition);
    go->transform()->SetLocalScale(Vector3::one() * kButtonSize);
    go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.2f});
    auto* button = go->AddComponent<tessel::DigButtonController>();

    MeshChild("Plate", go->transform(), "DigButtonPlate");
    GameObject* icon = MeshChild("Icon", go->transform(), "Pickaxe");
    icon->transform()->SetLocalPosition({0.0f, 0.16f, -0.1f});
    icon->transform()->SetLocalEulerAngles({0.0f, 0.0f, kRestTilt});
    icon->transform()->SetLocalScale(Vector3::one() * 0.5f);

    engine::Text* cost =
        engine::UIFactory::CreateWorldLabel("Cost", go->transform(), "", 0.24f, 1.4f, 48.0f);
    cost->transform()->SetLocalPosition({0.0f, -0.24f, -0.1f});
    cost->SetColor(engine::Color(0.45f, 0.24f, 0.08f));
    cost->bold = true;
    cost->raycastTarget = false;
    cost->gameObject()->SetLayer(DrawLayer());

    GameObject* badge = MeshChild("AdBadge", go->transform(), "DigAdBadge");
    badge->transform()->SetLocalPosition({0.34f, 0.34f, -0.12f});
    badge->transform()->SetLocalScale(Vector3::one() * 0.34f);
    badge->SetActive(false);

    button->pickaxe = BuildPickaxe(go->transform());
    button->costText = cost;
    button->adButtonsGO = badge;
    button->specialFieldButton = engine::World::Current().Find("TriangleButton");
    ENGINE_ASSERT(button->specialFieldButton.get() != nullptr,
                  "the dig button is built after the shop's TriangleButton");
}

}  // namespace DigToolContent
}  // namespace content
