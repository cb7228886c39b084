#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// Bright paper pieces that flutter down across the screen each time the object is shown.
class ConfettiShower : public engine::Behaviour {
public:
    int pieces = 70;
    float fallSeconds = 3.0f;

    void OnEnable() override;

private:
    // The shower's own sequence, so that confetti never changes the game's random draws.
    float Next();

    unsigned int seed_ = 12345u;
};

}  // namespace tessel
