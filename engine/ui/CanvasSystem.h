#pragma once

#include <functional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Renderer;
class Transform;

// A user-interface element found under a screen point.
struct UIRaycastHit {
    Graphic* graphic = nullptr;
    int depth = 0;  // drawing position: higher is on top
};

// The user interface of a world: lays out canvases, draws screen-space canvases over the cameras
// (and the meshes, sprites and particles placed inside them, in hierarchy order), draws world
// labels inside the camera passes, and answers which elements lie under a screen point.
class CanvasSystem : public WorldSystem, public FrameContributor {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddGraphic(Graphic* graphic);
    void RemoveGraphic(Graphic* graphic);

    // Places every root canvas on the screen and applies anchors top-down.
    void UpdateLayout();
    // Raycast-target graphics under `screenPoint` (pixels, origin bottom-left), topmost first.
    // Graphics in a canvas group that blocks no raycasts, or clipped away by a mask, are left out.
    std::vector<UIRaycastHit> RaycastAll(Vector2 screenPoint);

    SystemOrder Order() const override { return SystemOrder::Canvas; }
    void OnSceneUnload() override {}

    // FrameContributor
    void BeginFrame(long long frameId) override;
    void AddToView(FrameBuilder& builder) override;
    bool HasOverlay() const override;
    void AddOverlay(FrameBuilder& builder) override;
    void OnDrawPhase() override { UpdateLayout(); }

private:
    struct WalkState {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clip = false;
        Rect clipRect;
    };
    using Visitor = std::function<void(GameObject*, const WalkState&)>;
    // The screen overlay's root canvases in drawing order, in a list reused from call to call.
    const std::vector<Canvas*>& OverlayRoots();
    void Walk(Transform* t, WalkState state, const Visitor& visit) const;
    template <class Visit>
    void WalkWith(Transform* t, WalkState state, Visit& visit) const;

    // What the screen overlay draws this frame, in drawing order: found by the frame's one walk
    // of the overlay (BeginFrame) and drawn from this list (AddOverlay).
    struct OverlayItem {
        Graphic* graphic;    // or
        Renderer* renderer;  // one of the two
        GameObject* gameObject;
        Transform* transform;
        float alpha;
        bool clip;
        Rect clipRect;
    };
    std::vector<OverlayItem> overlayItems_;
    long long overlayFrame_ = -1;

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<Graphic*> graphics_;
    bool registered_ = false;
};

}  // namespace engine
