/*
 * Finds its island's grid controller once on waking and passes that pointer to each caller's
 * callback; an empty callback is skipped.
 */
#include "game/grid/ActiveAreaSetter.h"

#include "engine/core/GameObject.h"
#include "game/grid/PlayGridController.h"

namespace tessel {

void ActiveAreaSetter::Awake() {
    playGridController_ = GetComponentInParent<PlayGridController>(true);
}

void ActiveAreaSetter::OnIslandInteract(const std::function<void(PlayGridController*)>& callback) {
    if (callback)
        callback(playGridController_);
}

}  // namespace tessel
