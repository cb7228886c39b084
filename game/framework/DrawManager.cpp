/*
 * Turns a held pointer into a stroke. Update casts a ray from the camera through the pointer,
 * converts the hit into the line's local space and appends it to both `points` and the line
 * renderer, which have to keep the same length. LateUpdate then fits the texture to the line's
 * length. ResetLine empties both copies, at the start of a stroke and on release.
 */
#include "game/framework/DrawManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/framework/GameObjectExt.h"
#include "game/framework/Log.h"

namespace Velmora {

namespace {
constexpr float kRayLength = 1000.0f;
constexpr float kUnitsPerTextureRepeat = 5.0f;
constexpr const char* kFadeId = "DrawFade";
}  // namespace

void DrawManager::Awake() {
    camera_ = engine::Camera::main();
    canDraw = true;
    edgeIndex = 0;
}

void DrawManager::Update() {
    engine::LineRenderer* stroke = line.get();
    engine::Camera* camera = camera_.get();
    if (!canDraw || stroke == nullptr || camera == nullptr)
        return;
    if (engine::Input::GetMouseButton(0)) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                     kRayLength, layerMask)) {
            engine::Vector3 point = stroke->transform()->InverseTransformPoint(hit.point);
            if (!drawStart) {
                ResetLine();
                drawStart = true;
                startHitPoint = point;
            }
            currentHitPoint = point;
            // Spacing is measured from the last recorded point, not the last frame, so slow
            // movement adds up: with 0.1, a step of 0.06 is skipped and a second one in the same
            // direction is recorded at 0.12. The empty test keeps a new stroke from being measured
            // against the previous stroke's lastHitPoint.
            if (points.empty() || engine::Vector3::Distance(point, lastHitPoint) >= sensitivity) {
                points.push_back(point);
                stroke->SetPositionCount(static_cast<int>(points.size()));
                stroke->SetPosition(static_cast<int>(points.size()) - 1, point);
                lastHitPoint = point;
            }
        }
    }
    if (engine::Input::GetMouseButtonUp(0) && !points.empty()) {
        drawStart = false;
        ResetLine();
    }
}

void DrawManager::LateUpdate() {
    engine::LineRenderer* stroke = line.get();
    if (!canDraw || stroke == nullptr)
        return;
    float length = 0.0f;
    const std::vector<engine::Vector3>& positions = stroke->positions();
    for (std::size_t i = 1; i < positions.size(); ++i)
        length += engine::Vector3::Distance(positions[i - 1], positions[i]);
    stroke->material()->SetTextureScale("_MainTex", {length / kUnitsPerTextureRepeat, 0.1f});
}

void DrawManager::ResetLine() {
    engine::LineRenderer* stroke = line.get();
    points.clear();
    if (stroke == nullptr)
        return;
    GameObjectExt::DestroyAllChild(stroke->gameObject());
    stroke->SetPositionCount(0);
    // Stopped before the alpha returns to 1, so that a running tween with this id cannot overwrite
    // it.
    engine::Tweens::Kill(kFadeId);
    engine::Material* material = stroke->material();
    engine::Color color = material->color();
    color.a = 1.0f;
    material->SetColor(color);
}

void DrawManager::UpdateSoldier() {
    ResetLine();
    Log::Message("Soldiers updated from the drawn line", Log::Colors::magenta);
}

}  // namespace Velmora
