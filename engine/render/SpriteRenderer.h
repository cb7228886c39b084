#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a textured quad, sprite pixels / pixelsPerUnit world units big times the
// object's scale. Flat sprites lie in their object's x-y plane; billboards always face the camera
// (keeping only the object's position and scale). Drawn blended, sorted with other transparent
// things by sortingOrder, then far to near. The material's colour, when there is a material, tints
// the sprite on top of color().
class SpriteRenderer : public Renderer {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    bool flipX = false;
    bool flipY = false;
    bool billboard = false;

    void Collect(FrameBuilder& builder) override;

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
};

}  // namespace engine
