#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

// The piece waiting in one shop slot.
struct FieldSlotData {
    int slotIndex = 0;
    FieldShape holdingShape = FieldShape::Dot;
    PoolType holdingPlant = PoolType::Wheat;

    bool operator==(const FieldSlotData&) const = default;
};

}  // namespace tessel
