/*
 * Restarts the panel's scale tween from startScale on every enable.
 */
#include "game/ui/PopIn.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace tessel {

void PopIn::OnEnable() {
    engine::Transform* t = transform();
    // A spring left from an earlier showing would compete for the same scale.
    engine::Tweens::KillTarget(t);
    t->SetLocalScale({startScale, startScale, 1.0f});
    engine::Tweens::Scale(t, engine::Vector3{1.0f, 1.0f, 1.0f}, seconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenUpdate::Unscaled);
}

}  // namespace tessel
