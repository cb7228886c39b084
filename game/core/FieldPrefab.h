#pragma once

#include <string>
#include <vector>

#include "game/core/GameEnums.h"

namespace tessel {

// One triangle of a shape: its cell as an offset in grid coordinates from the anchor cell, and
// its direction.
struct FootprintTri {
    int dx = 0;
    int dy = 0;
    TriDirection direction = TriDirection::Up;
};

// The template that pieces of one shape are made from (a named template of the world), and the
// cells a piece of it covers: the anchor triangle first, at offset (0, 0).
struct FieldPrefab {
    FieldShape fieldShape = FieldShape::Dot;
    std::string fieldPrefab;
    std::vector<FootprintTri> footprint;
};

}  // namespace tessel
