/*
 * Fits a root overlay canvas to the screen and registers canvases with the world's CanvasSystem.
 * Awake makes sure a RectTransform exists and places the root once; after that
 * CanvasSystem::UpdateLayout calls UpdateRoot again, which follows changes of screen size.
 * World-space and nested canvases go through the same calls but keep their own transform.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // The logarithms below need positive ratios, and returning 1 also keeps the division by the
    // factor in UpdateRoot defined.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    // Blending logarithms lets halving and doubling cancel out: a 540x3840 screen against
    // 1080x1920 gives -1 and 1, which at match 0.5 blend to 0 and a factor of 1, where averaging
    // 0.5 and 2 would give 1.25.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(logW, logH, match));
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace)
        return 1.0f;
    return ScaleFactorFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
        referenceResolution, matchWidthOrHeight);
}

RectTransform* Canvas::rectTransform() {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt != nullptr ? rt : gameObject()->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform()->parent();
    // The search starts at the parent, because starting here would find this canvas itself.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::UpdateRoot() {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas())
        return;
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    float s = scaleFactor();
    Transform* t = transform();
    Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    // Position, rotation and scale are written only when they differ, so an unchanged screen
    // leaves the transform untouched.
    if (!(t->position() == position))
        t->SetPosition(position);
    if (!(t->rotation() == Quaternion::identity()))
        t->SetRotation(Quaternion::identity());
    if (!(t->localScale() == Vector3{s, s, s}))
        t->SetLocalScale({s, s, s});
    rectTransform()->SetAsRoot({w / s, h / s});
}

void Canvas::Awake() {
    rectTransform();
    UpdateRoot();
}

void Canvas::OnEnable() {
    World::Current().System<CanvasSystem>().AddCanvas(this);
    // The result is dropped on purpose: the call is there to make the event system exist once a
    // canvas does.
    World::Current().System<EventSystem>();
}

void Canvas::OnDisable() {
    if (CanvasSystem* system = World::Current().FindSystem<CanvasSystem>())
        system->RemoveCanvas(this);
}

}  // namespace engine
