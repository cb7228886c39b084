#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

// What the mill arm tells every plant it sweeps: the arm's growth state.
class IPlant {
public:
    virtual ~IPlant() = default;
    virtual void OnPlantInteract(GrowthState millState) = 0;
};

}  // namespace tessel
