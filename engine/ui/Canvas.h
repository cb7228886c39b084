#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

// Where a canvas draws: over the whole screen after every camera, or in the world like any other
// object (seen by the cameras whose culling mask holds its layer).
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a user-interface tree. A screen-space canvas covers the screen: its rect is the screen
// size divided by scaleFactor(), and its world space is the screen in pixels (origin bottom-left),
// so an element's world position is its screen position. The scale factor follows the reference
// resolution: 1 at 1080x1920, blending (in log space) between matching the width and matching the
// height by `matchWidthOrHeight` (0 width, 1 height). Elements draw in hierarchy order, children
// over their parents; canvases with a higher sortingOrder draw over lower ones.
class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for a screen of this size.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    float scaleFactor() const;
    RectTransform* rectTransform();
    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;

    // Places a screen-space root on the current screen (layout runs it every frame).
    void UpdateRoot();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
