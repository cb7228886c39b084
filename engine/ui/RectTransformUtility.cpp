/*
 * Maps screen points onto a rectangle's plane and back. The three point tests build on each other:
 * containment asks for the local point, which asks for the world point, and a failure at the ray
 * step passes up as false. Without a camera, world x and y are used directly as pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              Vector3* worldPoint, Camera* camera) {
    if (rect == nullptr)
        return false;
    // The camera-less ray starts far back on z and runs straight forward, so it keeps the pixel's
    // x and y.
    Ray ray = camera != nullptr
                  ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                  : Ray({screenPoint.x, screenPoint.y, -100000.0f}, Vector3::forward());
    Transform* t = rect->transform();
    Vector3 normal = t->forward();
    // Near zero means the ray runs along the plane, and the division below would blow up.
    float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f)
        return false;
    // The normal's sign cancels out, so a rectangle facing either way works. A plane at z = 0
    // facing forward, met from z = -100000, gives a distance of 100000.
    float distance = Vector3::Dot(t->position() - ray.origin, normal) / denom;
    if (worldPoint != nullptr)
        *worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              Vector2* localPoint, Camera* camera) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, &world, camera))
        return false;
    // Undoes the element's rotation and scale, so callers can compare with the unrotated rect. The
    // point lies on the plane, which makes its local z about zero and safe to drop.
    Vector3 local = rect->transform()->InverseTransformPoint(world);
    if (localPoint != nullptr)
        *localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint,
                                                        Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, &local, camera))
        return false;
    Rect r = rect->rect();
    // Edges count as inside, so a point on the border shared by two neighbours hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr)
        return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

Rect RectTransformUtility::ScreenRect(RectTransform* rect) {
    auto corners = rect->GetWorldCorners();
    // Starts from a real corner, not zero, so a box away from the origin is not stretched towards
    // it. Rotation can make different corners the extremes: a 100x100 square turned 45 degrees
    // needs a box about 141 wide.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
