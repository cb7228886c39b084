/*
 * Records where an object has been and draws the path as a ribbon. LateUpdate first expires old
 * points and then records the current position if it is far enough from the last one; Collect
 * copies the live points, newest first, into scratch_ and builds the ribbon from them. Live points
 * are those from first_ onwards, in order of time.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
    first_ = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount()
               ? points_[first_ + static_cast<std::size_t>(index)].position
               : Vector3::zero();
}

void TrailRenderer::OnEnable() {
    // Points from before a disable are forgotten, otherwise the strip would join the old place to
    // the new one.
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::Expire(float now) {
    // Points are in time order, so the scan can stop at the first one still young enough.
    while (first_ < points_.size() && now - points_[first_].time > time)
        ++first_;
    if (first_ == points_.size())
        Clear();
}

void TrailRenderer::Record(const Point& point) {
    // Expired points are erased just when the next push would have to grow the buffer. With
    // capacity 8, 8 points and first_ = 3, five points move to the front and the new one fits.
    if (first_ > 0 && points_.size() == points_.capacity()) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    points_.push_back(point);
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    Expire(now);
    if (!emitting)
        return;
    Vector3 p = transform()->position();
    // Expire clears the buffer once nothing is live, so when the count isn't zero back() is a live
    // point.
    if (positionCount() == 0 || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        Record({p, now});
}

void TrailRenderer::Collect(FrameBuilder& builder) {
    float now = Time::time();
    scratch_.clear();
    // Newest first, starting at the object itself while it emits.
    if (emitting)
        scratch_.push_back(transform()->position());
    for (std::size_t i = points_.size(); i > first_; --i) {
        const Point& point = points_[i - 1];
        // Ages are checked again without changing points_, and everything further back is older
        // still.
        if (now - point.time > time)
            break;
        // The newest recorded point often coincides with the object's position; skipping it avoids
        // a segment of no length.
        if (scratch_.empty() || Vector3::Distance(scratch_.back(), point.position) > 1e-5f)
            scratch_.push_back(point.position);
    }
    // A ribbon needs two distinct points.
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
