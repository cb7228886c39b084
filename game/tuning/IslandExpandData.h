#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

// One entry of the area price list: what opening an area of an island costs and how much its
// cells multiply the sell price of what grows on them.
struct IslandExpandData {
    IslandType islandType = IslandType::Island1;
    AreaType areaType = AreaType::None;
    float areaIncomeMultiplier = 1.0f;
    int expandPrice = 0;

    bool operator==(const IslandExpandData&) const = default;
};

}  // namespace tessel
