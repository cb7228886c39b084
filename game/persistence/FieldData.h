#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"

namespace tessel {

// One field piece standing on an island's grid.
struct FieldData {
    FieldShape shape = FieldShape::Dot;
    PoolType plantType = PoolType::Wheat;
    // World position at placement; the piece is rebuilt exactly there.
    engine::Vector3 position;
    // Grid coordinates of the cell the piece was dropped on; (-1, -1) until it is located.
    engine::Vector2 locatedCellCoords{-1.0f, -1.0f};

    // 1 when both records stand on exactly the same cell (no tolerance), -1 otherwise; never 0.
    int CompareTo(const FieldData& other) const {
        return locatedCellCoords == other.locatedCellCoords ? 1 : -1;
    }

    bool operator==(const FieldData&) const = default;
};

}  // namespace tessel
