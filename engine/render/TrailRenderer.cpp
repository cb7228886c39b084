#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index].position : Vector3::zero();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}

void TrailRenderer::Expire(float now) {
    while (!points_.empty() && now - points_.front().time > time)
        points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    Expire(now);
    if (!emitting)
        return;
    Vector3 p = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Collect(FrameBuilder& builder) {
    float now = Time::time();
    scratch_.clear();
    // Newest first, starting at the object itself while it emits.
    if (emitting)
        scratch_.push_back(transform()->position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        if (now - it->time > time)
            break;
        if (scratch_.empty() || Vector3::Distance(scratch_.back(), it->position) > 1e-5f)
            scratch_.push_back(it->position);
    }
    if (scratch_.size() < 2)
        return;
    const Material* mat = activeMaterial();
    Color tint = mat != nullptr ? mat->color() : Color::white();
    DynamicParams params;
    params.texture = mat != nullptr ? mat->mainTexture() : nullptr;
    params.blend = mat != nullptr && mat->blendMode == BlendMode::Additive ? BlendMode::Additive
                                                                           : BlendMode::Transparent;
    params.sortingOrder = sortingOrder;
    params.position = scratch_.front();
    builder.BeginDynamic(params);
    BuildRibbon(
        builder, scratch_.data(), static_cast<int>(scratch_.size()), false,
        [&](float t) { return Mathf::LerpUnclamped(startWidth, endWidth, t); },
        [&](float t) { return Color::LerpUnclamped(startColor, endColor, t) * tint; }, 1.0f, 1.0f);
    builder.EndDynamic();
}

}  // namespace engine
