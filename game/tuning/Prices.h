#pragma once

#include "engine/core/Object.h"
#include "game/core/GameEnums.h"

namespace tessel {

// Settings asset: the prices of the mill upgrades and of digging a piece out. The values
// here are the authored ones; a scene may load an asset with others.
class Prices : public engine::Object {
public:
    int lengthUpgradePrice = 50;
    int lengthInitialPrice = 100;
    int speedUpgradePrice = 50;
    int speedInitialPrice = 100;
    int digCost = 50;
    int triFieldCost = 200;

    // The price of the next upgrade of `type` on the active island: the first price plus one
    // step per level already bought there; 100 for any other kind. With no active island the
    // levels count as 0.
    int GetPrice(UpgradeType type) const;
};

}  // namespace tessel
