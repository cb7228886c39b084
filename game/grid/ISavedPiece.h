#pragma once

#include "engine/core/Vector2.h"
#include "game/core/GameEnums.h"

namespace tessel {

class PlayGridController;

// A piece an island rebuilds from its saved record when it starts (the field piece): bound to
// the island's grid with its anchor on the saved cell, and announced as placed.
class ISavedPiece {
public:
    virtual ~ISavedPiece() = default;
    virtual void Restore(PoolType plant, PlayGridController* grid,
                         engine::Vector2 anchorCoords) = 0;
};

}  // namespace tessel
