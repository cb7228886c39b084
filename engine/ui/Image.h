#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How an image fills its rectangle: stretched whole; nine-sliced (the sprite's border keeps its
// size, in canvas units times pixelsPerUnitMultiplier); or cut to `fillAmount` of the rect.
enum class ImageType { Simple, Sliced, Filled };
// Filled images grow left to right (origin 0) or right to left (1), bottom to top (0) or top to
// bottom (1), or around the centre starting at the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (white when none) tinted by its colour. A filled bar whose sprite has a nine-slice
// border draws that sprite sliced into the filled part, so a rounded bar keeps its round ends.
class Image : public Graphic {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

protected:
    const Texture2D* mainTexture() const override;
    void PopulateMesh(UIMeshWriter& writer, Color tint) override;

private:
    Sprite* ActiveSprite() const;
    Rect DrawRect(Sprite* sprite);
    void PopulateSliced(UIMeshWriter& writer, Sprite* sprite, const Rect& r, Color tint);
    Rect FilledPart(const Rect& r) const;
    void PopulateFilled(UIMeshWriter& writer, Sprite* sprite, const Rect& r, Color tint);

    Ref<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
