#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

// One entry of the plant price list; -1 where the list gave no price.
struct PlantTradeData {
    PoolType plantType = PoolType::Wheat;
    int purchasePrice = -1;
    int sellPrice = -1;

    bool operator==(const PlantTradeData&) const = default;
};

}  // namespace tessel
