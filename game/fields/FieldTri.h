#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEnums.h"

namespace tessel {

// One triangle of a field piece, at the centre of the cell it covers. It fits only over an
// empty, active cell of its own direction, found by a ray down against `gridLayer`.
class FieldTri : public engine::Behaviour {
public:
    TriDirection direction = TriDirection::Up;
    // Layer mask of the play grid's cells.
    int gridLayer = 0;
};

}  // namespace tessel
