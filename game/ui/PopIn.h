#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// Makes a panel spring into view each time it is shown: it grows from a little smaller to its
// size with a small overshoot, on real time (panels open while the game is paused).
class PopIn : public engine::Behaviour {
public:
    float startScale = 0.8f;
    float seconds = 0.28f;

    void OnEnable() override;
};

}  // namespace tessel
