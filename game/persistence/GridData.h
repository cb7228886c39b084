#pragma once

#include "engine/core/Vector2.h"

namespace tessel {

// One grid cell covered by a piece.
struct GridData {
    engine::Vector2 coords;
    // Only filled cells are stored, so this is false in every stored entry.
    bool isEmpty = false;

    // 1 when both records name exactly the same cell (no tolerance), -1 otherwise; never 0.
    int CompareTo(const GridData& other) const { return coords == other.coords ? 1 : -1; }

    bool operator==(const GridData&) const = default;
};

}  // namespace tessel
