/*
 * Fills the object with image pieces up to the wanted count and reuses them on later showings.
 * OnEnable gives each piece a new size, start and angle, then runs a fall and a spin with the same
 * duration and delay. The random values come from Next, whose seed carries on between showings, so
 * repeated showers differ.
 */
#include "game/ui/ConfettiShower.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace tessel {

namespace {

const engine::Color kColours[] = {
    {0.98f, 0.36f, 0.40f}, {1.0f, 0.78f, 0.20f},  {0.30f, 0.74f, 0.38f},
    {0.27f, 0.60f, 0.95f}, {0.72f, 0.45f, 0.90f}, {1.0f, 0.55f, 0.20f},
};

}  // namespace

float ConfettiShower::Next() {
    // Unsigned arithmetic wraps on overflow, which this generator relies on.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The shift drops the low 8 bits; with a 32-bit seed the remaining 24 fit a float exactly, and
    // dividing by 2^24 gives a value from 0 up to but not including 1.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ConfettiShower::OnEnable() {
    auto* area = gameObject()->GetComponent<engine::RectTransform>();
    if (area == nullptr)
        return;
    engine::Rect box = area->rect();
    // Lowering the count later removes no pieces, and the loop below still animates every child.
    while (transform()->childCount() < pieces) {
        engine::Image* piece = engine::UIFactory::CreateImage(
            "Piece" + std::to_string(transform()->childCount()), transform());
        piece->raycastTarget = false;
        piece->SetColor(kColours[transform()->childCount() % 6]);
    }
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* piece = transform()->GetChild(i);
        auto* rect = piece->gameObject()->GetComponent<engine::RectTransform>();
        rect->SetSizeDelta({16.0f + 14.0f * Next(), 28.0f + 16.0f * Next()});
        float x = (Next() - 0.5f) * box.width;
        float top = box.height * 0.5f + 60.0f + 300.0f * Next();
        rect->SetAnchoredPosition({x, top});
        piece->SetLocalEulerAngles({0.0f, 0.0f, 360.0f * Next()});
        // A new showing during a fall would otherwise leave the old tweens pulling against the new
        // ones.
        engine::Tweens::KillTarget(piece);
        // The factor runs from 0.8 to 1.3, so 3 seconds become 2.4 to 3.9.
        float seconds = fallSeconds * (0.8f + 0.5f * Next());
        float delay = 0.8f * Next();
        engine::Tweens::LocalMove(
            piece, {x + (Next() - 0.5f) * 240.0f, -box.height * 0.5f - 80.0f, 0.0f}, seconds)
            .SetEase(engine::Ease::InSine)
            .SetDelay(delay)
            .SetUpdate(engine::TweenUpdate::Unscaled);
        // Up to one full turn either way, added to the random starting angle.
        engine::Tweens::LocalRotate(piece, {0.0f, 0.0f, 720.0f * (Next() - 0.5f)}, seconds,
                                    engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetDelay(delay)
            .SetUpdate(engine::TweenUpdate::Unscaled);
    }
}

}  // namespace tessel
