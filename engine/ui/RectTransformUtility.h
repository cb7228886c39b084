#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and user-interface rectangles. With a
// null camera the element is taken to be on a screen-space canvas, whose world space is the
// screen; with a camera, on a world-space canvas seen through it.
struct RectTransformUtility {
    // Where the screen point meets the rectangle's plane, in its local space. False when the
    // plane is edge-on.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                   Vector2* localPoint, Camera* camera = nullptr);
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                   Vector3* worldPoint, Camera* camera = nullptr);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint,
                                             Camera* camera = nullptr);
    // Screen point of a world point (through the camera; as is for screen-space canvases).
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 worldPoint);
    // The screen-space box around an element of a screen-space canvas.
    static Rect ScreenRect(RectTransform* rect);
};

}  // namespace engine
