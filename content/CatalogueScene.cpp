#include "content/CatalogueScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ManagerAssets.h"
#include "game/core/OrrinUtil.h"
#include "game/core/PrefabManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kTilt = 55.0f;  // how far the camera looks down, in degrees
constexpr int kShapeColumns = 6;
constexpr float kShapeSpacingX = 3.3f;
constexpr float kShapeSpacingZ = 3.2f;

Velmora::PrefabManager* Prefabs() {
    return Velmora::FindManager<Velmora::PrefabManager>();
}

void Label(const std::string& text, Vector3 at, float height = 0.42f,
           engine::Color color = engine::Color(0.16f, 0.20f, 0.28f)) {
    engine::Text* label =
        engine::UIFactory::CreateWorldLabel("Label " + text, nullptr, text, height, 3.2f, 48.0f);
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
    Vector3 forward = cameraObject->transform()->forward();
    cameraObject->transform()->SetPosition(Vector3{0.0f, 0.0f, centreZ} - forward * 40.0f);

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->color = engine::Color(1.0f, 0.96f, 0.88f);
    light->intensity = 0.72f;
    sun->transform()->SetEulerAngles({42.0f, -35.0f, 0.0f});
}

// Every shape in value order, six to a row, starting at `top` and going towards -z.
float BuildShapes(const Velmora::PrefabManager& prefabs, float top) {
    int count = static_cast<int>(tessel::FieldShape::DotR) + 1;
    float left = -kShapeSpacingX * (kShapeColumns - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        auto shape = static_cast<tessel::FieldShape>(i);
        float x = left + kShapeSpacingX * static_cast<float>(i % kShapeColumns);
        float z = top - kShapeSpacingZ * static_cast<float>(i / kShapeColumns);
        if (GameObject* piece = prefabs.GetField(shape, nullptr))
            piece->transform()->SetPosition({x, 0.0f, z});
        Label(std::string(tessel::EnumName(shape)), {x, 0.0f, z - 1.35f});
    }
    int rows = (count + kShapeColumns - 1) / kShapeColumns;
    return top - kShapeSpacingZ * static_cast<float>(rows);
}

void BuildCatalogue() {
    Velmora::PrefabManager* prefabs = Prefabs();
    if (prefabs == nullptr)
        return;
    float bottom = BuildShapes(*prefabs, 0.0f);
    float centre = bottom * 0.5f;
    BuildView(centre, 19.0f);
}

}  // namespace

void RegisterCatalogueScene(engine::World& world) {
    world.RegisterScene("Catalogue", BuildCatalogue);
}

}  // namespace content
