#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace engine {
class Sprite;
}

namespace tessel {

// The settings of one plant kind on one island: its icon and prices. The prices are refreshed
// from the remote tuning on every island's own copy (see IslandSettings).
class PlantScriptable : public engine::Object {
public:
    PoolType plantType = PoolType::Wheat;
    // Shown on shop slots, plant buttons and area markers.
    engine::Ref<engine::Sprite> plantIcon;
    // Not used by the game.
    int unlockPrice = 0;
    // Price of unlocking the kind on the plant buttons.
    int plantPurchasePrice = 10;
    // Money one harvest yields before multipliers.
    int plantSellPrice = 1;
    // The kind is unlocked from the start.
    bool isPurchased = false;

    // A separate copy with the same values and name.
    std::unique_ptr<PlantScriptable> Clone() const;
};

}  // namespace tessel
