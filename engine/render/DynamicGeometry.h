/*
 * Packs vertices for CPU-built geometry and turns a line of points into a viewer-facing strip. The
 * strip goes straight into the builder, so the caller must have opened a piece with BeginDynamic()
 * and close it with EndDynamic(). The template is declared against a forward declaration; its body
 * follows the include that completes FrameBuilder.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/FrameData.h"

namespace engine {

class FrameBuilder;

// Clamping first keeps the cast from wrapping; rounding takes 0.5 to 128.
inline std::uint8_t UnitToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

inline DynVertex MakeVertex(Vector3 p, Vector2 uv, Color c) {
    return DynVertex{p.x,
                     p.y,
                     p.z,
                     uv.x,
                     uv.y,
                     UnitToByte(c.r),
                     UnitToByte(c.g),
                     UnitToByte(c.b),
                     UnitToByte(c.a),
                     0,
                     128,
                     0,
                     0};
}

// A strip through `points` facing the viewer, `widthAt(t)` wide and coloured `colorAt(t)`, with t
// running from 0 at the first point to 1 at the last; u is t times `uScale` (the texture
// stretched once along the whole strip), or the distance along it times `uScale` when `tile`.
template <class WidthAt, class ColorAt>
void BuildRibbon(FrameBuilder& builder, const Vector3* points, int count, bool loop,
                 WidthAt widthAt, ColorAt colorAt, float uScale, float vScale, bool tile = false);

}  // namespace engine

#include "engine/render/FrameBuilder.h"

namespace engine {

template <class WidthAt, class ColorAt>
void BuildRibbon(FrameBuilder& builder, const Vector3* points, int count, bool loop,
                 WidthAt widthAt, ColorAt colorAt, float uScale, float vScale, bool tile) {
    if (count < 2)
        return;
    const RenderView& view = builder.view();
    // A loop visits its first point again at the end, with t = 1, so the texture closes without
    // running backwards. Three looped points give four vertex pairs and three quads.
    int total = loop ? count + 1 : count;
    float length = 0.0f;
    for (int i = 1; i < total; ++i)
        length += Vector3::Distance(points[(i - 1) % count], points[i % count]);
    float along = 0.0f;
    std::uint32_t prevA = 0, prevB = 0;
    for (int i = 0; i < total; ++i) {
        Vector3 p = points[i % count];
        Vector3 prev = points[(i - 1 + count) % count];
        Vector3 next = points[(i + 1) % count];
        Vector3 dir;
        // The ends of an open strip use their one real neighbour, because the wrapped index would
        // reach across to the other end.
        if (i == 0 && !loop)
            dir = next - p;
        else if (i == total - 1 && !loop)
            dir = p - prev;
        else
            dir = (next - prev);
        if (i > 0)
            along += Vector3::Distance(prev, p);
        float t = length > 0.0f ? along / length : 0.0f;
        Vector3 toEye = view.overlay ? Vector3::back() : (view.position - p);
        Vector3 side = Vector3::Cross(dir, toEye).normalized();
        // No sideways direction exists when the strip points at the eye or its neighbours
        // coincide, as in a loop of two points. The view's right keeps the strip from collapsing
        // to zero width.
        if (side.sqrMagnitude() < 1e-8f)
            side = view.right;
        float half = widthAt(t) * 0.5f;
        Color c = colorAt(t);
        float u = (tile ? along : t) * uScale;
        std::uint32_t a = builder.AddVertex(MakeVertex(p + side * half, {u, vScale}, c));
        std::uint32_t b = builder.AddVertex(MakeVertex(p - side * half, {u, 0.0f}, c));
        if (i > 0)
            builder.AddQuad(prevA, a, b, prevB);
        prevA = a;
        prevB = b;
    }
}

}  // namespace engine
