/*
 * Stores the points of a line and turns them into a camera-facing ribbon whenever Collect is
 * called. Points go to world space first, then the material supplies texture, tint and blending,
 * and BuildRibbon emits the strip between BeginDynamic and EndDynamic.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

// A negative count empties the line; growing keeps the existing points.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount())
        positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3::zero();
}

void LineRenderer::Collect(FrameBuilder& builder) {
    if (positions_.size() < 2)
        return;
    const Vector3* points = positions_.data();
    if (!useWorldSpace) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        // A member buffer keeps its capacity between calls, so a local-space line need not
        // allocate each time.
        scratch_.resize(positions_.size());
        for (std::size_t i = 0; i < positions_.size(); ++i)
            scratch_[i] = m.MultiplyPoint3x4(positions_[i]);
        points = scratch_.data();
    }
    const Material* mat = activeMaterial();
    Color tint = mat != nullptr ? mat->color() : Color::white();
    Vector2 texScale = mat != nullptr ? mat->mainTextureScale() : Vector2::one();
    DynamicParams params;
    params.texture = mat != nullptr ? mat->mainTexture() : nullptr;
    // A line has no opaque mode: an opaque material, or none, is drawn as transparent.
    params.blend = mat != nullptr && mat->blendMode == BlendMode::Additive ? BlendMode::Additive
                                                                           : BlendMode::Transparent;
    params.sortingOrder = sortingOrder;
    // One point stands for the whole line's position: index 2 of 5 points.
    params.position = points[positions_.size() / 2];
    builder.BeginDynamic(params);
    BuildRibbon(
        builder, points, positionCount(), loop,
        [&](float t) { return Mathf::LerpUnclamped(startWidth, endWidth, t); },
        [&](float t) { return Color::LerpUnclamped(startColor, endColor, t) * tint; }, texScale.x,
        texScale.y);
    builder.EndDynamic();
}

}  // namespace engine
