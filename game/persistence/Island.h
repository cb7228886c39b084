#pragma once

#include <vector>

#include "game/core/GameEnums.h"
#include "game/persistence/FieldBuyButtonData.h"
#include "game/persistence/FieldData.h"
#include "game/persistence/FieldSlotData.h"
#include "game/persistence/GridData.h"
#include "game/persistence/UpgradeData.h"

namespace tessel {

// The saved state of one island.
struct Island {
    IslandType islandType = IslandType::Island1;
    bool isPurchased = false;
    std::vector<FieldData> locatedFields;
    // In opening order, each area at most once.
    std::vector<AreaType> activatedAreas;
    std::vector<GridData> filledGrids;
    std::vector<FieldBuyButtonData> purchasedButton;
    UpgradeData upgradeData;
    std::vector<FieldSlotData> fieldSlots;

    bool operator==(const Island&) const = default;
};

}  // namespace tessel
