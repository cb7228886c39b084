/*
 * Moves the object's transform by the ground distance between the fingers' previous and present
 * average positions, and builds up a smoothed velocity for the glide that follows. Update averages
 * the touches, projects both averages with GroundPoint and finishes with Clamp. It uses unscaled
 * time and skips frames whose delta is zero.
 */
#include "engine/input/TouchCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

// Solves for the distance along the ray. From height 10 straight down to height 0, t is (0 - 10) /
// -1 = 10. A ray parallel to the plane, or a plane behind the origin, gives false and leaves the
// point unwritten.
bool TouchCamera::GroundPoint(const Camera& cam, Vector2 screen, Vector3* point) const {
    Ray ray = cam.ScreenPointToRay(Vector3(screen));
    Vector3 n = planeNormal.normalized();
    float denom = Vector3::Dot(ray.direction, n);
    if (std::fabs(denom) < 1e-6f)
        return false;
    float t = (planeHeight - Vector3::Dot(ray.origin, n)) / denom;
    if (t < 0.0f)
        return false;
    *point = ray.GetPoint(t);
    return true;
}

void TouchCamera::Clamp() {
    if (!useBounds)
        return;
    Vector3 p = transform()->position();
    Vector3 lo = bounds.min(), hi = bounds.max();
    for (int i = 0; i < 3; ++i) {
        float clamped = Mathf::Clamp(p[i], lo[i], hi[i]);
        // Only the blocked axis loses its speed, so a glide slides on along the edge.
        if (clamped != p[i])
            velocity_[i] = 0.0f;
        p[i] = clamped;
    }
    transform()->SetPosition(p);
}

void TouchCamera::Update() {
    const Camera* cam = camera != nullptr ? camera : GetComponent<Camera>();
    if (cam == nullptr)
        cam = Camera::main();
    float dt = Time::unscaledDeltaTime();
    if (cam == nullptr || dt <= 0.0f)
        return;

    Vector2 now, before;
    int fingers = 0;
    bool began = false, lifting = true;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (ignoreStartedOverUI && t.startedOverUI)
            continue;
        // Both sums cover the same fingers, so a changed finger count alone does not shift the
        // view.
        now += t.position;
        before += t.position - t.deltaPosition;
        ++fingers;
        began = began || t.phase == TouchPhase::Began;
        lifting = lifting && t.phase == TouchPhase::Ended;
    }
    if (fingers > 0) {
        Vector3 from, to;
        Vector3 move;
        // The camera moves against the finger: ground dragged from x = 2 to x = 3 moves it by -1.
        if (GroundPoint(*cam, before / static_cast<float>(fingers), &from) &&
            GroundPoint(*cam, now / static_cast<float>(fingers), &to))
            move = (from - to) * dragSensitivity;
        transform()->SetPosition(transform()->position() + move);
        // A finger going down catches the glide; the lifting frame keeps the drag's speed.
        if (began)
            velocity_ = Vector3::zero();
        else if (!(lifting && move.sqrMagnitude() == 0.0f))
            velocity_ = (velocity_ + move / dt) * 0.5f;
        // Runs after the velocity blend so that speed gained into a bound this frame is dropped
        // too.
        Clamp();
        return;
    }
    if (!inertia || velocity_.sqrMagnitude() < 1e-8f) {
        velocity_ = Vector3::zero();
        return;
    }
    transform()->SetPosition(transform()->position() + velocity_ * dt);
    // The exponential makes the slowdown independent of frame rate: two half-length frames
    // multiply to the same factor as one.
    velocity_ *= std::exp(-inertiaDamping * dt);
    Clamp();
}

}  // namespace engine
