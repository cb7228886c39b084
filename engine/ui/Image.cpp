/*
 * Builds the mesh of a sprite picture in one of three ways: a single stretched quad, a nine-slice
 * grid, or a part cut to the fill amount. PopulateMesh fits the sprite to the rect with DrawRect,
 * then picks the way from the type, the fill method and whether the sprite has a border. Bars with
 * a border reuse the nine-slice path on the rect that FilledPart returns. The fill amount is kept
 * within 0 to 1 by its setter, and the fill code relies on that.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// The part of `r` a horizontal or vertical fill covers, from the fill's origin side.
Rect Image::FilledPart(const Rect& r) const {
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        // Origin 1 keeps the far edge fixed: a rect at x 0 with width 200 filled to 0.25 gives a
        // part 50 wide starting at x 150.
        if (fillOrigin == 1)
            part.x = r.xMax() - part.width;
    } else {
        part.height = r.height * fillAmount_;
        if (fillOrigin == 1)
            part.y = r.yMax() - part.height;
    }
    return part;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

Sprite* Image::ActiveSprite() const {
    // The white fallback lets mainTexture and PopulateMesh use the result without testing for
    // null.
    Sprite* s = sprite_.get();
    return s != nullptr ? s : BuiltinSprites::White();
}

const Texture2D* Image::mainTexture() const {
    return ActiveSprite()->texture();
}

void Image::SetNativeSize() {
    // Reads sprite_ directly and not ActiveSprite, so an image without a sprite keeps its size and
    // does not take that of the white fallback.
    if (Sprite* s = sprite_.get())
        rectTransform()->SetSizeDelta(s->rect().size());
}

Rect Image::DrawRect(Sprite* s) {
    Rect r = rectTransform()->rect();
    // The height tests also guard the two divisions that follow.
    if (!preserveAspect || s->rect().height <= 0 || r.height <= 0)
        return r;
    float spriteAspect = s->rect().width / s->rect().height;
    float rectAspect = r.width / r.height;
    // A sprite wider in proportion than the rect keeps the full width and loses height; the pivot
    // shares out the spare room. A 200 by 100 sprite in a 100 by 100 rect with pivot 0.5 becomes
    // 100 by 50, raised by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * rectTransform()->pivot().y, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * rectTransform()->pivot().x, r.y, w, r.height};
}

void Image::PopulateMesh(UIMeshWriter& writer, Color tint) {
    Sprite* s = ActiveSprite();
    Rect r = DrawRect(s);
    // A sliced image whose sprite has no border falls through to the plain quad at the end. A
    // radial fill goes to PopulateFilled even with a border, because FilledPart handles only
    // straight fills.
    if (type == ImageType::Sliced && !s->border().empty()) {
        PopulateSliced(writer, s, r, tint);
    } else if (type == ImageType::Filled && !s->border().empty() &&
               fillMethod != FillMethod::Radial360) {
        // A bar: the sliced picture squeezed into the filled part, keeping its round ends.
        if (fillAmount_ <= 0.0f)
            return;
        PopulateSliced(writer, s, FilledPart(r), tint);
    } else if (type == ImageType::Filled) {
        PopulateFilled(writer, s, r, tint);
    } else {
        writer.Quad(r, s->uvRect(), tint);
    }
}

void Image::PopulateSliced(UIMeshWriter& writer, Sprite* s, const Rect& r, Color tint) {
    const SpriteBorder& b = s->border();
    Rect uv = s->uvRect();
    // The lower bound keeps a zero or negative multiplier from dividing by zero or flipping the
    // borders.
    float m = std::max(1e-4f, pixelsPerUnitMultiplier);
    float left = b.left / m, right = b.right / m, bottom = b.bottom / m, top = b.top / m;
    // Borders shrink together when the rect is smaller than both of them.
    float sx = left + right > r.width ? r.width / (left + right) : 1.0f;
    // With borders of 20 and 20 in a rect 30 wide, the scale is 0.75, so each is drawn 15 wide and
    // the middle column has no width.
    float sy = bottom + top > r.height ? r.height / (bottom + top) : 1.0f;
    left *= sx;
    right *= sx;
    bottom *= sy;
    top *= sy;
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float pw = s->rect().width, ph = s->rect().height;
    // Texture cuts use the sprite's own border in pixels, not the scaled one, so a shrunken border
    // still shows its whole picture, only smaller.
    float us[4] = {uv.xMin(), uv.xMin() + uv.width * (b.left / pw),
                   uv.xMax() - uv.width * (b.right / pw), uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + uv.height * (b.bottom / ph),
                   uv.yMax() - uv.height * (b.top / ph), uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Cells without area are skipped, such as the outer column on a side with no border.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f)
                continue;
            writer.Quad({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                        {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, tint);
        }
    }
}

void Image::PopulateFilled(UIMeshWriter& writer, Sprite* s, const Rect& r, Color tint) {
    if (fillAmount_ <= 0.0f)
        return;
    Rect uv = s->uvRect();
    // Maps a point of the full rect to the sprite's texture area, so a partial fill reveals the
    // picture and does not squeeze it.
    auto uvAt = [&](Vector2 p) {
        float tx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
        float ty = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
        return Vector2{uv.x + uv.width * tx, uv.y + uv.height * ty};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = FilledPart(r);
        Vector2 a = uvAt({part.xMin(), part.yMin()});
        Vector2 b = uvAt({part.xMax(), part.yMax()});
        writer.Quad(part, {a.x, a.y, b.x - a.x, b.y - a.y}, tint);
        return;
    }
    // Radial: a fan from the centre, swept from the origin side by fillAmount of a full turn.
    const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // Angles grow counterclockwise with y up, which is why a clockwise fill has a negative sweep.
    // An origin outside 0 to 3 is clamped to keep the table index in range.
    float start = startAngles[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    float sweep = fillAmount_ * 2.0f * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
    Vector2 c = r.center();
    auto onEdge = [&](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        float hx = r.width * 0.5f, hy = r.height * 0.5f;
        float t = std::min(std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    // A full turn takes 64 triangles and a quarter takes 16, while the smallest fill still gets
    // one.
    int steps = std::max(1, static_cast<int>(std::ceil(fillAmount_ * 64.0f)));
    std::uint32_t centre = writer.Vertex(c, uvAt(c), tint);
    Vector2 prev = onEdge(start);
    std::uint32_t prevIndex = writer.Vertex(prev, uvAt(prev), tint);
    for (int i = 1; i <= steps; ++i) {
        Vector2 p = onEdge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        std::uint32_t index = writer.Vertex(p, uvAt(p), tint);
        writer.Triangle(centre, prevIndex, index);
        prevIndex = index;
    }
}

}  // namespace engine
