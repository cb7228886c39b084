/*
 * Cuts sprites out of textures and paints the built-in ones at run time. The first BuiltinSprites
 * call constructs one shared Builtins object, which writes each shape's coverage into the alpha of
 * a white atlas and makes sprites over its cells. Later calls hand out pointers into that same
 * object, so callers must not delete them.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture_ = texture;
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    // Zero or negative falls back to 100, because worldSize() divides by this.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->border_ = border;
    return sprite;
}

Rect Sprite::uvRect() const {
    Texture2D* t = texture_.get();
    if (t == nullptr)
        return {0, 0, 1, 1};
    float w = static_cast<float>(t->width());
    float h = static_cast<float>(t->height());
    // In the 256 px atlas the rect {64, 0, 64, 64} becomes {0.25, 0, 0.25, 0.25}.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

namespace {

constexpr int kAtlasSize = 256;

struct Builtins {
    // Declared before the sprites so that it is destroyed after them.
    std::unique_ptr<Texture2D> atlas;
    std::unique_ptr<Sprite> white, rounded, circle, softDot, ring;

    Builtins() {
        atlas = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize);
        atlas->SetName("BuiltinSpriteAtlas");
        // Plain white with a margin so that bilinear sampling never reaches a neighbour.
        Paint(0, 0, 16, [](float, float) { return 1.0f; });
        white = Sprite::Create(atlas.get(), {4, 4, 8, 8});
        white->SetName("White");
        // Coverage of shapes in a 64 px cell, anti-aliased over one pixel.
        Paint(64, 0, 64, [](float x, float y) { return RoundedCoverage(x, y, 64.0f, 24.0f); });
        rounded =
            Sprite::Create(atlas.get(), {64, 0, 64, 64}, {0.5f, 0.5f}, 100.0f, {24, 24, 24, 24});
        rounded->SetName("RoundedRect");
        Paint(128, 0, 64, [](float x, float y) { return DiscCoverage(x, y, 64.0f, 31.0f); });
        circle = Sprite::Create(atlas.get(), {128, 0, 64, 64});
        circle->SetName("Circle");
        Paint(192, 0, 64, [](float x, float y) {
            float dx = x - 32.0f, dy = y - 32.0f;
            float d = std::sqrt(dx * dx + dy * dy) / 31.0f;
            // Falls smoothly from 1 at the centre to 0 at 31 px, level at both ends; halfway out
            // (d = 0.5) it gives 0.25 * 2 = 0.5.
            return d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d) * (1.0f + 2.0f * d);
        });
        softDot = Sprite::Create(atlas.get(), {192, 0, 64, 64});
        softDot->SetName("SoftDot");
        Paint(0, 64, 64, [](float x, float y) {
            // Inside the outer disc and outside the inner one, which leaves a band from radius 25
            // to 31.
            return std::min(DiscCoverage(x, y, 64.0f, 31.0f),
                            1.0f - DiscCoverage(x, y, 64.0f, 25.0f));
        });
        ring = Sprite::Create(atlas.get(), {0, 64, 64, 64});
        ring->SetName("Ring");
        atlas->Apply();
    }

    static float DiscCoverage(float x, float y, float cell, float radius) {
        float dx = x - cell * 0.5f, dy = y - cell * 0.5f;
        // The half pixel centres the soft edge on the radius: coverage is 0.5 exactly there, 1
        // from half a pixel inside and 0 from half a pixel outside.
        return Mathf::Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
    }

    static float RoundedCoverage(float x, float y, float cell, float radius) {
        float half = cell * 0.5f - 1.0f;
        float qx = std::fabs(x - cell * 0.5f) - (half - radius);
        float qy = std::fabs(y - cell * 0.5f) - (half - radius);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // Signed distance to the outline, negative inside. With cell 64 and radius 24, half is 31:
        // at the middle of the left side, x = 0.5 gives qx = 24.5 and distance 0.5, so coverage 0,
        // while x = 1.5 gives -0.5 and full coverage.
        float outside = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
        return Mathf::Clamp01(0.5f - outside);
    }

    template <class F>
    void Paint(int x0, int y0, int size, F coverage) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                atlas->SetPixel(
                    x0 + x, y0 + y,
                    {1, 1, 1,
                     coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)});
    }
};

Builtins& Get() {
    static Builtins builtins;
    return builtins;
}

}  // namespace

Sprite* BuiltinSprites::White() {
    return Get().white.get();
}
Sprite* BuiltinSprites::RoundedRect() {
    return Get().rounded.get();
}
Sprite* BuiltinSprites::Circle() {
    return Get().circle.get();
}
Sprite* BuiltinSprites::SoftDot() {
    return Get().softDot.get();
}
Sprite* BuiltinSprites::Ring() {
    return Get().ring.get();
}
Texture2D* BuiltinSprites::Atlas() {
    return Get().atlas.get();
}

}  // namespace engine
