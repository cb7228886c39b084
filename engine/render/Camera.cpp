/*
 * Keeps a list of the enabled cameras in each world and converts points between screen, viewport,
 * camera and world space. A camera enters the list in OnEnable and leaves it in OnDisable or
 * OnDestroy; main and GetAllCameras read it. The conversions build on pixelRect, HalfExtents and a
 * camera frame without scale, and pass through viewport space. No matrix or rectangle is cached
 * here, so a changed field or transform counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The world's enabled cameras in the order they were enabled.
class CameraList : public WorldSystem {
public:
    std::vector<Camera*> cameras;
};

// With `create` false a missing list stays missing, so that looking for cameras or disabling one
// adds nothing to the world. The result is also null when there is no current world, which each
// caller checks.
CameraList* List(bool create) {
    World* world = World::CurrentOrNull();
    if (world == nullptr)
        return nullptr;
    return create ? &world->System<CameraList>() : world->FindSystem<CameraList>();
}

}  // namespace

void Camera::OnEnable() {
    if (CameraList* list = List(true)) {
        // Enabling twice must not list a camera twice: GetAllCameras would then return it twice.
        if (std::find(list->cameras.begin(), list->cameras.end(), this) == list->cameras.end())
            list->cameras.push_back(this);
    }
}

void Camera::OnDisable() {
    if (CameraList* list = List(false))
        std::erase(list->cameras, this);
}

void Camera::OnDestroy() {
    // Erasing a camera that has already left the list changes nothing, so this may follow an
    // earlier OnDisable.
    OnDisable();
}

Camera* Camera::main() {
    CameraList* list = List(false);
    if (list == nullptr)
        return nullptr;
    Camera* first = nullptr;
    for (Camera* c : list->cameras) {
        if (!c->isActiveAndEnabled())
            continue;
        if (c->CompareTag("MainCamera"))
            return c;
        if (first == nullptr)
            first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    if (CameraList* list = List(false)) {
        for (Camera* c : list->cameras) {
            if (c->isActiveAndEnabled())
                out.push_back(c);
        }
    }
    // A stable insertion sort: a handful of cameras, and no scratch memory.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    // Like the screen itself, the viewport never leaves it.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // Both edges are clamped, not the width, so a part hanging off the screen is cut away: x -0.25
    // with width 0.5 on an 800 pixel screen gives edges 0 and 0.25, 200 pixels. A negative width
    // ends as 0.
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return (r.width > 0.0f && r.height > 0.0f) ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float halfH = orthographicSize;
        float halfW = halfH * aspect();
        return Matrix4x4::Ortho(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps a scaled object or parent from stretching the view and the depths measured
    // in it.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

Vector2 Camera::HalfExtents() const {
    if (orthographic)
        return {orthographicSize * aspect(), orthographicSize};
    // Half the vertical angle gives the half height at depth 1: 90 degrees with aspect 2 yields
    // {2, 1}.
    float halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfH * aspect(), halfH};
}

Vector3 Camera::ViewportToCameraPoint(Vector3 viewport) const {
    Vector2 half = HalfExtents();
    float nx = viewport.x * 2.0f - 1.0f;
    float ny = viewport.y * 2.0f - 1.0f;
    // A perspective view widens with depth, an orthographic one does not. With half extents {2,
    // 1}, viewport (1, 0.5, 10) becomes (20, 0, 10) in perspective.
    float scale = orthographic ? 1.0f : viewport.z;
    return {nx * half.x * scale, ny * half.y * scale, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Matrix4x4 toWorld = cameraToWorldMatrix();
    Vector3 nearPoint =
        toWorld.MultiplyPoint3x4(ViewportToCameraPoint({viewport.x, viewport.y, nearClipPlane}));
    if (orthographic)
        return Ray(nearPoint, transform()->forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector2 half = HalfExtents();
    float scale = orthographic ? 1.0f : c.z;
    // A point level with the eye has no perspective image; the tiny divisor avoids dividing by
    // zero and throws it far off the viewport. Points behind the camera keep their negative z, by
    // which callers can tell them apart, as their x and y come out mirrored.
    if (std::fabs(scale) < 1e-12f)
        scale = 1e-12f;
    float nx = c.x / (half.x * scale);
    float ny = c.y / (half.y * scale);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(viewport));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
