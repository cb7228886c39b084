#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEnums.h"

namespace tessel {

class GridCell;

// One triangle of a field piece, at the centre of the cell it covers. It fits only over an
// empty, active cell of its own direction, found by a ray down against `gridLayer`.
class FieldTri : public engine::Behaviour {
public:
    TriDirection direction = TriDirection::Up;
    // Layer mask of the play grid's cells.
    int gridLayer = 0;

    // Whether the cell straight below can take this triangle now.
    bool CheckSutability() const;
    // Fills the cell below (`locate`), or empties it.
    void PlaceTri(bool locate = true) const;
    // Shows or hides the triangle's first child object (a debugging aid).
    void ShowTriMesh(bool shown) const;

    // The cell straight below, or nullptr (`hitSomething` says whether the ray met anything).
    GridCell* CellBelow(bool* hitSomething = nullptr) const;
};

}  // namespace tessel
