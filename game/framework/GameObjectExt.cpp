/*
 * Helpers for the layers, parents and children of scene objects, and the projection of a world
 * object onto a canvas. The projection goes from world position to screen point with the main
 * camera, from screen point to ray, and from ray to canvas plane through IntersectPlane; only then
 * is the object reparented and placed.
 */
#include "game/framework/GameObjectExt.h"

#include <cmath>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "game/framework/Log.h"

namespace Velmora {

namespace {

void SetLayerBelow(engine::Transform* node, int layer) {
    for (engine::Transform* child : node->children()) {
        engine::GameObject* object = child->gameObject();
        if (!object->activeSelf())
            continue;
        object->SetLayer(layer);
        SetLayerBelow(child, layer);
    }
}

// Where `ray` meets the plane through `point` with normal `normal`; nothing when parallel.
bool IntersectPlane(const engine::Ray& ray, engine::Vector3 point, engine::Vector3 normal,
                    engine::Vector3* hit) {
    float denominator = engine::Vector3::Dot(ray.direction, normal);
    // Near zero the ray runs along the plane and the division below would blow up. Otherwise the
    // distance is solved directly: from z = -100 along +z to the plane z = 0 with normal +z it is
    // 100 / 1 = 100. A negative distance, meaning a plane behind the origin, also counts as a hit.
    if (std::fabs(denominator) < 1e-6f)
        return false;
    float distance = engine::Vector3::Dot(point - ray.origin, normal) / denominator;
    *hit = ray.GetPoint(distance);
    return true;
}

}  // namespace

void GameObjectExt::SetLayer(engine::GameObject* object, std::string_view layerName,
                             bool includeChildren) {
    if (object == nullptr)
        return;
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Log::ErrorMessage("No layer named \"" + std::string(layerName) + "\"");
        return;
    }
    object->SetLayer(layer);
    if (includeChildren)
        SetLayerBelow(object->transform(), layer);
}

void GameObjectExt::SetParent(engine::GameObject* object, engine::Transform* parent) {
    if (object == nullptr)
        return;
    object->transform()->SetParent(parent, true);
}

engine::GameObject* GameObjectExt::GetChild(engine::GameObject* object, int index) {
    if (object == nullptr)
        return nullptr;
    engine::Transform* child = object->transform()->GetChild(index);
    if (child == nullptr) {
        Log::ErrorMessage("No child at index " + std::to_string(index) + " of " + object->name());
        return nullptr;
    }
    return child->gameObject();
}

void GameObjectExt::DestroyAllChild(engine::GameObject* object) {
    if (object == nullptr)
        return;
    engine::Transform* transform = object->transform();
    int count = transform->childCount();
    for (int i = 0; i < count; ++i) {
        // Index 0 each time, because immediate destruction moves the remaining children down. With
        // three children, GetChild(i) would take the first, then the third, and leave the second
        // alive.
        engine::Transform* child = transform->GetChild(0);
        if (child == nullptr)
            break;
        engine::Object::DestroyImmediate(child->gameObject());
    }
}

void TransformExt::Set3DObjectToUI(engine::Transform* object, const engine::Camera* uiCamera,
                                   engine::Transform* canvasNode, engine::Vector3 scale) {
    if (object == nullptr || canvasNode == nullptr)
        return;
    const engine::Camera* worldCamera = engine::Camera::main();
    if (worldCamera == nullptr) {
        Log::ErrorMessage("No main camera to place " + object->gameObject()->name() + " on the UI");
        return;
    }
    engine::Vector3 screen = worldCamera->WorldToScreenPoint(object->position());
    engine::Vector3 flat(screen.x, screen.y, 0.0f);
    // Without an interface camera, pixel coordinates serve directly as world x and y, and the ray
    // starts 100 units before the canvas along z: screen point (400, 300) on a canvas facing along
    // z lands at x = 400, y = 300.
    engine::Ray ray =
        uiCamera != nullptr
            ? uiCamera->ScreenPointToRay(flat)
            : engine::Ray(engine::Vector3(screen.x, screen.y, canvasNode->position().z - 100.0f),
                          engine::Vector3::forward());
    engine::Vector3 point;
    if (!IntersectPlane(ray, canvasNode->position(), canvasNode->forward(), &point))
        point = engine::Vector3::zero();
    object->SetParent(canvasNode, true);
    int uiLayer = engine::LayerMask::NameToLayer("UI");
    if (uiLayer >= 0)
        object->gameObject()->SetLayer(uiLayer);
    object->SetPosition(point);
    // Set after the reparenting, which keeps the world placement and so would recompute the local
    // scale.
    object->SetLocalScale(scale);
}

}  // namespace Velmora
