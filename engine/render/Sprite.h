#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Edges of a sprite, in pixels, that keep their size when the sprite is stretched (nine-slice).
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A rectangle of a texture drawn as a picture: icons, panels, world sprites. The texture is not
// owned; keep it alive as long as the sprite (atlases hold both).
class Sprite : public Object {
public:
    // `rect` in texture pixels (origin bottom-left); `pivot` normalized within the rect.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {});

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    // The rect in normalized texture coordinates.
    Rect uvRect() const;
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
};

// Pictures the engine makes itself, packed in one shared texture so that panels, buttons and
// particles drawn together stay in one batch. They live for the whole run.
struct BuiltinSprites {
    static Sprite* White();        // plain square
    static Sprite* RoundedRect();  // nine-slice panel with round corners (border 24 px)
    static Sprite* Circle();       // filled disc
    static Sprite* SoftDot();      // blurred disc for particles
    static Sprite* Ring();         // circle outline
    static Texture2D* Atlas();
};

}  // namespace engine
