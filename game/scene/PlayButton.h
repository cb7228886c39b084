#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// The "tap to play" control shown over the whole screen at scene load: a tap anywhere hides it
// and starts play.
class PlayButton : public engine::Behaviour {
public:
    // Creation is the scene's first use of the root component, which wakes the framework.
    void Awake() override;
    // The control covers the screen: a press of the pointer anywhere is a press on it.
    void Update() override;
    void OnMouseDown() override { ButtonClick(); }
    // Hides the control, raises GameStart and starts the interstitial timer.
    void ButtonClick();
};

}  // namespace tessel
