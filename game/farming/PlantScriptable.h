#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"

namespace tessel {

// Settings of one plant kind on one island: its icon and prices, and whether it is unlocked
// from the start.
class PlantScriptable : public engine::Object {
public:
    PoolType plantType = PoolType::Wheat;
    // Shown on shop slots, plant buttons and area markers.
    engine::Ref<engine::Sprite> plantIcon;
    int unlockPrice = 0;
    int plantPurchasePrice = 0;
    int plantSellPrice = 1;
    bool isPurchased = false;
};

}  // namespace tessel
