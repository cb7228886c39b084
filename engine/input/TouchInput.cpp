/*
 * Forwards the global finger events to this component's own, subscribing on enable and using the
 * stored ids to unsubscribe on disable.
 */
#include "engine/input/TouchInput.h"

namespace engine {

void TouchInput::OnEnable() {
    downId_ = Input::fingerDown().Add([this](const Finger& f) { onFingerDown.Raise(f); }, this);
    upId_ = Input::fingerUp().Add([this](const Finger& f) { onFingerUp.Raise(f); }, this);
}

void TouchInput::OnDisable() {
    Input::fingerDown().Remove(downId_);
    Input::fingerUp().Remove(upId_);
}

}  // namespace engine
