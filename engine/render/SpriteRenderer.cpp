/*
 * Turns a sprite into one blended quad per view. Collect settles the tint, places four corners
 * around the pivot, drops the quad if the view can't see it, and then hands vertices to the
 * builder between BeginDynamic and EndDynamic. The texture comes from the sprite, while the
 * material gives just a colour and the choice of additive blending.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

void SpriteRenderer::Collect(FrameBuilder& builder) {
    Sprite* s = sprite_.get();
    if (s == nullptr)
        return;
    const Material* mat = activeMaterial();
    Color tint = color_;
    BlendMode blend = BlendMode::Transparent;
    if (mat != nullptr) {
        tint = tint * mat->color();
        if (mat->blendMode == BlendMode::Additive)
            blend = BlendMode::Additive;
    }
    // A colour in the property block replaces the material's colour instead of multiplying with
    // it, so the tint starts again from color_.
    if (const MaterialPropertyBlock* block = propertyBlock())
        if (const Color* c = block->mainColor())
            tint = color_ * *c;
    if (tint.a <= 0.0f)
        return;
    Transform* t = transform();
    Vector3 center = t->position();
    Vector2 size = s->worldSize();
    Vector2 pivot = s->pivot();
    // Corner offsets from the pivot: a sprite 2 units wide with pivot.x 0.25 spans -0.5 to 1.5.
    float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
    Vector3 corners[4];
    const RenderView& view = builder.view();
    if (billboard && !view.overlay) {
        // The view's axes carry none of the object's scale, so it is applied here; the object's
        // rotation is left out.
        Vector3 scale = t->lossyScale();
        Vector3 right = view.right * scale.x;
        Vector3 up = view.up * scale.y;
        corners[0] = center + right * x0 + up * y0;
        corners[1] = center + right * x0 + up * y1;
        corners[2] = center + right * x1 + up * y1;
        corners[3] = center + right * x1 + up * y0;
    } else {
        const Matrix4x4& m = t->localToWorldMatrix();
        corners[0] = m.MultiplyPoint3x4({x0, y0, 0});
        corners[1] = m.MultiplyPoint3x4({x0, y1, 0});
        corners[2] = m.MultiplyPoint3x4({x1, y1, 0});
        corners[3] = m.MultiplyPoint3x4({x1, y0, 0});
    }
    // Corners 0 and 2 are opposite, so their midpoint is the quad's centre, which differs from the
    // object's position when the pivot is off centre.
    float radius = (Vector3::Distance(corners[0], corners[2])) * 0.5f;
    if (!builder.IsVisible((corners[0] + corners[2]) * 0.5f, radius))
        return;
    Rect uv = s->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its place
    // around an off-centre pivot.
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    DynamicParams params;
    params.texture = s->texture();
    params.blend = blend;
    params.sortingOrder = sortingOrder;
    params.position = center;
    builder.BeginDynamic(params);
    std::uint32_t a = builder.AddVertex(MakeVertex(corners[0], {u0, v0}, tint));
    std::uint32_t b = builder.AddVertex(MakeVertex(corners[1], {u0, v1}, tint));
    std::uint32_t c = builder.AddVertex(MakeVertex(corners[2], {u1, v1}, tint));
    std::uint32_t d = builder.AddVertex(MakeVertex(corners[3], {u1, v0}, tint));
    builder.AddQuad(a, b, c, d);
    builder.EndDynamic();
}

}  // namespace engine
