/*
 * Lays out a labelled sheet of piece shapes and plant kinds on the ground plane and looks at it
 * with a tilted orthographic camera. BuildCatalogue, the scene's builder, puts the block of shapes
 * first and the block of plants after it towards -z. Each block returns the z where its rows end,
 * which places the next block and finally the camera. Both blocks dress their pieces through
 * Plant, and labels are turned by the same tilt as the camera so that they face it.
 */
#include "content/CatalogueScene.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldController.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/SpriteManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kTilt = 55.0f;  // how far the camera looks down, in degrees
const engine::Color kTitleColor{0.36f, 0.46f, 0.30f};
constexpr int kShapeColumns = 6;
constexpr float kShapeSpacingX = 3.3f;
constexpr float kShapeSpacingZ = 3.7f;

constexpr int kPlantColumns = 3;
constexpr float kCardWidth = 6.8f;
constexpr float kCardHeight = 3.4f;
constexpr float kCardScale = 1.8f;

void Label(const std::string& text, Vector3 at, float height = 0.42f,
           engine::Color color = engine::Color(0.16f, 0.20f, 0.28f)) {
    engine::Text* label = engine::UIFactory::CreateWorldLabel(
        "Label " + text, nullptr, text, height,
        height * 7.6f * static_cast<float>(text.size()) / 8.0f + 1.0f, 48.0f);
    label->SetColor(color);
    label->bold = true;
    label->transform()->SetPosition(at);
    label->transform()->SetRotation(engine::Quaternion::Euler({kTilt, 0.0f, 0.0f}));
}

void BuildView(float centreZ, float halfHeight) {
    GameObject* cameraObject = GameObject::Create("Catalogue Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = halfHeight;
    camera->backgroundColor = engine::Color(0.93f, 0.95f, 0.90f);
    cameraObject->transform()->SetRotation(engine::Quaternion::Euler({kTilt, 0.0f, 0.0f}));
    // The rotation has to be set before forward is read. Stepping back 40 units along it from the
    // ground point at centreZ puts that point in the middle of the picture; with an orthographic
    // camera the distance does not change the scale.
    Vector3 forward = cameraObject->transform()->forward();
    cameraObject->transform()->SetPosition(Vector3{0.0f, 0.0f, centreZ} - forward * 40.0f);

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->color = engine::Color(1.0f, 0.96f, 0.88f);
    light->intensity = 0.72f;
    sun->transform()->SetEulerAngles({42.0f, -35.0f, 0.0f});
}

// Shows one growth look of `plant` on every plant spot of a piece, in the plant's field colour.
void Plant(engine::GameObject* piece, tessel::PoolType plant, tessel::GrowthState state) {
    // Used below without a null check: BuildCatalogue returns before any piece is made when there
    // is no PrefabManager. Without a MaterialManager the field merely keeps its own material.
    const auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
    const auto* materials = Velmora::FindManager<Velmora::MaterialManager>();
    auto* field = piece->GetComponent<tessel::FieldController>();
    if (field != nullptr && field->FieldMeshRenderer() != nullptr && materials != nullptr)
        field->FieldMeshRenderer()->SetSharedMaterial(materials->GetFieldMat(plant));
    for (auto* spot : piece->GetComponentsInChildren<tessel::PlantController>(true)) {
        // The position in this list is matched against the value of GrowthState. Every look
        // present is switched on or off, so at most one stays visible, and a null entry still
        // holds its place.
        std::vector<GameObject*> looks = prefabs->GetPlantPhases(plant, spot->statesParent.get());
        for (std::size_t i = 0; i < looks.size(); ++i) {
            if (looks[i] != nullptr)
                looks[i]->SetActive(static_cast<int>(i) == static_cast<int>(state));
        }
    }
}

// One card per plant kind: its three looks on single triangles, its crop and its icon.
float BuildPlants(const Velmora::PrefabManager& prefabs, float top) {
    const auto* sprites = Velmora::FindManager<Velmora::SpriteManager>();
    // Centres the columns on x = 0: with three of them 6.8 apart they stand at -6.8, 0 and 6.8.
    float left = -kCardWidth * (kPlantColumns - 1) * 0.5f;
    int count = tessel::EnumCount<tessel::PoolType>();
    Label("PLANTS", {0.0f, 0.0f, top + 2.6f}, 0.7f, kTitleColor);
    const char* columns[] = {"seed", "water", "harvest", "crop", "icon"};
    // Offsets in the card's own units, equal to the local x positions of the tiles, crop and icon
    // below. The headings are not children of a scaled card, so they multiply by kCardScale
    // themselves; moving an item means changing both places.
    const float columnX[] = {-1.45f, -0.67f, 0.11f, 0.8f, 1.5f};
    for (int c = 0; c < kPlantColumns; ++c) {
        for (int k = 0; k < 5; ++k)
            Label(columns[k],
                  {left + kCardWidth * static_cast<float>(c) + columnX[k] * kCardScale, 0.0f,
                   top + 1.75f},
                  0.28f, kTitleColor);
    }
    for (int i = 0; i < count; ++i) {
        auto plant = static_cast<tessel::PoolType>(i);
        // Cards fill a row from left to right and then go on towards -z: card 4 is in column 1 of
        // row 1, at x = 0 and z = top - 3.4.
        float x = left + kCardWidth * static_cast<float>(i % kPlantColumns);
        float z = top - kCardHeight * static_cast<float>(i / kPlantColumns);
        GameObject* card = GameObject::Create("Card " + std::string(tessel::EnumName(plant)));
        card->transform()->SetPosition({x, 0.0f, z});
        card->transform()->SetLocalScale({kCardScale, kCardScale, kCardScale});
        // The index is both the growth state and the place: 0, 1 and 2 stand at -1.45, -0.67 and
        // 0.11. A missing tile leaves its place empty and the others do not move up.
        for (int s = 0; s < 3; ++s) {
            GameObject* tile = prefabs.GetField(tessel::FieldShape::Dot, card->transform());
            if (tile == nullptr)
                continue;
            tile->transform()->SetLocalPosition(
                {-1.45f + 0.78f * static_cast<float>(s), 0.0f, 0.0f});
            Plant(tile, plant, static_cast<tessel::GrowthState>(s));
        }
        // The plants list is indexed by the value of PoolType, so it needs an entry for each kind,
        // in the order of the enum.
        if (GameObject* crop = engine::Instantiate(
                prefabs.plants[static_cast<std::size_t>(i)].collectablePrefab, card->transform()))
            crop->transform()->SetLocalPosition({0.8f, 0.25f, 0.1f});
        // Without a SpriteManager or renders for this kind the card only lacks its icon.
        if (const tessel::PlantRenders* renders =
                sprites != nullptr ? sprites->GetPlantRenders(plant) : nullptr) {
            GameObject* icon = GameObject::Create("Icon", card->transform());
            auto* renderer = icon->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(renders->plantHarvastSprite.get());
            icon->transform()->SetLocalPosition({1.5f, 0.3f, 0.1f});
            icon->transform()->SetRotation(engine::Quaternion::Euler({kTilt, 0.0f, 0.0f}));
            icon->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        Label(std::string(tessel::EnumName(plant)), {x, 0.0f, z - 1.15f});
    }
    // Rounds up so that a partly filled last row counts: 7 kinds in 3 columns make (7 + 2) / 3 = 3
    // rows.
    int rows = (count + kPlantColumns - 1) / kPlantColumns;
    return top - kCardHeight * static_cast<float>(rows);
}

// Every shape in value order, six to a row, starting at `top` and going towards -z, each
// planted with a ripe crop (the kinds in turn).
float BuildShapes(const Velmora::PrefabManager& prefabs, float top) {
    // Takes DotR as the last value of the enum; a shape added after it would not appear on the
    // sheet.
    int count = static_cast<int>(tessel::FieldShape::DotR) + 1;
    float left = -kShapeSpacingX * (kShapeColumns - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        auto shape = static_cast<tessel::FieldShape>(i);
        float x = left + kShapeSpacingX * static_cast<float>(i % kShapeColumns);
        float z = top - kShapeSpacingZ * static_cast<float>(i / kShapeColumns);
        // The label is written even when no piece comes back, so a gap on the sheet still names
        // the shape it belongs to.
        if (GameObject* piece = prefabs.GetField(shape, nullptr)) {
            piece->transform()->SetPosition({x, 0.0f, z});
            Plant(piece, static_cast<tessel::PoolType>(i % tessel::EnumCount<tessel::PoolType>()),
                  tessel::GrowthState::Harvest);
        }
        Label(std::string(tessel::EnumName(shape)), {x, 0.0f, z - 1.62f});
    }
    int rows = (count + kShapeColumns - 1) / kShapeColumns;
    return top - kShapeSpacingZ * static_cast<float>(rows);
}

void BuildCatalogue() {
    // A sheet twice the phone's size, so that every model can be looked at closely.
    if (engine::Application::isHeadless()) {
        engine::World::Current().screen.width = 2160;
        engine::World::Current().screen.height = 3840;
    }
    // Without the manager the scene ends here, with no camera or light either.
    auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
    if (prefabs == nullptr)
        return;
    Label("PIECES", {0.0f, 0.0f, 2.0f}, 0.7f, kTitleColor);
    float middle = BuildShapes(*prefabs, 0.0f);
    // The gap of 2.8 holds the PLANTS heading, which BuildPlants sets 2.6 above its first row.
    float bottom = BuildPlants(*prefabs, middle - 2.8f);
    // Aims midway between z = 2.8, just beyond the PIECES heading, and bottom + 1.6, just below
    // the last names at bottom + 2.25. The half height is fixed: at this tilt it covers 20.5 / sin
    // 55°, about 25 units of z each way, so more rows may need a larger one.
    BuildView((bottom + 1.6f + 2.8f) * 0.5f, 20.5f);
}

}  // namespace

void RegisterCatalogueScene(engine::World& world) {
    world.RegisterScene("Catalogue", BuildCatalogue);
}

}  // namespace content
