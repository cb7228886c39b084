#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

// One plant kind unlocked on an island.
struct FieldBuyButtonData {
    PoolType type = PoolType::Wheat;

    bool operator==(const FieldBuyButtonData&) const = default;
};

}  // namespace tessel
